#pragma once
// What the settings file says of the motor's physics, beyond the case file:
// the flow model, the nozzle, a propellant given by its constants, and the
// segments of a stack of BATES grains. It travels inside the case; its
// defaults are the case file's own model.

#include <cstdint>
#include <optional>
#include <vector>

namespace tavrum {

enum class Escoamento {
  gas,       // the case file's model: the condensed products leave the balance
  bifasico,  // the products' mixture as a whole, condensed phase included
};

// A propellant by its constants instead of the fits of `prop`.
struct PropelenteUsuario {
  double k;                  // ratio of specific heats of the products' mixture
  double massa_molar;        // kg/kmol
  double temperatura;        // flame temperature (K), before Et
  double fracao_condensada;  // mass fraction of condensed products
};

// One BATES segment: a tube inhibited outside, burning on its core and on
// its uninhibited ends.
struct Segmento {
  double De, Di, L;        // outer and core diameters, length (m)
  int32_t faces_inibidas;  // 0, 1 or 2
};

struct Modelo {
  Escoamento escoamento = Escoamento::gas;
  double eficiencia_bocal = 1.0;  // multiplies every row's thrust
  double diametro_saida = 0.0;    // nozzle exit (m); 0: expanded to ambient
  std::optional<PropelenteUsuario> propelente;
  std::vector<Segmento> segmentos;  // grain type 9, forward to aft
};

}  // namespace tavrum
