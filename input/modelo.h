#pragma once
// What the settings file says of the motor's physics, beyond the case file:
// the flow model, the nozzle, a propellant given by its constants, and the
// segments of a stack of BATES grains. It travels inside the case; its
// defaults are the case file's own model.

#include <optional>
#include <string>
#include <vector>

#include "models/motor.h"

namespace tavrum {

struct Modelo {
  Escoamento escoamento = Escoamento::gas;
  double eficiencia_bocal = 1.0;  // multiplies every row's thrust
  double diametro_saida = 0.0;    // nozzle exit (m); 0: expanded to ambient
  double meio_angulo = 0.0;       // conical divergence's half-angle (degrees); 0: no loss
  double erosao_garganta = 0.0;   // throat growth per pressure (m/(s Pa)); 0: none
  std::optional<PropelenteUsuario> propelente;
  // The propellant's two-phase ratio of specific heats for the nozzle's
  // expansion, with a propellant of constants; none: k.
  std::optional<double> k_bocal;
  std::string predefinido;            // [propelente] nome, as the preset names it; empty: none
  bool predefinido_alterado = false;  // a constant given beside nome replaced the preset's
  // The burn law of the settings (a preset's or taxa_queima), in place of
  // the case's a, n and tab_pq.
  std::optional<TaxaQueima> lei;
  Erosao erosao;  // [erosao]; alfa 0: none
  std::vector<DescricaoSegmento> segmentos;  // grain type 9, forward to aft
};

}  // namespace tavrum
