#pragma once
// Nozzle flow and performance: an isentropic expansion from the chamber
// pressure to ambient, through a subsonic (M < 1) or choked (M >= 1) throat.

#include <cmath>

#include "models/motor.h"
#include "models/propelente.h"

namespace tavrum {

// What was already evaluated at a gas's pressure, so that a step that comes
// back to it (the performance at the converged trial, the next step's start)
// takes the same values instead of computing them again: the flow through
// the throat, for the Mach number, throat area and discharge coefficient it
// was computed with, and the burn law's powers, for their exponent. A key
// that is not a number matches nothing.
struct JaAvaliado {
  double M = NAN, At = NAN, Cd = NAN;
  double fmt = 0.0;
  double n = NAN;  // of p^n
  double pn = 0.0;
  double n1 = NAN;  // n of p^(n + 1)
  double pn1 = 0.0;
};

// The gas at one chamber pressure p: its properties (T already times Et)
// and the Mach number of its expansion to ambient, as computed (a NaN or 0
// not replaced).
struct Gas {
  double p;
  Propriedades q;
  double M;
  JaAvaliado feito{};
};

// The gas's properties at p: the propellant's constants, or its fits
// (inline, as the gas below: every solver trial evaluates them).
inline Propriedades propriedades_do_gas(double p, const Simulacao& s) {
  const Propelente& prop = s.motor.propelente;
  return prop.constantes ? propriedades_constantes(*prop.constantes, prop.Et)
                         : propriedades(prop.prop, p, prop.Et);
}
inline Gas avalia_gas(double p, const Simulacao& s) {
  const Propriedades q = propriedades_do_gas(p, s);
  return {.p = p, .q = q, .M = mach(p, s.ambiente.pa, q.k)};
}

// The motor at one chamber pressure.
struct Desempenho {
  double fmt;            // mass flow (kg/s)
  double Ve;             // exhaust velocity (m/s)
  double Fd;             // thrust (N)
  double Cf;             // thrust coefficient
  double Is;             // specific impulse (s)
  bool separou = false;  // the flow separated inside the nozzle's divergent
};

// Mass flow through the throat of area At at chamber pressure p with the
// expansion's Mach number M. `fmt` keeps its value when M is not a number,
// for then neither form of the flow applies (inline: every solver trial
// passes here).
inline void vazao(const Propriedades& q, double M, double p, double Cd, double At, double& fmt) {
  const double k = q.k, R = q.R, T = q.T;
  const double e = -(k + 1.0) / (k - 1.0);
  // The power first, then k / R / T, then the root: the order of the
  // published results.
  if (M < 1.0) {
    const double g = 1.0 + (k - 1.0) / 2.0 * (M * M);
    fmt = Cd * At * M * p * std::sqrt(std::pow(g, e) * k / R / T);
  } else if (M >= 1.0) {
    fmt = Cd * At * p * std::sqrt(std::pow((k + 1.0) / 2.0, e) * k / R / T);
  }
}
// The same at the gas's pressure, taken from what was evaluated there when
// it matches, and recorded there otherwise (inline: every solver trial
// passes here).
inline void vazao(Gas& gas, double M, double Cd, double At, double& fmt) {
  JaAvaliado& f = gas.feito;
  if (M == f.M && At == f.At && Cd == f.Cd) {
    fmt = f.fmt;
    return;
  }
  vazao(gas.q, M, gas.p, Cd, At, fmt);
  // A Mach number that is not a number left fmt as it was: nothing to keep.
  if (std::isnan(M)) return;
  f.M = M;
  f.At = At;
  f.Cd = Cd;
  f.fmt = fmt;
}

// p^n and p^(n + 1) at the gas's pressure, the same way.
inline double potencia(Gas& gas, double n) {
  JaAvaliado& f = gas.feito;
  if (!(n == f.n)) {
    f.pn = std::pow(gas.p, n);
    f.n = n;
  }
  return f.pn;
}
inline double potencia_mais_um(Gas& gas, double n) {
  JaAvaliado& f = gas.feito;
  if (!(n == f.n1)) {
    f.pn1 = std::pow(gas.p, n + 1.0);
    f.n1 = n;
  }
  return f.pn1;
}

// Flow, velocity, thrust, thrust coefficient and specific impulse of the gas
// at the step's final pressure, the jet expanded to ambient pressure. `fmt`
// is the step state's flow, which stays as it was when M is not a number.
Desempenho desempenho(const Gas& gas, double Cd, double At, double& fmt);

// The same for the motor's nozzle: with an exit diameter larger than the
// throat, a choked flow expands to the exit's pressure and adds the pressure
// thrust, unless it separates (exit pressure below 0.4 ambient), which keeps
// the expansion to ambient; the nozzle's efficiency multiplies the thrust.
// The propellant's k_bocal, where given, is the expansion's ratio of specific
// heats (k still sets the flow); a conical divergence's half-angle multiplies
// the momentum term by (1 + cos)/2. The thrust is never below zero. At and
// Dg are the throat's now, grown by erosion.
// The throat a step uses: it widens with erosion.
struct Garganta {
  double At;  // area (m2)
  double Dg;  // diameter (m)
};
Desempenho desempenho(const Gas& gas, const Simulacao& s, Garganta garganta, double& fmt);

// The same at the nozzle's own throat.
Desempenho desempenho(const Gas& gas, const Simulacao& s, double& fmt);

// Exit pressure above which the jet stays attached, as a fraction of ambient.
inline constexpr double fracao_separacao = 0.4;

}  // namespace tavrum
