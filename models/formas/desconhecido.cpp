// A grain code that names no grain: it keeps its starting area and volume,
// and its burn ends when x passes L. It has no propellant.

#include <memory>

#include "models/formas/grao_inteiro.h"

namespace tavrum {

namespace {

class Desconhecido final : public GraoInteiro {
 public:
  using GraoInteiro::GraoInteiro;
  const char* nome() const override { return nullptr; }
  double area(double) const override { return pi_4 * De * De; }
  double volume_camara(double, double V0) const override { return V0; }
  FimQueima fim(double x, double, double) const override {
    return x > L ? FimQueima::acabou : FimQueima::continua;
  }
  double espessura() const override { return L; }
  std::optional<double> volume_propelente() const override { return std::nullopt; }
  bool tem_alma() const override { return false; }
};

}  // namespace

std::unique_ptr<Forma> cria_desconhecido(double De, double Di, double L) {
  return std::make_unique<Desconhecido>(De, Di, L);
}

}  // namespace tavrum
