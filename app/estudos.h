#pragma once
// The design tools' drivers: what the program runs and writes for --alvo
// and --dispersao. The searching and the sampling are estudos/'s; these run
// them, show their progress, run the case with its usual outputs and hand
// the results to reports/.

#include <cstdint>
#include <optional>
#include <string>

#include "app/corrida.h"
#include "estudos/alvo.h"
#include "models/espalhamento.h"
#include "models/motor.h"

namespace tavrum {

class ArquivoSaida;

// Status of a target out of reach.
inline constexpr int status_alvo_fora = 3;

// The throat for the target, then the usual run and files with it, the
// console line "Dg para o alvo = ... m" and output/T_alvo.txt. A target out
// of reach ends with status 3 (ErroFatal) and a message that gives the
// reachable range; nothing is run or written then. Returns what the run
// with the throat found came to.
Desfecho executa_alvo(const Simulacao& s, Alvo alvo, ArquivoSaida& console, const Saidas& saidas);

// A target below alvo_minimo_plausivel (Pa), less than any chamber's
// pressure, is most likely bar or MPa written where pascals are due: the
// warning gives the target in both readings. Empty for a plausible one.
inline constexpr double alvo_minimo_plausivel = 1000.0;
std::string aviso_alvo_baixo(Alvo alvo);

struct OpcoesDispersao {
  std::optional<int64_t> amostras;  // else the settings' count
  std::optional<int32_t> tarefas;   // else every core
};

// The nominal run with its usual outputs, then the samples in parallel,
// then the study's files. Returns what the nominal run came to.
Desfecho executa_dispersao(const Simulacao& s, const Dispersao& dispersao, OpcoesDispersao opcoes,
                       ArquivoSaida& console, const Saidas& saidas);

}  // namespace tavrum
