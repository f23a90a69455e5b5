#pragma once
// The run, from the command file to the last picture: the driver that owns
// the run's state and calls every phase in its fixed order.

#include "app/linha_comando.h"
#include "app/progresso.h"
#include "engine/estado.h"
#include "engine/registro.h"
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
// draw with. Fatal input and output errors leave as ErroFatal.
void executa_corrida(ArquivoSaida& console, const DadosMotor& motor, const Plotador& plotador);

// Every phase after the case input: the burn-rate table, the grain, the
// burn, the tail-off and the reports.
void executa_caso(const Caso& caso, ArquivoSaida& console, const DadosMotor& motor = {},
                  const Plotador& plotador = {});

// The grain from the case; a type-4 grain also gets its cells, and the
// console shows their length and count. A type-4 grain whose cells cannot be
// formed stops the run (status 1) before any file is written.
GeometriaGrao prepara_grao(const Caso& caso, ArquivoSaida& console);

// The state of one run, from the grain's setup to the reports.
struct Corrida {
  GeometriaGrao g;
  EstadoPasso e;
  TotaisCorrida totais;
  Animacao animacao;
  Serie serie;
  CurvaEmpuxo curva;  // every row's thrust, for the thrust-curve file
  Progresso progresso;
};

// The burning steps, each written as a row. True when the burn ended by the
// grain's end test, the one end that leads to a tail-off; c.e.i is then the
// last burning step.
bool queima(Corrida& c, const Caso& caso, const TabelaQueima* tabela, ArquivoSaida& console);

}  // namespace tavrum
