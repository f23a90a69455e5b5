#pragma once
// A run of the case to its end with no file and no console: the march alone,
// keeping only the figures a design tool compares. The same march the driver
// writes, so a silent run's figures are the summary's, bit for bit.

#include "input/caso.h"
#include "input/tabela.h"

namespace tavrum {

struct Figuras {
  double p_max;      // peak pressure of the burn (Pa)
  double p_media;    // mean pressure of the burn, soma_pdt / t_fim (Pa)
  double It;         // total impulse (N s)
  double t_queima;   // time of the last row, t_fim (s)
  double Fd_max;     // peak thrust (N)
  double Is_massa;   // specific impulse on the loaded propellant mass (s)
  bool avisou;       // the run's outcome gives a reason to doubt it (see duvidosa)
  bool terminou;     // the burn ended at the grain's end, not at the step limit
  bool preparada;    // the grain could be set up; when not, every figure is NaN
};

// The case run to its end. A type-4 grain whose cells cannot be formed gives
// figures that are not numbers, with preparada false.
Figuras corrida_silenciosa(const Caso& caso, const TabelaQueima* tabela);

}  // namespace tavrum
