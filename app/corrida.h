#pragma once
// The run, from the command file to the last picture: the driver that owns
// the run's state and calls every phase in its fixed order.

#include <optional>
#include <utility>

#include "app/involucro.h"
#include "app/linha_comando.h"
#include "app/progresso.h"
#include "engine/desfecho.h"
#include "engine/marcha.h"
#include "input/ajustes.h"
#include "input/caso.h"
#include "io/avisa.h"
#include "models/motor.h"
#include "io/processo.h"
#include "models/grao.h"
#include "reports/animacao.h"
#include "reports/eng.h"
#include "reports/serie.h"
#include "reports/serie_csv.h"

namespace tavrum {

class ArquivoSaida;

// Runs every phase in order, writing its progress lines on `console`;
// `motor` is what the user said of the casing, `plotador` the plotter to
// draw with, `estudo` a design tool asked for, if any. The closing summary
// follows the console's lines on a terminal, or when `resumo` asks for it.
// Fatal input and output errors leave as ErroFatal.
void executa_corrida(ArquivoSaida& console, const DadosMotor& motor, const Plotador& plotador,
                     const Estudo& estudo = {}, bool resumo = false);

// What the run's outputs take beyond the motor: what the user said of the
// casing (`motor`, and `origem`, which sizes came from tavrum.toml), its
// rated pressure (Pa) when given, the plotter, and the case as read, whose
// values the warnings judge (none for a run built otherwise), the files
// asked for beside the usual ones, and what keeps the warnings said, which
// the JSON lists (none: the JSON lists no warning).
struct Saidas {
  DadosMotor motor{};
  std::optional<double> pressao_maxima{};
  Plotador plotador{};
  OrigemInvolucro origem{};
  const Caso* caso = nullptr;
  SaidaExtra extra{};
  const ColetaAvisos* avisos = nullptr;
};

// Every phase after the input: the grain, the burn, the tail-off and the
// reports. Returns what the run came to.
Desfecho executa_caso(const Simulacao& s, ArquivoSaida& console, const Saidas& saidas = {});

// The grain of the run; an activation front also gets its cells, and the
// console shows their length and count. A front whose cells cannot be
// formed stops the run (status 1) before any file is written.
GeometriaGrao prepara_grao(const Simulacao& s, ArquivoSaida& console);

// Stops the run (status 1) as prepara_grao does when the grain cannot be set
// up, writing nothing: for a design tool, before its silent runs.
void confere_grao(const Simulacao& s);

// The state of one run, from the grain's setup to the reports: the march
// and the outputs that take its rows; `csv` asks for the series as CSV.
struct Corrida {
  Corrida(const Simulacao& s, GeometriaGrao g, bool csv = false)
      : m(inicia_marcha(s, std::move(g))),
        quadros(s.motor.grao.freq),
        serie(titulo_aparado(s.motor)),
        csv(titulo_aparado(s.motor), csv),
        curva(s.numerica.dt) {}
  Marcha m;
  QuadrosLinhas quadros;
  SerieLinhas serie;
  SerieCsv csv;
  CurvaLinhas curva;  // every row's thrust, for the thrust-curve file
  ProgressoLinhas progresso;
  // Every row goes to each, in this order.
  SaidaLinhas* const saidas[5] = {&quadros, &serie, &csv, &curva, &progresso};
};

// Every step of the run, each row written to the time series and the curve
// as it comes, with the console lines of the burn's end.
void marcha(Corrida& c, ArquivoSaida& console);

}  // namespace tavrum
