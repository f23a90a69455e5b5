/*
 * Holds the pressure solve, the throat's erosion and the step's row, shared by burning and
 * tail-off steps. resolve_passo must come before registro_do_passo, which reads the e.p and e.dp
 * the solve wrote. erode_garganta comes after the row, so the grown throat takes effect from the
 * next step.
 */
#include "engine/passo.h"

#include "engine/solver_bifasico.h"
#include "models/constantes.h"

namespace tavrum {

Solucao resolve_passo(EstadoPasso& e, const Simulacao& s, const GeometriaGrao& g, bool queima,
                      const TaxaQueima& lei) {
  const EntradaSolver entrada{
      .p_ant = e.p,
      .Vc_ant = e.Vc_ant,
      .Vc = queima ? g.Vc : e.Vc_ant,
      .Ab = queima ? g.Ab : 0.0,
      .a = e.a,
      .n = e.n,
      .At = e.At,
      .queima = queima,
      .lei = &lei,
      .gerado_erosivo = queima ? e.gerado_erosivo : 0.0,
  };
  // Only the single-phase solve starts from the last e.dp and e.gas; the two-phase one gets
  // neither.
  const Solucao sol = s.motor.escoamento == Escoamento::bifasico
                           ? resolve_pressao_bifasico(entrada, s)
                           : resolve_pressao(entrada, s, e.dp, e.gas);
  e.p = sol.p;
  e.dp = sol.dp;
  e.gas = sol.gas;
  return sol;
}

void erode_garganta(EstadoPasso& e, const Simulacao& s) {
  const double erosao = s.motor.bocal.erosao;
  // An exact zero leaves Dg and At as they are.
  if (erosao == 0.0) return;
  // With erosao 1e-10, p 5e6 and dt 0.001, Dg grows by 5e-7.
  e.Dg = e.Dg + erosao * e.p * s.numerica.dt;
  e.At = pi_4 * e.Dg * e.Dg;
}

RegistroPasso registro_do_passo(const EstadoPasso& e, double t, const Desempenho& d,
                                int64_t iteracoes, Queima q) {
  return {
      .i = e.i,
      .t = t,
      .Fd = d.Fd,
      .r = q.r,
      .p = e.p,
      .Kn = q.Kn,
      .fmt = d.fmt,
      .Ve = d.Ve,
      .x = e.x,
      .Cf = d.Cf,
      .Is = d.Is,
      .dp = e.dp,
      .iteracoes = iteracoes,
      .a = e.a,
      .n = e.n,
  };
}

}  // namespace tavrum
