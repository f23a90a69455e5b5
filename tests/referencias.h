#pragma once
// The program's kernels called the way the tests need them: a single fit at
// a time, the performance from a bare pressure, the solve and the residual
// with the gas evaluated where they start.

#include <cstdint>

#include "engine/bocal.h"
#include "engine/solver.h"
#include "input/caso.h"
#include "simulacao_teste.h"
#include "models/propelente.h"

inline double prop_k(int32_t prop, double p) {
  return tavrum::propriedade_ref(tavrum::Propriedade::k, prop, p);
}
inline double prop_R(int32_t prop, double p) {
  return tavrum::propriedade_ref(tavrum::Propriedade::R, prop, p);
}
inline double prop_T(int32_t prop, double p) {
  return tavrum::propriedade_ref(tavrum::Propriedade::T, prop, p);
}
inline double prop_fc(int32_t prop, double p) {
  return tavrum::propriedade_ref(tavrum::Propriedade::fc, prop, p);
}

// Performance at pressure p of propellant `prop`, as the run evaluates it at
// a step's final pressure.
inline tavrum::Desempenho desempenho_em(double p, double pa, double Cd, double Et, double At,
                                        int32_t prop, double& fmt) {
  const tavrum::Propriedades q = tavrum::propriedades(prop, p, Et);
  return tavrum::desempenho({.p = p, .q = q, .M = tavrum::mach(p, pa, q.k)}, Cd, At, fmt);
}

// One solve starting from the gas at e.p_ant.
inline tavrum::Solucao resolve_de(const tavrum::EntradaSolver& e, const tavrum::Caso& caso,
                                  double dp) {
  const tavrum::Simulacao s = sim(caso);
  return tavrum::resolve_pressao(e, s, dp, tavrum::avalia_gas(e.p_ant, s));
}

// The residual at trial pressure p with Mach number M.
inline double residuo_em(const tavrum::EntradaSolver& e, const tavrum::Caso& caso, double p,
                         double M) {
  return tavrum::residuo(e, sim(caso), p, M, tavrum::propriedades(caso.prop, p, caso.Et));
}
