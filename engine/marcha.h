#pragma once
// The run's march: the burning steps, then the tail-off, one step at a time.
// Each call of `avanca` makes the next step and hands its row back, or says
// that the burn or the run has ended; it writes nothing. The driver writes
// what it is handed, and the design tools, which run the motor many times,
// keep only the totals.

#include <cstdint>

#include "engine/estado.h"
#include "engine/registro.h"
#include "input/caso.h"
#include "input/tabela.h"
#include "models/grao.h"
#include "models/lei_queima.h"

namespace tavrum {

enum class Etapa { queima, despressurizacao, fim };

// The state of one run from the grain's setup to its last row.
struct Marcha {
  const Caso* caso = nullptr;
  const TabelaQueima* tabela = nullptr;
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

// The burn law of a run of the case: the settings' (a preset's or a measured
// table), else the burn-rate table's bands, else the case's a and n.
TaxaQueima lei_da_corrida(const Caso& caso, const TabelaQueima* tabela);

// A run of the case on the grain g, before its first step. The case and the
// table must outlive the march.
Marcha inicia_marcha(const Caso& caso, const TabelaQueima* tabela, GeometriaGrao g);

// The next step of the run.
Avanco avanca(Marcha& m);

}  // namespace tavrum
