// Grain type 1, the end burner: its cross-section burns, nothing else.

#include <memory>

#include "models/formas/grao_inteiro.h"

namespace tavrum {

namespace {

// The burning area is the full cross-section, pi De^2 / 4, whatever x is, so thrust depends only
// on pressure.
class Cilindrico final : public GraoInteiro {
 public:
  using GraoInteiro::GraoInteiro;
  const char* nome() const override { return "cilindrico (queima cigarro)"; }
  double area(double) const override { return pi_4 * De * De; }
  // The chamber gains the slab that has burnt away, x times the section; for De = 0.1 the area is
  // 0.007854, and x = 0.01 adds 7.854e-5.
  double volume_camara(double x, double V0) const override { return V0 + x * area(x); }
  FimQueima fim(double x, double, double) const override {
    // The comparison is strict, so at x equal to L the burn still continues, and it ends only once
    // x is past L.
    return x > L ? FimQueima::acabou : FimQueima::continua;
  }
  double espessura() const override { return L; }
  std::optional<double> volume_propelente() const override { return pi_4 * De * De * L; }
  // Returns half the outer diameter, reported under the key "De/2".
  double garganta_maxima() const override { return De / 2.0; }
  const char* chave_garganta_maxima() const override { return "De/2"; }
  bool tem_alma() const override { return false; }
  bool alma_so_volume() const override { return true; }
};

}  // namespace

std::unique_ptr<Forma> cria_cilindrico(double De, double Di, double L) {
  return std::make_unique<Cilindrico>(De, Di, L);
}

}  // namespace tavrum
