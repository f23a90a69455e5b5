#pragma once
// The run's march: the burning steps, then the tail-off, one step at a time.
// Each call of `avanca` makes the next step and hands its row back, or says
// that the burn or the run has ended; it writes nothing. The driver writes
// what it is handed, and the design tools, which run the motor many times,
// keep only the totals.

#include <cstdint>

#include "engine/estado.h"
#include "engine/registro.h"
#include "models/grao.h"
#include "models/lei_queima.h"
#include "models/motor.h"

namespace tavrum {

enum class Etapa { queima, despressurizacao, fim };

// The state of one run from the grain's setup to its last row.
struct Marcha {
  const Simulacao* s = nullptr;
  TaxaQueima lei;  // the burn law of the run
  GeometriaGrao g;
  EstadoPasso e;
  TotaisCorrida totais;
  Etapa etapa = Etapa::queima;
  bool queimou = false;   // the burn ended by the grain's end test, the one end with a tail-off
  double t_queima = 0.0;  // time of the last burning step (s)
  bool linha_entregue = false;  // a burning row was handed back: its end test comes next
};

// What a call of `avanca` made.
struct Avanco {
  enum class Tipo {
    linha,          // a step and its row
    fim_da_queima,  // the burn has ended; `fim` says how
    fim,            // the run has ended: the totals are final
  } tipo;
  Etapa etapa;         // of the row
  RegistroPasso linha;  // for Tipo::linha
  FimQueima fim;        // for Tipo::fim_da_queima: the grain's end test, or continua for any other end
};

// The burn law of a run: the propellant's own (a preset's or a measured
// table), else the burn-rate table's bands, else its a and n.
TaxaQueima lei_da_corrida(const Propelente& prop);

// A run of the simulation on the grain g, before its first step. The
// simulation must outlive the march.
Marcha inicia_marcha(const Simulacao& s, GeometriaGrao g);

// The next step of the run.
Avanco avanca(Marcha& m);

}  // namespace tavrum
