#pragma once
// One step of the burning phase.

#include <optional>

#include "engine/estado.h"
#include "engine/registro.h"
#include "models/grao.h"
#include "models/lei_queima.h"
#include "models/motor.h"

namespace tavrum {

// The state before the first step: ambient pressure, the burn-rate law at
// ambient pressure, the nozzle's throat, nothing burnt.
EstadoPasso estado_inicial(const Simulacao& s, const TaxaQueima& lei);

// Step e.i: the burn-rate law at the previous pressure, the advance of the
// burning surfaces, the pressure solve, the performance and the totals, then
// the throat's erosion. Returns the step's row; none when an
// activation-front grain burnt out in this step, which then has no solve and
// no row.
std::optional<RegistroPasso> passo_queima(EstadoPasso& e, const Simulacao& s, GeometriaGrao& g,
                                          const TaxaQueima& lei, TotaisCorrida& totais);

}  // namespace tavrum
