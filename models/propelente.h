#pragma once
// Gas properties of the four propellants as functions of chamber pressure,
// and the Mach number of the expansion to ambient pressure.
//
// Propellant codes: 0 KNSu 65/35, 1 black powder (150/50/20), 2 KNSu 60/40,
// 3 KNSu 70/30. Any other code has all-zero fits.

#include <cmath>
#include <cstdint>

#include "models/ajustes_propelente.h"
#include "models/motor.h"

namespace tavrum {

// Properties at one chamber pressure. T is the fitted flame temperature
// already multiplied by the case's efficiency Et.
struct Propriedades {
  double k;   // ratio of specific heats
  double R;   // gas constant (J/(kg K))
  double T;   // flame temperature used by the model (K)
  double fc;  // mass fraction of condensed products
};

// The four degree-9 fits in log10 of the pressure p (Pa), sharing one log10:
// the propellant's code, then the pressure, then Et.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
inline Propriedades propriedades(int32_t prop, double p, double Et) {
  const double L = std::log10(p);
  return {
      .k = polinomio(ajuste(Propriedade::k, prop), L),
      .R = polinomio(ajuste(Propriedade::R, prop), L),
      .T = polinomio(ajuste(Propriedade::T, prop), L) * Et,
      .fc = polinomio(ajuste(Propriedade::fc, prop), L),
  };
}

// Properties of a propellant given by its constants: the same at every
// pressure, R from the molar mass, T times Et.
Propriedades propriedades_constantes(const PropelenteUsuario& u, double Et);

// Mach number of the isentropic expansion from p0 to pa.
double mach(double p0, double pa, double k);

// Supersonic Mach number at which the area over the throat's is `razao`
// (at least 1) for the ratio of specific heats k.
double mach_supersonico(double razao, double k);

// The propellant's name as the case file's label gives it; null for a code
// outside 0 to 3.
const char* nome_propelente(int32_t prop);

// One fit on its own, each with its own log10 and no Et: the reference that
// propriedades must match bit for bit.
double propriedade_ref(Propriedade q, int32_t prop, double p);

}  // namespace tavrum
