#include "engine/passo_despressurizacao.h"

#include "engine/bocal.h"
#include "engine/solver.h"

namespace tavrum {

RegistroPasso passo_despressurizacao(EstadoPasso& e, const Caso& caso, const GeometriaGrao& g,
                                     const TabelaQueima* tabela, TotaisCorrida& totais) {
  const double Vdesp = e.Vc_ant;
  const double p_ant = e.p;
  if (tabela) {
    // Only for the row: nothing burns.
    const LeiQueima lei = consulta_tabela(*tabela, p_ant);
    e.a = lei.a;
    e.n = lei.n;
  }
  const double t = static_cast<double>(e.i) * caso.dt;

  const EntradaSolver entrada{
      .p_ant = p_ant,
      .Vc_ant = Vdesp,
      .Vc = Vdesp,
      .Ab = 0.0,
      .a = e.a,
      .n = e.n,
      .At = g.At,
      .queima = false,
  };
  const Solucao sol = resolve_pressao(entrada, caso, e.dp, e.gas);
  e.p = sol.p;
  e.dp = sol.dp;
  e.gas = sol.gas;
  const Desempenho d = desempenho(e.gas, caso.Cd, g.At, e.fmt);

  totais.It += caso.dt * d.Fd;
  totais.soma_fmt += d.fmt;
  totais.t_fim = t;
  ++totais.linhas_desp;
  if (esgotou(sol.iteracoes, caso.itmax)) ++totais.esgotados_desp;
  totais.Fd_ultimo = d.Fd;

  return RegistroPasso{
      .i = e.i,
      .t = t,
      .Fd = d.Fd,
      .r = 0.0,
      .p = e.p,
      .Kn = 0.0 / g.At,
      .fmt = d.fmt,
      .Ve = d.Ve,
      .x = e.x,
      .Cf = d.Cf,
      .Is = d.Is,
      .dp = e.dp,
      .iteracoes = sol.iteracoes,
      .a = e.a,
      .n = e.n,
  };
}

}  // namespace tavrum
