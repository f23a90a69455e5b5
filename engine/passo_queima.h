#pragma once
// One step of the burning phase.

#include <optional>

#include "engine/estado.h"
#include "engine/registro.h"
#include "models/grao.h"
#include "models/motor.h"

namespace tavrum {

// The state before the first step: ambient pressure, the propellant's
// burn-rate law (or the table's at ambient pressure), nothing burnt.
EstadoPasso estado_inicial(const Simulacao& s);

// Step e.i: the burn-rate law at the previous pressure, the advance of the
// burning surfaces, the pressure solve, the performance and the totals.
// Returns the step's row; none when an activation-front grain burnt out in
// this step, which then has no solve and no row.
std::optional<RegistroPasso> passo_queima(EstadoPasso& e, const Simulacao& s, GeometriaGrao& g,
                                          TotaisCorrida& totais);

}  // namespace tavrum
