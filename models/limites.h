#pragma once
// Limits past which a motor's figures are not to be trusted as they stand:
// the model does not see erosive burning, and a small motor's casing has a
// rating.

#include "models/grao.h"

namespace tavrum {

// Port-to-throat area ratio below which the core's gas speed makes the
// propellant near the aft end burn faster than its law says.
inline constexpr double razao_porta_minima = 2.0;
// Mass flux through the core (kg/(m2 s)) above which erosive burning is
// expected.
inline constexpr double fluxo_erosivo = 1400.0;
// Peak pressure (Pa) beyond which a small motor's casing is at risk, when the
// casing's own rating is not given.
inline constexpr double pressao_maxima_padrao = 100e5;

// The core's area at its aft end as the burn starts, over the throat's; 0
// when either is not an area or the throat is as wide as the core or wider,
// which has a warning of its own (a ratio within rounding of 1 is a throat
// written as wide as the core).
inline double razao_porta_inicial(const GeometriaGrao& g) {
  const double porta = area_porta(g, 0.0);
  const double razao = porta / g.At;
  return porta > 0.0 && g.At > 0.0 && razao > 1.0 + 1e-9 ? razao : 0.0;
}

// Whether that ratio is below razao_porta_minima.
inline bool porta_estreita(const GeometriaGrao& g) {
  const double razao = razao_porta_inicial(g);
  return razao > 0.0 && razao < razao_porta_minima;
}

}  // namespace tavrum
