#include "engine/marcha.h"

#include <optional>
#include <utility>
#include <vector>

#include "engine/passo_despressurizacao.h"
#include "engine/passo_queima.h"

namespace tavrum {

TaxaQueima lei_da_corrida(const Caso& caso, const TabelaQueima* tabela) {
  if (caso.modelo.lei) return *caso.modelo.lei;
  if (!tabela) return TaxaQueima::fixa({.a = caso.a, .n = caso.n});
  std::vector<LeiQueima> leis;
  leis.reserve(tabela->a_tab.size());
  for (std::size_t i = 0; i < tabela->a_tab.size(); ++i)
    leis.push_back({.a = tabela->a_tab[i], .n = tabela->n_tab[i]});
  return TaxaQueima::faixas(tabela->p_tab, std::move(leis));
}

Marcha inicia_marcha(const Caso& caso, const TabelaQueima* tabela, GeometriaGrao g) {
  Marcha m;
  m.caso = &caso;
  m.tabela = tabela;
  m.lei = lei_da_corrida(caso, tabela);
  m.g = std::move(g);
  m.e = estado_inicial(caso, m.lei);
  return m;
}

namespace {

// The burn has ended, as `fim` says: a tail-off follows only the grain's end
// test with steps left, and never an activation front. e.i stays the last
// burning step.
Avanco acaba_queima(Marcha& m, FimQueima fim) {
  m.queimou = fim != FimQueima::continua;
  m.t_queima = m.totais.t_fim;
  const bool despressuriza =
      m.queimou && m.g.tipo != TipoGrao::ativacao && m.e.i < m.caso->npassos;
  m.etapa = despressuriza ? Etapa::despressurizacao : Etapa::fim;
  m.e.dp = despressuriza ? 0.0 : m.e.dp;
  return {.tipo = Avanco::Tipo::fim_da_queima, .etapa = Etapa::queima, .linha = {}, .fim = fim};
}

Avanco acaba_corrida(Marcha& m) {
  m.etapa = Etapa::fim;
  m.totais.t_desp = m.totais.linhas_desp > 0 ? m.totais.t_fim - m.t_queima : 0.0;
  m.totais.a = m.e.a;
  m.totais.n = m.e.n;
  m.totais.Dg_final = m.e.Dg;
  return {.tipo = Avanco::Tipo::fim, .etapa = Etapa::fim, .linha = {}, .fim = FimQueima::continua};
}

Avanco passo_da_queima(Marcha& m) {
  const Caso& caso = *m.caso;
  // After a row: the grain's end test on that row's x, then the step limit.
  if (m.linha_entregue) {
    m.linha_entregue = false;
    const FimQueima fim = fim_de_queima(m.g, m.e.x, caso.tol);
    if (fim != FimQueima::continua) return acaba_queima(m, fim);
    if (m.e.i >= caso.npassos) return acaba_queima(m, FimQueima::continua);
    ++m.e.i;
  } else if (caso.npassos < 1) {
    return acaba_queima(m, FimQueima::continua);
  }
  const std::optional<RegistroPasso> s = passo_queima(m.e, caso, m.g, m.lei, m.totais);
  // An activation-front grain burnt out: this step has no row.
  if (!s) return acaba_queima(m, FimQueima::continua);
  m.linha_entregue = true;
  return {.tipo = Avanco::Tipo::linha, .etapa = Etapa::queima, .linha = *s, .fim = {}};
}

Avanco passo_da_despressurizacao(Marcha& m) {
  const Caso& caso = *m.caso;
  if (m.e.i >= caso.npassos) return acaba_corrida(m);
  ++m.e.i;
  const RegistroPasso s = passo_despressurizacao(m.e, caso, m.g, m.lei, m.totais);
  // The thrust has died away: this row is the last.
  if (s.Fd <= empuxo_final) m.etapa = Etapa::fim;
  return {.tipo = Avanco::Tipo::linha, .etapa = Etapa::despressurizacao, .linha = s, .fim = {}};
}

}  // namespace

Avanco avanca(Marcha& m) {
  switch (m.etapa) {
    case Etapa::queima:
      return passo_da_queima(m);
    case Etapa::despressurizacao:
      return passo_da_despressurizacao(m);
    case Etapa::fim:
      break;
  }
  return acaba_corrida(m);
}

}  // namespace tavrum
