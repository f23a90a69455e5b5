// The rod and tube: a tube burning on its core and a rod on the axis burning
// on its outside, the port the ring between them. Both are round, so the
// section is in closed form: no table.

#include <algorithm>
#include <cmath>
#include <limits>

#include "models/constantes.h"
#include "models/formas/segmento_secao.h"

namespace tavrum {

namespace {

// A closed-form profile: Re_ is the casing radius, Ri the tube's core and Rh the rod's. The tube's
// burning front moves out from Ri while the rod's moves in from Rh.
class PerfilHasteTubo final : public PerfilSecao {
 public:
  PerfilHasteTubo(double Re, double Ri, double Rh) : Re_(Re), Ri(Ri), Rh(Rh) {}

  double Re() const override { return Re_; }
  double S(double x) const override {
    // Each surface stops burning on its own. With Re = 0.05, Ri = 0.02, Rh = 0.01 and x = 0.005, S
    // = 2 pi (0.025 + 0.005).
    const double tubo = Ri + x < Re_ ? dois_pi * (Ri + x) : 0.0;
    const double haste = Rh - x > 0.0 ? dois_pi * (Rh - x) : 0.0;
    return tubo + haste;
  }
  double F(double x) const override {
    // Both radii are clamped, so once the tube reaches the casing its ring adds zero propellant,
    // and a rod burnt away adds zero; F never goes negative.
    const double Rc = std::fmin(Ri + x, Re_), Rr = std::fmax(Rh - x, 0.0);
    return pi * (Re_ * Re_ - Rc * Rc) + pi * (Rr * Rr);
  }
  double perimetro_porta(double x) const override {
    // Unlike S, this keeps the casing circle, 2 pi Re_, after the tube has burnt through, because
    // that circle still bounds the port.
    return dois_pi * std::fmin(Ri + x, Re_) + dois_pi * std::fmax(Rh - x, 0.0);
  }
  // Done when both the tube and the rod are.
  double espessura() const override { return std::max(Re_ - Ri, Rh); }
  std::vector<Contorno> frente(double x) const override {
    // The tube's front comes first and stays at the casing once it reaches it; the rod's circle is
    // dropped once its radius is gone.
    std::vector<Contorno> c{circulo_poligonal({0.0, 0.0}, std::fmin(Ri + x, Re_), 180)};
    if (Rh - x > 0.0) c.push_back(circulo_poligonal({0.0, 0.0}, Rh - x, 180));
    return c;
  }

 private:
  double Re_, Ri, Rh;
};

class HasteTubo final : public SegmentoSecao {
 public:
  explicit HasteTubo(const DescricaoSegmento& d)
      : SegmentoSecao(d), Di(d.valor("Di")), diametro_haste(d.valor("diametro_haste")) {}

  const char* nome() const override { return "haste_tubo"; }
  std::vector<ValorForma> valores() const override {
    return valores_com({{"Di", Di}, {"diametro_haste", diametro_haste}});
  }

 private:
  // Only the first failure is reported, in this order. The negated tests also fail for NaN.
  std::vector<ProblemaForma> confere_forma() const override {
    if (!(Di > 0.0)) return {{"Di", "o diametro da alma deve ser maior que zero"}};
    if (!(Di < De)) return {{"Di", "o diametro da alma deve ser menor que De"}};
    if (!(diametro_haste > 0.0))
      return {{"diametro_haste", "o diametro da haste deve ser maior que zero"}};
    if (!(diametro_haste < Di))
      return {{"diametro_haste", "a haste deve caber dentro do tubo: diametro_haste menor que Di"}};
    return {};
  }
  // Returns no warnings instead of the base check, which builds a section from porta(); this shape
  // leaves porta() empty.
  std::vector<ProblemaForma> avisos() const override { return {}; }
  std::shared_ptr<const PerfilSecao> cria_perfil() const override {
    // Diameters become radii here; Re comes from the base class, as De / 2.
    return std::make_shared<PerfilHasteTubo>(Re, 0.5 * Di, 0.5 * diametro_haste);
  }

  double Di, diametro_haste;
};

}  // namespace

DefinicaoForma definicao_haste_tubo() {
  return {"haste_tubo",
          {"Di", "diametro_haste"},
          [](const DescricaoSegmento& d) -> std::unique_ptr<SegmentoSecao> {
            return std::make_unique<HasteTubo>(d);
          }};
}

}  // namespace tavrum
