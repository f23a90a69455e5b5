#pragma once
// What the steps of both phases share: the pressure solve from the step
// state, and the step's row.

#include <cstdint>

#include "engine/bocal.h"
#include "engine/estado.h"
#include "engine/registro.h"
#include "engine/solver.h"
#include "models/grao.h"
#include "models/lei_queima.h"
#include "models/motor.h"

namespace tavrum {

// Solves the pressure of step e.i from the previous step's (e.p) and the gas
// there: a burning step with the grain's Ab and Vc, a tail-off step with no
// generation at the fixed volume e.Vc_ant. e.p, e.dp and e.gas take the
// result. Returns what the solve found. The two-phase model asks `lei` for
// the rate at each trial.
Solucao resolve_passo(EstadoPasso& e, const Simulacao& s, const GeometriaGrao& g, bool queima,
                      const TaxaQueima& lei);

// After step e.i: the throat grows by the nozzle's erosion times p dt, for
// the next step.
void erode_garganta(EstadoPasso& e, const Simulacao& s);

// What burns in a step: the burn rate (m/s) and Kn; nothing in the tail-off.
struct Queima {
  double r;
  double Kn;
};

// The row of step e.i at time t, from the state after its solve and its
// performance d.
RegistroPasso registro_do_passo(const EstadoPasso& e, double t, const Desempenho& d,
                                int64_t iteracoes, Queima q);

}  // namespace tavrum
