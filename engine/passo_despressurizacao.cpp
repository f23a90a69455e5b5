#include "engine/passo_despressurizacao.h"

#include "engine/bocal.h"
#include "engine/passo.h"
#include "engine/solver.h"

namespace tavrum {

RegistroPasso passo_despressurizacao(EstadoPasso& e, const Simulacao& s, const GeometriaGrao& g,
                                     const TaxaQueima& lei, TotaisCorrida& totais) {
  const double dt = s.numerica.dt;
  const int32_t itmax = s.numerica.itmax;
  const double p_ant = e.p;
  // Only for the row: nothing burns.
  const LeiQueima em_p_ant = lei.em(p_ant);
  e.a = em_p_ant.a;
  e.n = em_p_ant.n;
  const double t = static_cast<double>(e.i) * dt;

  // The chamber keeps the volume the last burning step started from.
  const Solucao sol = resolve_passo(e, s, g, false, lei);
  const int64_t iteracoes = sol.iteracoes;
  const Desempenho d = desempenho(e.gas, s, {.At = e.At, .Dg = e.Dg}, e.fmt);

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

  const RegistroPasso linha = registro_do_passo(e, t, d, iteracoes, {.r = 0.0, .Kn = 0.0 / e.At});
  erode_garganta(e, s);
  return linha;
}

}  // namespace tavrum
