// Grain type 5: a solid cylinder burning on its outside and both ends.

#include <algorithm>
#include <memory>

#include "models/formas/grao_inteiro.h"

namespace tavrum {

namespace {

class CilindroExterno final : public GraoInteiro {
 public:
  using GraoInteiro::GraoInteiro;
  const char* nome() const override {
    return "cilindrico com superficie externa e coroas desinibidas";
  }
  double area(double x) const override {
    const double Rx = Re - x;
    return dois_pi * ((L - 2.0 * x) * Rx + Rx * Rx);
  }
  double volume_camara(double x, double V0) const override {
    const double Rx = Re - x;
    return dois_pi * x * (Rx * Rx) + V0 + pi * (Re * Re - Rx * Rx) * L;
  }
  // The solver's tolerance doubles as the smallest area worth burning.
  FimQueima fim(double, double Ab, double tol) const override {
    return tol > Ab ? FimQueima::acabou : FimQueima::continua;
  }
  // Its area 2 pi (Re - x)(L + Re - 3x) vanishes at x = Re or (L + Re) / 3.
  double espessura() const override { return std::min(Re, (L + Re) / 3.0); }
  std::optional<double> volume_propelente() const override { return pi_4 * De * De * L; }
  double garganta_maxima() const override { return De / 2.0; }
  const char* chave_garganta_maxima() const override { return "De/2"; }
  bool tem_alma() const override { return false; }
  bool alma_so_volume() const override { return true; }
  bool tol_como_area() const override { return true; }
};

}  // namespace

std::unique_ptr<Forma> cria_cilindro_externo(double De, double Di, double L) {
  return std::make_unique<CilindroExterno>(De, Di, L);
}

}  // namespace tavrum
