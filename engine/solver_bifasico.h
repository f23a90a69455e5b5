#pragma once
// Chamber pressure of one step in the two-phase model: the root of the
// gas-mass balance found inside a bracket by the Illinois method (regula
// falsi whose stale end has its residual halved), which cannot leave the
// bracket and needs no relaxation or first step.

#include "engine/solver.h"
#include "models/motor.h"

namespace tavrum {

// Solves one step. The bracket's lower end is ambient pressure, taken with no
// outflow; the upper end starts at twice the previous pressure (or twice
// ambient) and doubles until the residual there is negative, never past
// p_limite. Without a bracket the pressure is ambient and the trials are
// itmax + 1; so too, at the last point, when itmax points do not narrow the
// bracket below max(tol, 4 eps p).
Solucao resolve_pressao_bifasico(const EntradaSolver& e, const Simulacao& s);

}  // namespace tavrum
