#include "engine/marcha.h"

#include <optional>
#include <utility>
#include <vector>

#include "engine/passo_despressurizacao.h"
#include "engine/passo_queima.h"

namespace tavrum {

TaxaQueima lei_da_corrida(const Propelente& prop) {
  if (prop.lei) return *prop.lei;
  if (!prop.tabela) return TaxaQueima::fixa({.a = prop.a, .n = prop.n});
  const TabelaQueima& tabela = *prop.tabela;
  std::vector<LeiQueima> leis;
  leis.reserve(tabela.a_tab.size());
  for (std::size_t i = 0; i < tabela.a_tab.size(); ++i)
    leis.push_back({.a = tabela.a_tab[i], .n = tabela.n_tab[i]});
  return TaxaQueima::faixas(tabela.p_tab, std::move(leis));
}

Marcha inicia_marcha(const Simulacao& s, GeometriaGrao g) {
  Marcha m;
  m.s = &s;
  m.lei = lei_da_corrida(s.motor.propelente);
  m.g = std::move(g);
  m.e = estado_inicial(s, m.lei);
  return m;
}

namespace {

// The burn has ended, as `fim` says: a tail-off follows only the grain's end
// test with steps left, and never an activation front. e.i stays the last
// burning step.
Avanco acaba_queima(Marcha& m, FimQueima fim) {
  m.queimou = fim != FimQueima::continua;
  m.t_queima = m.totais.t_fim;
  const bool esvazia = m.queimou && despressuriza(m.g) && m.e.i < m.s->numerica.npassos;
  m.etapa = esvazia ? Etapa::despressurizacao : Etapa::fim;
  m.e.dp = esvazia ? 0.0 : m.e.dp;
  return {.tipo = Avanco::Tipo::fim_da_queima, .etapa = Etapa::queima, .linha = {}, .fim = fim};
}

Avanco acaba_corrida(Marcha& m) {
  m.etapa = Etapa::fim;
  m.totais.t_desp = m.totais.linhas_desp > 0 ? m.totais.t_fim - m.t_queima : 0.0;
  m.totais.a = m.e.a;
  m.totais.n = m.e.n;
  return {.tipo = Avanco::Tipo::fim, .etapa = Etapa::fim, .linha = {}, .fim = FimQueima::continua};
}

Avanco passo_da_queima(Marcha& m) {
  const Numerica& num = m.s->numerica;
  // After a row: the grain's end test on that row's x, then the step limit.
  if (m.linha_entregue) {
    m.linha_entregue = false;
    const FimQueima fim = fim_de_queima(m.g, num.tol);
    if (fim != FimQueima::continua) return acaba_queima(m, fim);
    if (m.e.i >= num.npassos) return acaba_queima(m, FimQueima::continua);
    ++m.e.i;
  } else if (num.npassos < 1) {
    return acaba_queima(m, FimQueima::continua);
  }
  const std::optional<RegistroPasso> s = passo_queima(m.e, *m.s, m.g, m.lei, m.totais);
  // An activation-front grain burnt out: this step has no row.
  if (!s) return acaba_queima(m, FimQueima::continua);
  m.linha_entregue = true;
  return {.tipo = Avanco::Tipo::linha, .etapa = Etapa::queima, .linha = *s, .fim = {}};
}

Avanco passo_da_despressurizacao(Marcha& m) {
  if (m.e.i >= m.s->numerica.npassos) return acaba_corrida(m);
  ++m.e.i;
  const RegistroPasso s = passo_despressurizacao(m.e, *m.s, m.g, m.lei, m.totais);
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
