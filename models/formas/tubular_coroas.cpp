// Grain type 6: a tube burning on its core and both ends. Its free volume
// counts the end faces as freed only inside the core's radius.

#include <algorithm>
#include <memory>

#include "models/formas/grao_inteiro.h"

namespace tavrum {

namespace {

class TubularCoroas final : public GraoInteiro {
 public:
  using GraoInteiro::GraoInteiro;
  const char* nome() const override { return "tubular com coroas desinibidas"; }
  double area(double x) const override {
    const double Rc = Ri + x;
    return dois_pi * (((L - 2.0 * x) - Rc) * Rc + Re * Re);
  }
  double volume_camara(double x, double V0) const override {
    const double Rc = Ri + x;
    return (dois_pi * x + pi * (L - 2.0 * x)) * (Rc * Rc - Ri * Ri) + V0;
  }
  // Greater-or-equal, although the console line says ">".
  FimQueima fim(double x, double, double) const override {
    if (x >= Re - Ri) return FimQueima::alma_atingiu_externo;
    if (x > L * 0.5) return FimQueima::metade_do_comprimento;
    return FimQueima::continua;
  }
  double espessura() const override { return std::min(Re - Ri, L * 0.5); }
  std::optional<double> volume_propelente() const override {
    return pi_4 * (De * De - Di * Di) * L;
  }
  bool tem_alma() const override { return true; }
};

}  // namespace

std::unique_ptr<Forma> cria_tubular_coroas(double De, double Di, double L) {
  return std::make_unique<TubularCoroas>(De, Di, L);
}

}  // namespace tavrum
