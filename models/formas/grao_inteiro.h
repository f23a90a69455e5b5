#pragma once
// What the case file's grain types share: a grain of the case's De, Di and
// L that computes the whole chamber alone (models/forma.h), with the
// chamber's free volume at the start that of its core, pi/4 Di^2 L.

#include <cmath>
#include <vector>

#include "models/constantes.h"
#include "models/forma.h"

namespace tavrum {

class GraoInteiro : public Forma {
 public:
  GraoInteiro(double De, double Di, double L) : De(De), Di(Di), L(L), Re(De * 0.5), Ri(Di * 0.5) {}

  std::vector<ValorForma> valores() const override { return {{"De", De}, {"Di", Di}, {"L", L}}; }
  double volume_livre_inicial() const override { return pi_4 * Di * Di * L; }
  // The case's grains start from the cross-section's area, which their first
  // step replaces.
  double area_inicial() const override { return pi_4 * De * De; }
  double comprimento() const override { return L; }
  double diametro() const override { return De; }
  double garganta_maxima() const override { return Di; }
  // A grain without a core has no port; a core's is its round section.
  double area_porta(double x) const override {
    if (!tem_alma_porta()) return 0.0;
    const double Rc = std::fmin(Ri + x, Re);
    return pi * Rc * Rc;
  }
  double perimetro_porta(double x) const override {
    return tem_alma_porta() ? dois_pi * std::fmin(Ri + x, Re) : 0.0;
  }
  std::vector<Contorno> contorno(double x) const override {
    std::vector<Contorno> c{circulo(Re)};
    if (tem_alma_porta()) c.push_back(circulo(std::fmin(Ri + x, Re)));
    return c;
  }

 protected:
  // Whether the gas leaves by the core, as the mass flux through it counts.
  virtual bool tem_alma_porta() const { return tem_alma(); }

  static Contorno circulo(double r) {
    constexpr int lados = 180;
    Contorno c;
    c.reserve(lados);
    for (int k = 0; k < lados; ++k) {
      const double t = dois_pi * static_cast<double>(k) / lados;
      c.push_back({r * std::cos(t), r * std::sin(t)});
    }
    return c;
  }

  double De, Di, L;
  double Re, Ri;  // radii (m)
};

}  // namespace tavrum
