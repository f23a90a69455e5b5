#pragma once
// Nozzle flow and performance: an isentropic expansion from the chamber
// pressure to ambient, through a subsonic (M < 1) or choked (M >= 1) throat.

#include "models/motor.h"
#include "models/propelente.h"

namespace tavrum {

// The gas at one chamber pressure p: its properties (T already times Et)
// and the Mach number of its expansion to ambient, as computed (a NaN or 0
// not replaced).
struct Gas {
  double p;
  Propriedades q;
  double M;
};
Gas avalia_gas(double p, const Simulacao& s);

// The motor at one chamber pressure.
struct Desempenho {
  double fmt;  // mass flow (kg/s)
  double Ve;   // exhaust velocity (m/s)
  double Fd;   // thrust (N)
  double Cf;   // thrust coefficient
  double Is;   // specific impulse (s)
  bool separou = false;  // the flow separated inside the nozzle's divergent
};

// Mass flow through the throat of area At at chamber pressure p with the
// expansion's Mach number M. `fmt` keeps its value when M is not a number,
// for then neither form of the flow applies.
void vazao(const Propriedades& q, double M, double p, double Cd, double At, double& fmt);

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
Desempenho desempenho(const Gas& gas, const Simulacao& s, double At, double Dg, double& fmt);

// The same at the nozzle's own throat.
Desempenho desempenho(const Gas& gas, const Simulacao& s, double& fmt);

// Exit pressure above which the jet stays attached, as a fraction of ambient.
inline constexpr double fracao_separacao = 0.4;

}  // namespace tavrum
