#include "engine/bocal.h"

#include <cmath>

#include "models/constantes.h"

namespace tavrum {

void vazao(const Propriedades& q, double M, double p, double Cd, double At, double& fmt) {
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

Gas avalia_gas(double p, const Simulacao& s) {
  const Propelente& prop = s.motor.propelente;
  const Propriedades q = prop.constantes ? propriedades_constantes(*prop.constantes, prop.Et)
                                         : propriedades(prop.prop, p, prop.Et);
  return {.p = p, .q = q, .M = mach(p, s.ambiente.pa, q.k)};
}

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
  const Bocal& b = s.motor.bocal;
  const double At = b.At;
  Desempenho d = desempenho(gas, b.Cd, At, fmt);
  const bool saida = b.diametro_saida > b.Dg && gas.M >= 1.0;
  if (!saida && b.eficiencia == 1.0) return d;

  const Propriedades& q = gas.q;
  const double k = q.k;
  double Fd = d.Fd;
  if (saida) {
    const double r = b.diametro_saida / b.Dg;
    const double Me = mach_supersonico(r * r, k);
    const double g = 1.0 + (k - 1.0) / 2.0 * (Me * Me);
    const double pe = gas.p * std::pow(g, -k / (k - 1.0));
    if (pe < fracao_separacao * s.ambiente.pa) {
      d.separou = true;
    } else {
      const double Ae = pi_4 * b.diametro_saida * b.diametro_saida;
      d.Ve = Me * std::sqrt(q.T * q.R * k / g);
      Fd = fmt * d.Ve + (pe - s.ambiente.pa) * Ae;
    }
  }
  Fd = b.eficiencia * Fd;
  if (Fd < 0.0) Fd = 0.0;
  d.Fd = Fd;
  d.Cf = Fd / (At * gas.p);
  d.Is = Fd / (fmt * g0);
  return d;
}

}  // namespace tavrum
