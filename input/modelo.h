#pragma once
// What the settings file says of the motor's physics, beyond the case file:
// the flow model, the nozzle, a propellant given by its constants, and the
// segments of a stack of BATES grains. It travels inside the case; its
// defaults are the case file's own model.

#include <optional>
#include <vector>

#include "models/motor.h"

namespace tavrum {

struct Modelo {
  Escoamento escoamento = Escoamento::gas;
  double eficiencia_bocal = 1.0;  // multiplies every row's thrust
  double diametro_saida = 0.0;    // nozzle exit (m); 0: expanded to ambient
  std::optional<PropelenteUsuario> propelente;
  std::vector<DescricaoSegmento> segmentos;  // grain type 9, forward to aft
};

}  // namespace tavrum
