// Grain type 8: two type-6 tubes of L and L/2. The short one burns through
// first: past half its length it burns no more, and the chamber keeps the
// core it had freed when its ends met (its volume term there, where
// Ls - 2x is 0).

#include <algorithm>
#include <memory>

#include "models/formas/grao_inteiro.h"
#include "models/formas/tubo_segmento.h"

namespace tavrum {

namespace {

class DoisSegmentos final : public GraoInteiro {
 public:
  using GraoInteiro::GraoInteiro;
  const char* nome() const override { return "dois segmentos tubulares de L e L/2"; }
  double area(double x) const override {
    double area = 0.0;
    area += TuboSegmento{.Ls = L / 1.0}.area(x, Ri + x, Re);
    if (x > curto_acaba()) {
      area += 0.0;  // added all the same: the sum's bits stay those of the formula
    } else {
      area += TuboSegmento{.Ls = L / 2.0}.area(x, Ri + x, Re);
    }
    return area;
  }
  double volume_camara(double x, double V0) const override {
    double volume = 0.0;
    volume += TuboSegmento{.Ls = L / 1.0}.volume(x, Ri + x, Ri);
    const double xs = curto_acaba();
    if (x > xs) {
      const double Rcs = Ri + xs;
      volume += (dois_pi * xs) * (Rcs * Rcs - Ri * Ri);
    } else {
      volume += TuboSegmento{.Ls = L / 2.0}.volume(x, Ri + x, Ri);
    }
    return V0 + volume;
  }
  // The web, or the long tube burnt from both ends.
  FimQueima fim(double x, double, double) const override {
    return x >= Re - Ri || x > L * 0.5 ? FimQueima::acabou : FimQueima::continua;
  }
  double espessura() const override { return std::min(Re - Ri, L * 0.5); }
  double comprimento() const override { return L + L / 2.0; }
  std::optional<double> volume_propelente() const override {
    return pi_4 * (De * De - Di * Di) * (L + L / 2.0);
  }
  bool tem_alma() const override { return true; }

 private:
  double curto_acaba() const { return (L / 2.0) * 0.5; }
};

}  // namespace

std::unique_ptr<Forma> cria_dois_segmentos(double De, double Di, double L) {
  return std::make_unique<DoisSegmentos>(De, Di, L);
}

}  // namespace tavrum
