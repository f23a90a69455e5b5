// Grain type 3: a tube burning on its core, its outside and both ends.

#include <memory>

#include "models/formas/grao_inteiro.h"

namespace tavrum {

namespace {

class TubularToda final : public GraoInteiro {
 public:
  using GraoInteiro::GraoInteiro;
  const char* nome() const override { return "tubular (queima em toda superficie)"; }
  double area(double x) const override {
    const double Rc = Ri + x, Rx = Re - x;
    return dois_pi * (((L - 2.0 * x) - Rc) * Rc + Rx * (L - 2.0 * x) + Rx * Rx);
  }
  double volume_camara(double x, double V0) const override {
    const double Rc = Ri + x, Rx = Re - x;
    return pi * L * (Re * Re - Rx * Rx + Rc * Rc) + dois_pi * x * (Rx * Rx - Rc * Rc) + V0;
  }
  FimQueima fim(double x, double, double) const override {
    return x > espessura() ? FimQueima::acabou : FimQueima::continua;
  }
  // Burning from both sides: half the web.
  double espessura() const override { return (De - Di) * 0.25; }
  std::optional<double> volume_propelente() const override {
    return pi_4 * L * (De * De - Di * Di);
  }
  bool tem_alma() const override { return true; }
};

}  // namespace

std::unique_ptr<Forma> cria_tubular_toda(double De, double Di, double L) {
  return std::make_unique<TubularToda>(De, Di, L);
}

}  // namespace tavrum
