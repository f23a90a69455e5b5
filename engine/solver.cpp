#include "engine/solver.h"

#include <cmath>

namespace tavrum {

namespace {

// The residual from its terms at p: the flow fmt and the burn law's powers
// p^n and p^(n + 1), each asked for only where it is used.
template <class Fluxo, class Potencia, class PotenciaMaisUm>
[[gnu::always_inline]] inline double residuo_de(const EntradaSolver& e, const Simulacao& s,
                                                double p, const Propriedades& q, Fluxo fluxo,
                                                Potencia pn, PotenciaMaisUm pn1) {
  const double dt = s.numerica.dt;
  const double R = q.R, T = q.T;
  const double fmt = fluxo();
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
  // pressure climbs, overshoots the ignition at a coarse time step. Where
  // that band's exponent is the step's, p^n is the one evaluated already.
  const double fator = gerada * s.motor.propelente.rho_p * e.Ab;
  double gerado = 0.0;
  if (bifasico && e.lei && e.lei->forma() == TaxaQueima::Forma::faixas) {
    const LeiQueima l = e.lei->em(p);
    gerado = fator * l.a * (l.n == e.n ? pn() : std::pow(p, l.n));
  } else if (bifasico && e.lei && e.lei->forma() == TaxaQueima::Forma::medida) {
    gerado = e.lei->vezes_taxa(fator, p);
  } else {
    gerado = fator * e.a * pn();
  }
  if (bifasico && e.gerado_erosivo != 0.0) gerado = gerado + e.gerado_erosivo;
  const double enchimento = bifasico ? 0.0 : e.a * e.Ab * pn1() / R / T;
  const double armazenado = (e.Vc * p - e.Vc_ant * e.p_ant) / R / T;
  return dt * (gerado - enchimento - fmt) - armazenado;
}

// The residual at the gas's pressure, with what was evaluated there.
[[gnu::always_inline]] inline double residuo_no_gas(const EntradaSolver& e, const Simulacao& s,
                                                    double M, Gas& gas) {
  return residuo_de(
      e, s, gas.p, gas.q,
      [&] {
        double fmt = NAN;
        vazao(gas, M, s.motor.bocal.Cd, e.At, fmt);
        return fmt;
      },
      [&] { return potencia(gas, e.n); }, [&] { return potencia_mais_um(gas, e.n); });
}

}  // namespace

double residuo(const EntradaSolver& e, const Simulacao& s, double p, double M,
               const Propriedades& q) {
  return residuo_de(
      e, s, p, q,
      [&] {
        // A Mach number that is not a number gives a flow that is not one either.
        double fmt = NAN;
        vazao(q, M, p, s.motor.bocal.Cd, e.At, fmt);
        return fmt;
      },
      [&] { return std::pow(p, e.n); }, [&] { return std::pow(p, e.n + 1.0); });
}

double residuo(const EntradaSolver& e, const Simulacao& s, double M, Gas& gas) {
  return residuo_no_gas(e, s, M, gas);
}

Solucao resolve_pressao(const EntradaSolver& e, const Simulacao& sim, double dp,
                        const Gas& inicio) {
  const Numerica& num = sim.numerica;
  const double Cd = sim.motor.bocal.Cd;
  const double pa = sim.ambiente.pa;
  double p = e.p_ant;
  Gas gas = inicio;
  // The start is the previous step's pressure, whose flow and powers that
  // step's last trial has usually evaluated already.
  double f_ant =
      gas.p == p ? residuo_no_gas(e, sim, gas.M, gas) : residuo(e, sim, p, gas.M, gas.q);
  double anterior = p;  // the previous trial before its clamp
  double s = num.ho;
  int64_t contador = 1;  // wide: itmax + 1 must not overflow
  bool sem_numero = false;
  // What the last trial evaluated at its pressure, kept with its gas at the
  // end: each trial's gas is new, so nothing is looked up in the loop. The
  // trial's gas stays in locals (a copy through memory would sit on the
  // chain of trials, each waiting for the previous one's residual).
  JaAvaliado ultimo;

  if (num.itmax > 0) {
    double M_gas = NAN;
    Propriedades q{};
    for (;;) {
      const double p0 = p;
      p = p0 + s;
      q = propriedades_do_gas(p, sim);
      M_gas = mach(p, pa, q.k);
      double M = M_gas;
      if (std::isnan(M) || M == 0.0) M = 0.1;
      const double f = residuo_de(
          e, sim, p, q,
          [&] {
            double fmt = NAN;
            vazao(q, M, p, Cd, e.At, fmt);
            ultimo.M = M;
            ultimo.At = e.At;
            ultimo.Cd = Cd;
            return ultimo.fmt = fmt;
          },
          [&] {
            ultimo.n = e.n;
            return ultimo.pn = std::pow(p, e.n);
          },
          [&] {
            ultimo.n1 = e.n;
            return ultimo.pn1 = std::pow(p, e.n + 1.0);
          });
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
    // `anterior` is the last trial's pressure before its clamp.
    gas = {.p = anterior, .q = q, .M = M_gas, .feito = ultimo};
  }
  // A burning step whose trials ran out falls back to ambient pressure; the
  // tail-off keeps its last trial.
  if (e.queima && contador == int64_t{num.itmax} + 1) p = pa;
  // The gas at the returned pressure is usually the last trial's; a clamp or
  // a fall-back moved the pressure, and then it is evaluated again there.
  if (!(gas.p == p)) gas = avalia_gas(p, sim);
  return {.p = p,
          .dp = dp,
          .iteracoes = contador,
          .gas = gas,
          .sem_numero = sem_numero};
}

}  // namespace tavrum
