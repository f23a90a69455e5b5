#pragma once
// Chamber pressure of one step: the pressure at which the chamber's gas-mass
// balance over the step closes, by a relaxed secant iteration with a fixed
// first step, clamps that keep trials above ambient and below 1e10 Pa, and
// fall-backs to ambient pressure.

#include <cstdint>

#include "engine/bocal.h"
#include "models/lei_queima.h"
#include "models/motor.h"

namespace tavrum {

// What one solve starts from.
struct EntradaSolver {
  double p_ant;   // previous step's pressure (Pa): the start
  double Vc_ant;  // free volume the previous step ended with (m3)
  double Vc;      // this step's free volume (m3)
  double Ab;      // this step's burning area (m2)
  double a, n;    // burn-rate law in force at p_ant
  double At;      // throat area (m2)
  bool queima;    // burning step; false in the tail-off (no generation, Vc = Vc_ant)
  // The two-phase model's law, asked for the rate at each trial pressure;
  // without it (and in the case file's model) a and n at every trial.
  const TaxaQueima* lei = nullptr;
  // The two-phase model's erosive burning: propellant burnt per second
  // beyond the law's rate (kg/s), from the step's start.
  double gerado_erosivo = 0.0;
};

// What one solve found.
struct Solucao {
  double p;           // the step's pressure (Pa)
  double dp;          // size of the last trial's change (Pa)
  int64_t iteracoes;  // trials made, or itmax + 1 when they ran out (itmax may be the largest int32_t)
  Gas gas;            // the gas at p, for the step's performance
  bool sem_numero;    // a trial was not a number: the solve stopped there, at ambient pressure
};

// Gas-mass residual (kg over the step) at trial pressure p, with the gas's
// properties q at p and the Mach number M.
double residuo(const EntradaSolver& e, const Simulacao& s, double p, double M,
               const Propriedades& q);
// The same at the gas's pressure, with the flow and the powers already
// evaluated there (same bits), recording those it computes.
double residuo(const EntradaSolver& e, const Simulacao& s, double M, Gas& gas);

// Solves one step. `dp` is the previous step's value, kept when no trial is
// made; `inicio` is the gas at e.p_ant, where the solve starts.
Solucao resolve_pressao(const EntradaSolver& e, const Simulacao& s, double dp, const Gas& inicio);

// True when a solve's trial count says its trials ran out (itmax + 1).
inline bool esgotou(int64_t iteracoes, int32_t itmax) {
  return iteracoes == int64_t{itmax} + 1;
}

// Trials at or above this pressure (Pa) are pulled back halfway to it.
inline constexpr double p_limite = 1e10;

}  // namespace tavrum
