// Grain type 2: a tube burning on its core alone.

#include <memory>

#include "models/formas/grao_inteiro.h"

namespace tavrum {

namespace {

class TubularInterna final : public GraoInteiro {
 public:
  using GraoInteiro::GraoInteiro;
  const char* nome() const override { return "tubular (queima interna)"; }
  double area(double x) const override { return dois_pi * L * (Ri + x); }
  double volume_camara(double x, double V0) const override {
    const double Rc = Ri + x;
    return V0 + pi * L * (Rc * Rc - Ri * Ri);
  }
  // The burn ends when the web is gone.
  FimQueima fim(double x, double, double) const override {
    return x > espessura() ? FimQueima::acabou : FimQueima::continua;
  }
  double espessura() const override { return Re - Ri; }
  std::optional<double> volume_propelente() const override {
    return pi_4 * L * (De * De - Di * Di);
  }
  bool tem_alma() const override { return true; }
};

}  // namespace

std::unique_ptr<Forma> cria_tubular_interna(double De, double Di, double L) {
  return std::make_unique<TubularInterna>(De, Di, L);
}

}  // namespace tavrum
