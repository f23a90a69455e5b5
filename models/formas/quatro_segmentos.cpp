// Grain type 7: four type-6 tubes of L/4.

#include <algorithm>
#include <memory>

#include "models/formas/grao_inteiro.h"
#include "models/formas/tubo_segmento.h"

namespace tavrum {

namespace {

// Four equal tubes of length L / 4, all with the same core radius Ri + x. The grain is the sum of
// their terms.
class QuatroSegmentos final : public GraoInteiro {
 public:
  using GraoInteiro::GraoInteiro;
  const char* nome() const override { return "quatro segmentos tubulares de L/4"; }
  double area(double x) const override {
    const TuboSegmento tubo{.Ls = L / 4.0};
    double area = 0.0;
    // The four equal terms are added one at a time from zero, as tubo_segmento.h requires, rather
    // than multiplied by 4.
    for (int s = 0; s < 4; ++s) area += tubo.area(x, Ri + x, Re);
    return area;
  }
  double volume_camara(double x, double V0) const override {
    const TuboSegmento tubo{.Ls = L / 4.0};
    double volume = 0.0;
    for (int s = 0; s < 4; ++s) volume += tubo.volume(x, Ri + x, Ri);
    return V0 + volume;
  }
  FimQueima fim(double x, double, double) const override {
    // A tube burns from both ends, so it is used up past half its length: with L = 0.2 that is x >
    // 0.025. Across the web the test is >= instead.
    return x >= Re - Ri || x > (L / 4.0) * 0.5 ? FimQueima::acabou : FimQueima::continua;
  }
  double espessura() const override { return std::min(Re - Ri, (L / 4.0) * 0.5); }
  std::optional<double> volume_propelente() const override {
    // The loaded propellant is the whole tube's: the four segments together fill length L.
    return pi_4 * (De * De - Di * Di) * L;
  }
  bool tem_alma() const override { return true; }
};

}  // namespace

std::unique_ptr<Forma> cria_quatro_segmentos(double De, double Di, double L) {
  return std::make_unique<QuatroSegmentos>(De, Di, L);
}

}  // namespace tavrum
