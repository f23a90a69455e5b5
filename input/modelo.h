#pragma once
// What the settings file says of the motor's physics, beyond the case file:
// the flow model, the nozzle, a propellant given by its constants, and the
// segments of a stack of BATES grains. It travels inside the case; its
// defaults are the case file's own model.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "models/lei_queima.h"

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
  double meio_angulo = 0.0;       // conical divergence's half-angle (degrees); 0: no loss
  double erosao_garganta = 0.0;   // throat growth per pressure (m/(s Pa)); 0: none
  std::optional<PropelenteUsuario> propelente;
  // The propellant's two-phase ratio of specific heats for the nozzle's
  // expansion (exit Mach, pe, Ve, Cf), with a propellant of constants; none:
  // k, as the fits have one k for both.
  std::optional<double> k_bocal;
  std::string predefinido;            // [propelente] nome, as the preset names it; empty: none
  bool predefinido_alterado = false;  // a constant given beside nome replaced the preset's
  // The burn law of the settings (a preset's or taxa_queima), in place of
  // the case's a, n and tab_pq.
  std::optional<TaxaQueima> lei;
  std::vector<Segmento> segmentos;  // grain type 9, forward to aft
};

}  // namespace tavrum
