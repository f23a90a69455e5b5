#include "models/frente.h"

#include <cmath>
#include <limits>
#include <new>
#include <utility>

#include "models/constantes.h"

namespace tavrum {

namespace {

// The area below which the grain counts as burnt out: 1e-12 as the single
// precision value it was stored as, widened to double.
constexpr double area_minima = static_cast<double>(1e-12f);

}  // namespace

CelulasFrente celulas_frente(const Caso& caso) {
  if (!(caso.tx_ativ > 0.0)) return {.motivo = "tx_ativ deve ser positiva"};
  if (!(caso.dt > 0.0)) return {.motivo = "dt deve ser positivo"};
  const double quociente = (caso.L / caso.tx_ativ) / caso.dt;
  const double inteiro = std::trunc(quociente);
  if (!std::isfinite(quociente) || inteiro < 0.0 ||
      inteiro + 1.0 > static_cast<double>(std::numeric_limits<int32_t>::max()))
    return {.motivo = "(L / tx_ativ) / dt fora de 0 a 2147483646"};
  return {.N = static_cast<int32_t>(inteiro) + 1};
}

void inicia_frente(GeometriaGrao& g, const Caso& caso, int32_t N) {
  g.frente.assign(static_cast<std::size_t>(N), g.Ri);
  g.ativacao = N;
  g.delta_grao = caso.L / static_cast<double>(N);
  g.pi_delta = pi * g.delta_grao;
  g.n_queimadas = 0;
}

GraoPreparado prepara_geometria(const Caso& caso) {
  GraoPreparado r{.g = inicia_grao(caso), .motivo = nullptr};
  if (r.g.tipo != TipoGrao::ativacao) return r;
  const CelulasFrente celulas = celulas_frente(caso);
  if (celulas.motivo) {
    r.motivo = celulas.motivo;
    return r;
  }
  try {
    inicia_frente(r.g, caso, celulas.N);
  } catch (const std::bad_alloc&) {
    r.motivo = "sem memoria para as celulas";
  }
  return r;
}

bool avanca_frente(GeometriaGrao& g, double dx, int32_t i) {
  const int32_t N = g.ativacao;
  const int32_t n_old = g.n_queimadas;
  const double Re = g.Re;
  // Cells are numbered from 1: cell j is f(j).
  double* const celulas = g.frente.data();
  auto f = [celulas](int64_t j) -> double& { return celulas[j - 1]; };

  // Growth: while cells are still being lit, every lit cell (burnt-through
  // ones too: the clamp puts them back); afterwards only the unburnt ones.
  // Cell numbers are counted in 64 bits: N may be the largest int32_t.
  int64_t primeira = i <= N ? 1 : static_cast<int64_t>(g.n_queimadas) + 1;
  int64_t ultima = i <= N ? i : N;
  for (int64_t j = primeira; j <= ultima; ++j) f(j) += dx;

  for (int64_t j = 1; j <= N; ++j) {
    if (f(j) > Re) {
      f(j) = Re;
      g.n_queimadas = static_cast<int32_t>(j);
    }
  }

  // Trapezoid sum of the front radii over the unburnt cells. In the first
  // step it starts from the last cell's radius, not the first cell's.
  double S = (i == 1 && i <= N) ? f(N) * 0.5 : 0.0;
  for (int64_t j = static_cast<int64_t>(g.n_queimadas) + 2; j <= ultima; ++j)
    S += (f(j - 1) + f(j)) * 0.5;
  if (g.n_queimadas - n_old > 0) S += static_cast<double>(g.n_queimadas - n_old) * Re;

  double V = 0.0;
  for (int64_t j = 1; j <= static_cast<int64_t>(N) - 1; ++j) {
    double r = (f(j) + f(j + 1)) * 0.5;
    V += r * r;
  }

  g.Ab = (S + S) * g.pi_delta;
  g.Vc = V * g.pi_delta;
  return g.Ab <= area_minima;
}

}  // namespace tavrum
