// The solid segment: no port; it burns on its free ends only.

#include <limits>

#include "models/constantes.h"
#include "models/formas/segmento_secao.h"

namespace tavrum {

namespace {

// With no port, S is zero and F is the whole disc, so the base area reduces to e pi Re^2 and the
// propellant to pi Re^2 (L - e x).
class PerfilMacico final : public PerfilSecao {
 public:
  explicit PerfilMacico(double Re) : Re_(Re) {}
  double Re() const override { return Re_; }
  double S(double) const override { return 0.0; }
  double F(double) const override { return pi * Re_ * Re_; }
  double perimetro_porta(double) const override { return 0.0; }
  // The face never burns through: the ends meet first.
  double espessura() const override { return std::numeric_limits<double>::infinity(); }
  // With no fronts, contorno draws the casing circle only.
  std::vector<Contorno> frente(double) const override { return {}; }

 private:
  double Re_;
};

class Macico final : public SegmentoSecao {
 public:
  explicit Macico(const DescricaoSegmento& d) : SegmentoSecao(d) {}

  const char* nome() const override { return "macico"; }
  std::vector<ValorForma> valores() const override { return valores_com({}); }

 private:
  std::vector<ProblemaForma> confere_forma() const override {
    // Two inhibited faces give e = 0, and nothing would ever burn. The 0-to-2 range has already
    // been checked in confere.
    if (faces >= 2)
      return {{"faces_inibidas",
               "um segmento macico queima so pelas faces: ao menos uma deve ficar livre"}};
    return {};
  }
  // Returns no warnings instead of the base check, which would build a section from the empty
  // porta().
  std::vector<ProblemaForma> avisos() const override { return {}; }
  std::shared_ptr<const PerfilSecao> cria_perfil() const override {
    return std::make_shared<PerfilMacico>(Re);
  }
};

}  // namespace

DefinicaoForma definicao_macico() {
  return {"macico", {}, [](const DescricaoSegmento& d) -> std::unique_ptr<SegmentoSecao> {
            return std::make_unique<Macico>(d);
          }};
}

}  // namespace tavrum
