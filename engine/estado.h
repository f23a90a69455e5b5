#pragma once
// The step state the driver carries from one step to the next.

#include <cstdint>

#include "engine/bocal.h"
#include "engine/queima_erosiva.h"

namespace tavrum {

struct EstadoPasso {
  int32_t i = 1;        // index of the current step
  double x = 0.0;       // regression distance (m)
  double p = 0.0;       // chamber pressure: the previous step's until solved (Pa)
  double Vc_ant = 0.0;  // free volume the previous step ended with (m3)
  double a = 0.0;       // burn-rate law in force
  double n = 0.0;
  double fmt = 0.0;  // mass flow of the last step (kg/s)
  double dp = 0.0;   // last pressure change of the solver (Pa)
  double Dg = 0.0;   // throat diameter: the case's, grown by the throat's erosion (m)
  double At = 0.0;   // its area (m2)
  Gas gas{};         // the gas at p: the next solve starts from it
  // Erosive burning: each segment's rate, and the propellant it burns per
  // second beyond the base rate's, added to this step's balance (kg/s).
  EstadoErosivo erosiva;
  double gerado_erosivo = 0.0;
};

}  // namespace tavrum
