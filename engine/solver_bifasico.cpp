#include "engine/solver_bifasico.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tavrum {

namespace {

struct Ponto {
  double p;
  double f;  // residual at p
  Gas gas;
};

Ponto avalia(const EntradaSolver& e, const Caso& caso, double p) {
  // The gas keeps the flow and the powers: the step's performance and the
  // next step's burn rate take them from the point chosen.
  Gas gas = avalia_gas(p, caso);
  const double f = residuo(e, caso, gas.M, gas);
  return {.p = p, .f = f, .gas = gas};
}

}  // namespace

Solucao resolve_pressao_bifasico(const EntradaSolver& e, const Caso& caso) {
  const double pa = caso.pa;
  const int64_t esgotado = int64_t{caso.itmax} + 1;
  // Nothing found: ambient pressure, as when the trials run out.
  const auto ambiente = [&](double dp, bool sem_numero) {
    return Solucao{.p = pa,
                   .dp = dp,
                   .iteracoes = static_cast<int32_t>(esgotado),
                   .gas = avalia_gas(pa, caso),
                   .sem_numero = sem_numero};
  };

  // Lower end: ambient pressure with no flow through the nozzle, where a
  // chamber that gains gas has a positive residual.
  Ponto baixo{.p = pa, .f = NAN, .gas = avalia_gas(pa, caso)};
  baixo.f = residuo(e, caso, pa, 0.0, baixo.gas.q);
  if (!(baixo.f > 0.0)) return ambiente(0.0, std::isnan(baixo.f));

  // Upper end: doubled until the chamber loses gas there, never past
  // p_limite. An ambient pressure of 0 or below leaves nothing to double:
  // an end not above the lower one, or not above 0, is no bracket.
  Ponto alto = avalia(e, caso, std::min(std::max(2.0 * e.p_ant, 2.0 * pa), p_limite));
  for (;;) {
    if (!(alto.p > baixo.p) || !(alto.p > 0.0)) return ambiente(0.0, false);
    if (alto.f < 0.0) break;
    if (!(alto.p < p_limite)) return ambiente(0.0, false);
    alto = avalia(e, caso, std::min(2.0 * alto.p, p_limite));
  }

  // Illinois: the end kept twice in a row has its residual halved, so that
  // the points cannot creep towards the root from one side only.
  const double eps = std::numeric_limits<double>::epsilon();
  Ponto ponto = alto;
  int lado = 0;  // which end the last point replaced: -1 the lower, +1 the upper
  int64_t pontos = 0;
  double dp = alto.p - baixo.p;
  for (;;) {
    if (pontos >= caso.itmax) {
      if (pontos == 0) return ambiente(dp, false);
      pontos = esgotado;
      break;
    }
    const double p = (baixo.p * alto.f - alto.p * baixo.f) / (alto.f - baixo.f);
    ponto = avalia(e, caso, p);
    ++pontos;
    if (std::isnan(ponto.f) || std::isnan(p)) {
      Solucao s = ambiente(NAN, true);
      s.iteracoes = static_cast<int32_t>(pontos);
      return s;
    }
    if (ponto.f > 0.0) {
      baixo = ponto;
      if (lado == -1) alto.f /= 2.0;
      lado = -1;
    } else if (ponto.f < 0.0) {
      alto = ponto;
      if (lado == +1) baixo.f /= 2.0;
      lado = +1;
    } else {
      baixo = ponto;
      alto = ponto;
    }
    dp = alto.p - baixo.p;
    if (dp < std::max(caso.tol, 4.0 * eps * p)) break;
  }
  return {.p = ponto.p,
          .dp = dp,
          .iteracoes = static_cast<int32_t>(pontos),
          .gas = ponto.gas,
          .sem_numero = false};
}

}  // namespace tavrum
