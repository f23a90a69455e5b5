#include "engine/passo.h"

#include "engine/solver_bifasico.h"

namespace tavrum {

Solucao resolve_passo(EstadoPasso& e, const Simulacao& s, const GeometriaGrao& g, bool queima) {
  const EntradaSolver entrada{
      .p_ant = e.p,
      .Vc_ant = e.Vc_ant,
      .Vc = queima ? g.Vc : e.Vc_ant,
      .Ab = queima ? g.Ab : 0.0,
      .a = e.a,
      .n = e.n,
      .At = s.motor.bocal.At,
      .queima = queima,
  };
  const Solucao sol = s.motor.escoamento == Escoamento::bifasico
                           ? resolve_pressao_bifasico(entrada, s)
                           : resolve_pressao(entrada, s, e.dp, e.gas);
  e.p = sol.p;
  e.dp = sol.dp;
  e.gas = sol.gas;
  return sol;
}

RegistroPasso registro_do_passo(const EstadoPasso& e, double t, const Desempenho& d,
                                int32_t iteracoes, Queima q) {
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
