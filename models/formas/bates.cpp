#include "models/formas/bates.h"

#include <algorithm>
#include <cmath>

#include "models/constantes.h"

namespace tavrum {

namespace {

// Each formula is evaluated left to right as written, every square formed on
// its own: results are compared bit for bit, and another grouping changes
// their last bits.
class Bates final : public Forma {
 public:
  Bates(double De, double Di, double L, int32_t faces_inibidas)
      : De_(De), Di_(Di), Re(De * 0.5), Ri(Di * 0.5), L(L),
        faces(faces_inibidas), e(2.0 - static_cast<double>(faces_inibidas)) {}

  const char* nome() const override { return "bates"; }
  std::vector<ValorForma> valores() const override {
    return {{"De", De_}, {"Di", Di_}, {"L", L}, {"faces_inibidas", static_cast<double>(faces)}};
  }

  // Core surface over the length left, and the burning annular ends.
  double area(double x) const override {
    if (acabou(x)) return 0.0;
    const double Rc = Ri + x;
    return dois_pi * Rc * (L - e * x) + e * pi * (Re * Re - Rc * Rc);
  }

  // Propellant left, and loaded.
  double propelente(double x) const override {
    if (acabou(x)) return 0.0;
    const double Rc = Ri + x;
    return pi * (Re * Re - Rc * Rc) * (L - e * x);
  }
  double propelente_inicial() const { return pi * (Re * Re - Ri * Ri) * L; }
  std::optional<double> volume_propelente() const override { return propelente_inicial(); }
  // The chamber gains all the propellant burnt, the end faces' outside the
  // core too.
  double queimado(double x) const override { return propelente_inicial() - propelente(x); }
  // The core before any burning.
  double volume_livre_inicial() const override { return pi * (Ri * Ri) * L; }
  double comprimento() const override { return L; }
  double diametro() const override { return De_; }

  // Done when the core reaches the outside or the burning ends meet.
  bool acabou(double x) const override { return Ri + x >= Re || L - e * x <= 0.0; }

  double area_inicial() const override { return area(0.0); }
  double volume_camara(double x, double V0) const override { return V0 + queimado(x); }
  FimQueima fim(double x, double, double) const override {
    return acabou(x) ? FimQueima::acabou : FimQueima::continua;
  }
  bool tem_alma() const override { return true; }

  // The web, or half the length (the whole length with one face inhibited),
  // whichever comes first.
  double espessura() const override {
    const double alma = Re - Ri;
    return e > 0.0 ? std::min(alma, L / e) : alma;
  }

  double area_porta(double x) const override {
    const double Rc = std::fmin(Ri + x, Re);
    return pi * Rc * Rc;
  }
  double perimetro_porta(double x) const override { return dois_pi * std::fmin(Ri + x, Re); }
  double garganta_maxima() const override { return Di_; }

  std::vector<Contorno> contorno(double x) const override {
    return {circulo(Re), circulo(std::fmin(Ri + x, Re))};
  }

 private:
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

  double De_, Di_;
  double Re, Ri, L;
  int32_t faces;
  double e;  // ends that burn: 2 less the inhibited faces
};

}  // namespace

std::unique_ptr<Forma> cria_bates(double De, double Di, double L, int32_t faces_inibidas) {
  return std::make_unique<Bates>(De, Di, L, faces_inibidas);
}

}  // namespace tavrum
