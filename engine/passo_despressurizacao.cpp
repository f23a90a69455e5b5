#include "engine/passo_despressurizacao.h"

#include "engine/bocal.h"
#include "engine/passo.h"
#include "engine/solver.h"

namespace tavrum {

RegistroPasso passo_despressurizacao(EstadoPasso& e, const Simulacao& s, const GeometriaGrao& g,
                                     TotaisCorrida& totais) {
  const double dt = s.numerica.dt;
  const int32_t itmax = s.numerica.itmax;
  const TabelaQueima* tabela = s.motor.propelente.tabela.get();
  const double p_ant = e.p;
  if (tabela) {
    // Only for the row: nothing burns.
    const LeiQueima lei = consulta_tabela(*tabela, p_ant);
    e.a = lei.a;
    e.n = lei.n;
  }
  const double t = static_cast<double>(e.i) * dt;

  // The chamber keeps the volume the last burning step started from.
  const Solucao sol = resolve_passo(e, s, g, false);
  const int32_t iteracoes = sol.iteracoes;
  const Desempenho d = desempenho(e.gas, s, e.fmt);

  totais.It += dt * d.Fd;
  totais.soma_fmt += d.fmt;
  totais.t_fim = t;
  ++totais.linhas_desp;
  if (esgotou(iteracoes, itmax)) ++totais.esgotados_desp;
  if (sol.sem_numero) conta_sem_numero(totais, t);
  // A step whose pressure rose did not follow the chamber at all (a first
  // trial taken whole where the flow is nil); only falls measure the tail-off.
  const double queda = p_ant - e.p;
  if (!esgotou(iteracoes, itmax) && !sol.sem_numero && queda > 0.0 &&
      queda < totais.queda_minima_desp)
    totais.queda_minima_desp = queda;
  if (d.separou) ++totais.linhas_separadas;
  totais.Fd_ultimo = d.Fd;

  return registro_do_passo(e, t, d, iteracoes, {.r = 0.0, .Kn = 0.0 / s.motor.bocal.At});
}

}  // namespace tavrum
