#include "engine/solver_bifasico.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "models/illinois.h"

namespace tavrum {

namespace {

struct Ponto {
  double p;
  double f;  // residual at p
  Gas gas;
};

Ponto avalia(const EntradaSolver& e, const Simulacao& s, double p) {
  // The gas keeps the flow and the powers: the step's performance and the
  // next step's burn rate take them from the point chosen.
  Gas gas = avalia_gas(p, s);
  const double f = residuo(e, s, gas.M, gas);
  return {.p = p, .f = f, .gas = gas};
}

}  // namespace

Solucao resolve_pressao_bifasico(const EntradaSolver& e, const Simulacao& s) {
  const double pa = s.ambiente.pa;
  const int64_t esgotado = int64_t{s.numerica.itmax} + 1;
  // Nothing found: ambient pressure, as when the trials run out.
  const auto ambiente = [&](double dp, bool sem_numero) {
    return Solucao{.p = pa,
                   .dp = dp,
                   .iteracoes = esgotado,
                   .gas = avalia_gas(pa, s),
                   .sem_numero = sem_numero};
  };

  // Lower end: ambient pressure with no flow through the nozzle, where a
  // chamber that gains gas has a positive residual.
  Ponto baixo{.p = pa, .f = NAN, .gas = avalia_gas(pa, s)};
  baixo.f = residuo(e, s, pa, 0.0, baixo.gas.q);
  if (!(baixo.f > 0.0)) return ambiente(0.0, std::isnan(baixo.f));

  // Upper end: doubled until the chamber loses gas there, never past
  // p_limite. An ambient pressure of 0 or below leaves nothing to double:
  // an end not above the lower one, or not above 0, is no bracket.
  Ponto alto = avalia(e, s, std::min(std::max(2.0 * e.p_ant, 2.0 * pa), p_limite));
  for (;;) {
    if (!(alto.p > baixo.p) || !(alto.p > 0.0)) return ambiente(0.0, false);
    if (alto.f < 0.0) break;
    if (!(alto.p < p_limite)) return ambiente(0.0, false);
    alto = avalia(e, s, std::min(2.0 * alto.p, p_limite));
  }

  // Illinois inside the bracket; the last point's gas is the answer's.
  const double eps = std::numeric_limits<double>::epsilon();
  Colchete c{.x_baixo = baixo.p, .f_baixo = baixo.f, .x_alto = alto.p, .f_alto = alto.f};
  Ponto ponto = alto;
  int64_t pontos = 0;
  double dp = c.x_alto - c.x_baixo;
  for (;;) {
    if (pontos >= s.numerica.itmax) {
      if (pontos == 0) return ambiente(dp, false);
      pontos = esgotado;
      break;
    }
    const double p = ponto_falso(c);
    ponto = avalia(e, s, p);
    ++pontos;
    if (std::isnan(ponto.f) || std::isnan(p)) {
      Solucao r = ambiente(NAN, true);
      r.iteracoes = pontos;
      return r;
    }
    substitui(c, {.x = ponto.p, .f = ponto.f});
    dp = c.x_alto - c.x_baixo;
    if (dp < std::max(s.numerica.tol, 4.0 * eps * p)) break;
  }
  return {.p = ponto.p,
          .dp = dp,
          .iteracoes = pontos,
          .gas = ponto.gas,
          .sem_numero = false};
}

}  // namespace tavrum
