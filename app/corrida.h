#pragma once
// The run, from the command file to the last picture: the driver that owns
// the run's state and calls every phase in its fixed order.

#include <optional>

#include "app/involucro.h"
#include "app/linha_comando.h"
#include "app/progresso.h"
#include "engine/marcha.h"
#include "input/caso.h"
#include "input/tabela.h"
#include "io/processo.h"
#include "models/grao.h"
#include "reports/animacao.h"
#include "reports/eng.h"
#include "reports/serie.h"

namespace tavrum {

class ArquivoSaida;

// Runs every phase in order, writing its progress lines on `console`;
// `motor` is what the user said of the casing, `plotador` the plotter to
// draw with, `estudo` a design tool asked for, if any. Fatal input and output
// errors leave as ErroFatal.
void executa_corrida(ArquivoSaida& console, const DadosMotor& motor, const Plotador& plotador,
                     const Estudo& estudo = {});

// Every phase after the input: the grain, the burn, the tail-off and the
// reports, for the case and its burn-rate table (null when it has none).
// `pressao_maxima` is the casing's rated pressure (Pa), when given;
// `origem` says which casing sizes came from tavrum.toml.
void executa_caso(const Caso& caso, const TabelaQueima* tabela, ArquivoSaida& console,
                  const DadosMotor& motor = {},
                  std::optional<double> pressao_maxima = std::nullopt,
                  const Plotador& plotador = {}, const OrigemInvolucro& origem = {});

// The grain from the case; a type-4 grain also gets its cells, and the
// console shows their length and count. A type-4 grain whose cells cannot be
// formed stops the run (status 1) before any file is written.
GeometriaGrao prepara_grao(const Caso& caso, ArquivoSaida& console);

// Stops the run (status 1) as prepara_grao does when the case's grain cannot
// be set up, writing nothing: for a design tool, before its silent runs.
void confere_grao(const Caso& caso);

// The state of one run, from the grain's setup to the reports: the march
// and what the driver writes of it.
struct Corrida {
  Marcha m;
  Animacao animacao;
  Serie serie;
  CurvaEmpuxo curva;  // every row's thrust, for the thrust-curve file
  Progresso progresso;
};

// Every step of the run, each row written to the time series and the curve
// as it comes, with the console lines of the burn's end.
void marcha(Corrida& c, ArquivoSaida& console);

}  // namespace tavrum
