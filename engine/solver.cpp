#include "engine/solver.h"

#include <cmath>

namespace tavrum {

double residuo(const EntradaSolver& e, const Simulacao& s, double p, double M,
               const Propriedades& q) {
  const double dt = s.numerica.dt;
  const double R = q.R, T = q.T;
  // A Mach number that is not a number gives a flow that is not one either.
  double fmt = NAN;
  vazao(q, M, p, s.motor.bocal.Cd, e.At, fmt);
  if (!e.queima) {
    // The chamber empties through the nozzle at a fixed volume.
    return dt * (-fmt) - e.Vc * (p - e.p_ant) / R / T;
  }
  // Gas generated less its condensed part, gas filling the volume freed at
  // the trial burn rate, gas leaving through the nozzle, and the change of
  // the gas stored from the previous step to this trial. The two-phase model
  // keeps the condensed part in the products (the fits' R already counts it)
  // and has no filling term, which the change of the stored gas holds.
  const bool bifasico = s.motor.escoamento == Escoamento::bifasico;
  const double gerada = bifasico ? 1.0 : 1.0 - q.fc;
  // The two-phase model takes the rate at the trial pressure from the band
  // that holds it: the previous step's band, far from its range when the
  // pressure climbs, overshoots the ignition at a coarse time step.
  double gerado = bifasico && e.lei
                            ? e.lei->vezes_taxa(gerada * s.motor.propelente.rho_p * e.Ab, p)
                            : gerada * s.motor.propelente.rho_p * e.Ab * e.a * std::pow(p, e.n);
  if (bifasico && e.gerado_erosivo != 0.0) gerado = gerado + e.gerado_erosivo;
  const double enchimento = bifasico ? 0.0 : e.a * e.Ab * std::pow(p, e.n + 1.0) / R / T;
  const double armazenado = (e.Vc * p - e.Vc_ant * e.p_ant) / R / T;
  return dt * (gerado - enchimento - fmt) - armazenado;
}

Solucao resolve_pressao(const EntradaSolver& e, const Simulacao& sim, double dp,
                        const Gas& inicio) {
  const Numerica& num = sim.numerica;
  const double pa = sim.ambiente.pa;
  double p = e.p_ant;
  Gas gas = inicio;
  double f_ant = residuo(e, sim, p, gas.M, gas.q);
  double anterior = p;  // the previous trial before its clamp
  double s = num.ho;
  int64_t contador = 1;  // wide: itmax + 1 must not overflow
  bool sem_numero = false;

  if (num.itmax > 0) {
    for (;;) {
      const double p0 = p;
      p = p0 + s;
      gas = avalia_gas(p, sim);
      double M = gas.M;
      if (std::isnan(M) || M == 0.0) M = 0.1;
      const double f = residuo(e, sim, p, M, gas.q);
      // Secant through the previous trial, relaxed, and added to this trial
      // after its clamp.
      s = -num.relax * f_ant * (p - anterior) / (f - f_ant);
      f_ant = f;
      anterior = p;
      dp = std::fabs(p - p0);
      if (p <= pa) {
        p = std::fabs(p) + pa;
      } else if (p >= p_limite) {
        p = (std::fabs(p) + p_limite) / 2.0;
      }
      if (std::isnan(p)) {
        p = pa;
        sem_numero = true;
        break;
      }
      if (dp < num.tol) break;
      ++contador;
      if (contador > num.itmax) break;
    }
  }
  // A burning step whose trials ran out falls back to ambient pressure; the
  // tail-off keeps its last trial.
  if (e.queima && contador == int64_t{num.itmax} + 1) p = pa;
  // The gas at the returned pressure is usually the last trial's; a clamp or
  // a fall-back moved the pressure, and then it is evaluated again there.
  if (!(gas.p == p)) gas = avalia_gas(p, sim);
  return {.p = p,
          .dp = dp,
          .iteracoes = static_cast<int32_t>(contador),
          .gas = gas,
          .sem_numero = sem_numero};
}

}  // namespace tavrum
