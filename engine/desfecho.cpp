/*
 * Turns a march that has run to its end into its outcome, computed once. It copies the totals and
 * the end flags, reads the grain's size and burn state and, with erosive burning on, the
 * per-segment records. For a grain with shapes it lists each segment and its Kn at ignition. It
 * then divides the totals into the mean figures.
 */
#include "engine/desfecho.h"

#include "engine/passo_despressurizacao.h"
#include "models/constantes.h"
#include "models/grao.h"
#include "models/limites.h"

namespace tavrum {

Desfecho desfecho(const Marcha& m) {
  const Simulacao& s = *m.s;
  const Numerica& num = s.numerica;
  const TotaisCorrida& t = m.totais;
  const GeometriaGrao& g = m.g;
  Desfecho d;
  d.totais = t;
  d.queimou = m.queimou;
  // No end test, at least one step allowed, and the burning rows reached npassos: with npassos
  // 1000 and 1000 rows, no_limite is true and terminou false; with npassos 0 both stay false.
  d.no_limite = !m.queimou && num.npassos >= 1 && t.linhas_queima >= num.npassos;
  d.terminou = num.npassos >= 1 && !d.no_limite;
  d.i_final = m.e.i;
  const bool com_despressurizacao = m.queimou && despressuriza(g);
  // Burnt out on step npassos itself, so no tail-off step was left to take.
  d.sem_despressurizacao = com_despressurizacao && t.linhas_queima >= num.npassos;
  // The negated <= counts a NaN last thrust as thrust left, along with any above empuxo_final.
  d.despressurizacao_cortada = com_despressurizacao && !d.sem_despressurizacao &&
                               m.e.i >= num.npassos && !(t.Fd_ultimo <= empuxo_final);

  d.nome_grao = nome_grao(g);
  d.pilha = g.pilha;
  d.comprimento = comprimento_grao(g);
  d.diametro = diametro_grao(g);
  d.volume_propelente = volume_propelente(g);
  d.m_prop = massa_propelente(g, s.motor.propelente.rho_p);
  d.parcela_queimada = parcela_queimada(g);
  d.x = m.e.x;
  d.espessura = espessura_queima(g);
  if (const FrenteCelulas* c = celulas(g)) d.celulas = std::pair{c->n_queimadas, c->N};
  d.porta_estreita = porta_estreita(g, s.motor.bocal.At);
  d.Dg_final = m.e.Dg;
  d.erosiva = erosiva_ligada(s);
  if (d.erosiva) {
    const EstadoErosivo& est = m.e.erosiva;
    d.razao_erosiva_max = est.razao_max;
    d.t_acabou = est.t_acabou;
    d.erosiva_sem_convergir = est.sem_convergir;
    // A grain that is not a stack burns out when its burn ends.
    if (!g.pilha && m.queimou && !d.t_acabou.empty()) d.t_acabou.front() = m.t_queima;
  }

  if (g.formas) {
    double Ab0 = 0.0;
    for (const Segmento& seg : g.segmentos) {
      d.secoes.push_back({.forma = seg.forma->nome(),
                          .valores = seg.forma->valores(),
                          .espessura = seg.forma->espessura()});
      Ab0 += seg.forma->area(0.0);
    }
    // The area at zero regression over the nozzle's throat area, not the eroded one.
    d.Kn_inicial = Ab0 / s.motor.bocal.At;
  }

  d.m_gas = num.dt * t.soma_fmt;
  d.Fd_med = t.It / t.t_fim;
  d.p_media = t.soma_pdt / t.t_fim;
  // It over soma_fmt times dt, which is It over m_gas.
  d.ve_media = t.It / t.soma_fmt / num.dt;
  d.Is = d.ve_media / g0;
  d.Is_massa = t.It / d.m_prop / g0;
  d.ve_massa = t.It / d.m_prop;
  return d;
}

}  // namespace tavrum
