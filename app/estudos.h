#pragma once
// The design tools' drivers: what the program runs and writes for --alvo
// and --dispersao. The searching and the sampling are estudos/'s; these run
// them, show their progress, run the case with its usual outputs and hand
// the results to reports/.

#include <cstdint>
#include <optional>

#include "app/involucro.h"
#include "estudos/alvo.h"
#include "input/caso.h"
#include "input/dispersao.h"
#include "input/tabela.h"
#include "io/processo.h"
#include "reports/eng.h"

namespace tavrum {

class ArquivoSaida;

// Status of a target out of reach.
inline constexpr int status_alvo_fora = 3;

// The throat for the target, then the usual run and files with it, the
// console line "Dg para o alvo = ... m" and output/T_alvo.txt. A target out
// of reach ends with status 3 (ErroFatal) and a message that gives the
// reachable range; nothing is run or written then.
void executa_alvo(const Caso& caso, const TabelaQueima* tabela, Alvo alvo, ArquivoSaida& console,
                  const DadosMotor& motor, std::optional<double> pressao_maxima,
                  const Plotador& plotador, const OrigemInvolucro& origem = {});

struct OpcoesDispersao {
  std::optional<int64_t> amostras;  // else the settings' count
  std::optional<int32_t> tarefas;   // else every core
};

// The nominal run with its usual outputs, then the samples in parallel,
// then the study's files. `pressao_maxima`: the casing's rated pressure
// (Pa), if given.
void executa_dispersao(const Caso& caso, const TabelaQueima* tabela, const Dispersao& dispersao,
                       std::optional<double> pressao_maxima, OpcoesDispersao opcoes,
                       ArquivoSaida& console, const DadosMotor& motor, const Plotador& plotador,
                       const OrigemInvolucro& origem = {});

}  // namespace tavrum
