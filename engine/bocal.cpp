#include "engine/bocal.h"

#include <cmath>

#include "models/constantes.h"

namespace tavrum {

Desempenho desempenho(const Gas& gas, double Cd, double At, double& fmt) {
  const Propriedades& q = gas.q;
  const double p = gas.p, M = gas.M;
  // The solve's last trial has usually computed this flow already.
  const JaAvaliado& f = gas.feito;
  if (M == f.M && At == f.At && Cd == f.Cd) {
    fmt = f.fmt;
  } else {
    vazao(q, M, p, Cd, At, fmt);
  }
  const double g = 1.0 + (q.k - 1.0) / 2.0 * (M * M);
  // A choked throat keeps its supersonic M: the jet is taken as expanded
  // exactly to ambient pressure, and there is no pressure thrust.
  const double Ve = M * std::sqrt(q.T * q.R * q.k / g);
  const double Fd = fmt * Ve;
  return {
      .fmt = fmt,
      .Ve = Ve,
      .Fd = Fd,
      .Cf = Fd / (At * p),
      .Is = Fd / (fmt * g0),
  };
}


Desempenho desempenho(const Gas& gas, const Simulacao& s, double& fmt) {
  return desempenho(gas, s, {.At = s.motor.bocal.At, .Dg = s.motor.bocal.Dg}, fmt);
}

Desempenho desempenho(const Gas& gas, const Simulacao& s, Garganta garganta, double& fmt) {
  const double At = garganta.At, Dg = garganta.Dg;
  const Bocal& b = s.motor.bocal;
  const Propelente& prop = s.motor.propelente;
  Desempenho d = desempenho(gas, b.Cd, At, fmt);
  const bool saida = b.diametro_saida > Dg && gas.M >= 1.0;
  const Propriedades& q = gas.q;
  const double k = prop.constantes && prop.k_bocal ? *prop.k_bocal : q.k;
  const bool k_proprio = k != q.k;
  if (!saida && b.eficiencia == 1.0 && b.meio_angulo == 0.0 && !k_proprio) return d;

  // The momentum term fmt Ve and the pressure term of the thrust.
  double Fm = d.Fd, Fp = 0.0;
  bool com_pressao = false;
  if (k_proprio) {
    // The expansion to ambient with the nozzle's own k.
    const double M = mach(gas.p, s.ambiente.pa, k);
    const double g = 1.0 + (k - 1.0) / 2.0 * (M * M);
    d.Ve = M * std::sqrt(q.T * q.R * k / g);
    Fm = fmt * d.Ve;
  }
  if (saida) {
    const double r = b.diametro_saida / Dg;
    const double Me = mach_supersonico(r * r, k);
    const double g = 1.0 + (k - 1.0) / 2.0 * (Me * Me);
    const double pe = gas.p * std::pow(g, -k / (k - 1.0));
    if (pe < fracao_separacao * s.ambiente.pa) {
      d.separou = true;
    } else {
      const double Ae = pi_4 * b.diametro_saida * b.diametro_saida;
      d.Ve = Me * std::sqrt(q.T * q.R * k / g);
      Fm = fmt * d.Ve;
      Fp = (pe - s.ambiente.pa) * Ae;
      com_pressao = true;
    }
  }
  // A conical divergence loses the radial share of the jet's momentum.
  if (b.meio_angulo != 0.0) Fm = (1.0 + std::cos(b.meio_angulo * radianos_por_grau)) / 2.0 * Fm;
  double Fd = com_pressao ? Fm + Fp : Fm;
  Fd = b.eficiencia * Fd;
  if (Fd < 0.0) Fd = 0.0;
  d.Fd = Fd;
  d.Cf = Fd / (At * gas.p);
  d.Is = Fd / (fmt * g0);
  return d;
}

}  // namespace tavrum
