// The cost of asking a grain's shape for its area: through the shapes'
// interface (a virtual call per segment, as the march does) against a
// std::variant of the same formulas dispatched by std::visit, on a stack of
// four BATES segments at a regression that changes every call.

#include <benchmark/benchmark.h>

#include <memory>
#include <variant>
#include <vector>

#include "models/constantes.h"
#include "models/forma.h"
#include "models/formas/bates.h"

using namespace tavrum;

namespace {

constexpr int segmentos = 4;
constexpr double passo_x = 1e-9;

// The BATES area as a plain value, and a second shape so that the variant
// has a choice to make.
struct BatesValor {
  double Re, Ri, L, e;
  double area(double x) const {
    if (Ri + x >= Re || L - e * x <= 0.0) return 0.0;
    const double Rc = Ri + x;
    return dois_pi * Rc * (L - e * x) + e * pi * (Re * Re - Rc * Rc);
  }
};
struct MacicoValor {
  double Re, L;
  double area(double x) const { return L - 2.0 * x > 0.0 ? 2.0 * pi * Re * Re : 0.0; }
};
using FormaValor = std::variant<BatesValor, MacicoValor>;

void BM_DespachoVirtual(benchmark::State& state) {
  std::vector<std::unique_ptr<Forma>> pilha;
  for (int k = 0; k < segmentos; ++k) pilha.push_back(cria_bates(0.046, 0.022, 0.072, 0));
  double x = 0.0;
  for (auto _ : state) {
    x += passo_x;
    double Ab = 0.0;
    for (const auto& f : pilha) Ab += f->area(x);
    benchmark::DoNotOptimize(Ab);
  }
}
BENCHMARK(BM_DespachoVirtual);

void BM_DespachoVariant(benchmark::State& state) {
  std::vector<FormaValor> pilha(segmentos, BatesValor{0.023, 0.011, 0.072, 2.0});
  double x = 0.0;
  for (auto _ : state) {
    x += passo_x;
    double Ab = 0.0;
    for (const auto& f : pilha) Ab += std::visit([x](const auto& v) { return v.area(x); }, f);
    benchmark::DoNotOptimize(Ab);
  }
}
BENCHMARK(BM_DespachoVariant);

}  // namespace
