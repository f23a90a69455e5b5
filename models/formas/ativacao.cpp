// Grain type 4, the activation front: a tube lit one axial cell per step,
// from cell 1 on, whose cells' front radii grow from Ri until they burn
// through at Re. It keeps its cells from step to step.

#include <cmath>
#include <cstdint>
#include <memory>

#include "models/formas/grao_inteiro.h"

namespace tavrum {

namespace {

// The area below which the grain counts as burnt out: 1e-12 as the single
// precision value it was stored as, widened to double.
constexpr double area_minima = static_cast<double>(1e-12f);

class Ativacao final : public GraoInteiro {
 public:
  // N cells, every front at Ri; allocates the cells once (std::bad_alloc
  // when it cannot).
  Ativacao(double De, double Di, double L, int32_t N) : GraoInteiro(De, Di, L) {
    c.raio.assign(static_cast<std::size_t>(N), Ri);
    c.N = N;
    c.delta = L / static_cast<double>(N);
    c.pi_delta = pi * c.delta;
    c.n_queimadas = 0;
    Ab = area_inicial();
    Vc = volume_livre_inicial();
  }

  const char* nome() const override { return "taxa de ativacao constante"; }
  double area(double) const override { return Ab; }
  double volume_camara(double, double) const override { return Vc; }
  FimQueima fim(double x, double, double) const override {
    return x > L ? FimQueima::acabou : FimQueima::continua;
  }
  double espessura() const override { return L; }
  std::optional<double> volume_propelente() const override {
    return pi_4 * (De * De - Di * Di) * L;
  }
  bool tem_alma() const override { return true; }
  bool despressuriza() const override { return false; }
  const FrenteCelulas* celulas() const override { return &c; }
  double parcela_queimada(double) const override {
    return static_cast<double>(c.n_queimadas) / static_cast<double>(c.N);
  }
  bool avanca(double dx, int32_t i) override;

 protected:
  // The gas leaves by the lit cells, not by a core along the grain.
  bool tem_alma_porta() const override { return false; }

 private:
  FrenteCelulas c;
  double Ab, Vc;  // what the last step left
};

bool Ativacao::avanca(double dx, int32_t i) {
  const int32_t N = c.N;
  const int32_t n_old = c.n_queimadas;
  // Cells are numbered from 1: cell j is f(j).
  double* const celulas = c.raio.data();
  auto f = [celulas](int64_t j) -> double& { return celulas[j - 1]; };

  // Growth: while cells are still being lit, every lit cell (burnt-through
  // ones too: the clamp puts them back); afterwards only the unburnt ones.
  // Cell numbers are counted in 64 bits: N may be the largest int32_t.
  const int64_t primeira = i <= N ? 1 : static_cast<int64_t>(c.n_queimadas) + 1;
  const int64_t ultima = i <= N ? i : N;
  for (int64_t j = primeira; j <= ultima; ++j) f(j) += dx;

  for (int64_t j = 1; j <= N; ++j) {
    if (f(j) > Re) {
      f(j) = Re;
      c.n_queimadas = static_cast<int32_t>(j);
    }
  }

  // Trapezoid sum of the front radii over the unburnt cells. In the first
  // step it starts from the last cell's radius, not the first cell's.
  double S = (i == 1 && i <= N) ? f(N) * 0.5 : 0.0;
  for (int64_t j = static_cast<int64_t>(c.n_queimadas) + 2; j <= ultima; ++j)
    S += (f(j - 1) + f(j)) * 0.5;
  if (c.n_queimadas - n_old > 0) S += static_cast<double>(c.n_queimadas - n_old) * Re;

  double V = 0.0;
  for (int64_t j = 1; j <= static_cast<int64_t>(N) - 1; ++j) {
    double r = (f(j) + f(j + 1)) * 0.5;
    V += r * r;
  }

  Ab = (S + S) * c.pi_delta;
  Vc = V * c.pi_delta;
  return Ab <= area_minima;
}

}  // namespace

std::unique_ptr<Forma> cria_ativacao(double De, double Di, double L, int32_t N) {
  return std::make_unique<Ativacao>(De, Di, L, N);
}

}  // namespace tavrum
