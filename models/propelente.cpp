/*
 * Implements the propellant helpers: one fitted property evaluated alone in log10 of the pressure,
 * properties taken from a user's constants, the label names of codes 0 to 3, and the Mach number
 * of an expansion, found either in closed form from a pressure ratio or by bisection from an area
 * ratio.
 */
#include "models/propelente.h"

#include <cmath>

#include "models/constantes.h"

namespace tavrum {

namespace {

// Largest exit Mach number sought: far beyond any nozzle.
constexpr double mach_saida_maximo = 1e6;

}  // namespace

double propriedade_ref(Propriedade q, int32_t prop, double p) {
  return polinomio(ajuste(q, prop), std::log10(p));
}

Propriedades propriedades_constantes(const PropelenteUsuario& u, double Et) {
  return {
      .k = u.k,
      .R = constante_universal / u.massa_molar,
      .T = u.temperatura * Et,
      .fc = u.fracao_condensada,
  };
}

const char* nome_propelente(int32_t prop) {
  static constexpr const char* nomes[] = {"KNSu 65/35", "Polvora Bandeirante (150/50/20)",
                                          "KNSu 60/40", "KNSu 70/30"};
  if (prop < 0 || prop > 3) return nullptr;
  return nomes[prop];
}

double mach(double p0, double pa, double k) {
  double razao = p0 / pa;
  double potencia = std::pow(razao, (k - 1.0) / k);
  // M = sqrt(2/(k-1) ((p0/pa)^((k-1)/k) - 1)); with p0 equal to pa the power is 1 and M is 0.
  return std::sqrt((potencia - 1.0) * 2.0 / (k - 1.0));
}

double mach_supersonico(double razao, double k) {
  // The area ratio (1/M) (2/(k+1) (1 + (k-1)/2 M^2))^((k+1)/(2(k-1))) grows
  // with M above 1: bisection, to the last bit.
  const auto area = [k](double M) {
    const double g = 1.0 + (k - 1.0) / 2.0 * (M * M);
    return std::pow(2.0 / (k + 1.0) * g, (k + 1.0) / (2.0 * (k - 1.0))) / M;
  };
  // A ratio at or below 1, or NaN, gives 1: the throat itself.
  if (!(razao > 1.0)) return 1.0;
  double baixo = 1.0, alto = 2.0;
  while (area(alto) < razao && alto < mach_saida_maximo) alto *= 2.0;
  for (int k_it = 0; k_it < 200; ++k_it) {
    const double meio = 0.5 * (baixo + alto);
    // Stops once the midpoint equals an end: no double lies between the bounds, so more steps
    // would change nothing.
    if (!(meio > baixo && meio < alto)) break;
    (area(meio) < razao ? baixo : alto) = meio;
  }
  return 0.5 * (baixo + alto);
}

}  // namespace tavrum
