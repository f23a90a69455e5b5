#pragma once
// What one step produces and what the run gathers over its steps.

#include <cstdint>
#include <limits>

namespace tavrum {

// One step, in row order, in SI units (the row converts some of them).
struct RegistroPasso {
  int32_t i;          // step index
  double t;           // time, i dt (s)
  double Fd;          // thrust (N)
  double r;           // burn rate (m/s)
  double p;           // chamber pressure (Pa)
  double Kn;          // burning area over throat area
  double fmt;         // mass flow (kg/s)
  double Ve;          // exhaust velocity (m/s)
  double x;           // regression distance (m)
  double Cf;          // thrust coefficient
  double Is;          // specific impulse (s)
  double dp;          // last pressure change of the solver (Pa)
  int64_t iteracoes;  // solver trials: itmax + 1 passes int32_t
  double a, n;        // burn-rate law in force
};

// Sums and maxima of the run, all zero before the first step.
struct TotaisCorrida {
  double It = 0.0;        // total impulse (N s), every row
  double soma_fmt = 0.0;  // plain sum of the mass flows (kg/s), every row
  double Fd_max = 0.0;    // largest thrust of a burning row (N)
  double p_max = 0.0;     // largest pressure of a burning row (Pa)
  double soma_pdt = 0.0;  // sum of p dt over burning rows above ambient (Pa s)
  double t_fim = 0.0;     // time of the last row (s)
  double t_desp = 0.0;    // length of the tail-off: t_fim less the last burning step's time (s)
  double a = 0.0;         // the burn-rate law in force at the end of the run
  double n = 0.0;
  double Kn_inicial = 0.0;  // Kn of the first burning row
  double Kn_max = 0.0;      // largest Kn of a burning row

  // What can make the run's figures doubtful, for the warnings after it.
  int32_t linhas_queima = 0;         // burning rows written
  int32_t linhas_desp = 0;           // tail-off rows written
  int32_t esgotados_queima = 0;      // burning rows whose solver ran out of trials
  int32_t esgotados_desp = 0;        // tail-off rows whose solver ran out of trials
  int32_t sem_numero = 0;            // rows whose solve met a trial that was not a number
  double t_sem_numero = 0.0;         // time of the first of them (s)
  double t_sem_numero_ultimo = 0.0;  // and of the last (s)
  int32_t linhas_Kn_negativo = 0;    // burning rows with a negative burning area
  double t_Kn_negativo = 0.0;        // time of the first of them (s)
  double Fd_ultimo = 0.0;            // thrust of the last row (N)
  int32_t linhas_separadas = 0;      // rows whose flow separated inside the nozzle
  int32_t separadas_queima = 0;      // of them, burning rows
  // Largest mass flux through the aft end of the core (kg/(m2 s)): all the
  // propellant burnt per second over the core's area; 0 without a core.
  // A stack with other shapes than bates: the largest at any segment's aft
  // end, over its own port.
  double fluxo_max = 0.0;
  double t_fluxo_max = 0.0;  // its time (s)
  // Smallest fall of the pressure in a tail-off step whose solve converged
  // (Pa), among the steps where it fell; infinite before the first.
  double queda_minima_desp = std::numeric_limits<double>::infinity();
};

// A row at time t whose solve met a trial that was not a number and fell
// back to ambient pressure.
inline void conta_sem_numero(TotaisCorrida& totais, double t) {
  if (totais.sem_numero++ == 0) totais.t_sem_numero = t;
  totais.t_sem_numero_ultimo = t;
}

}  // namespace tavrum
