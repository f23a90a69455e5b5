/*
 * Turns a run's outcome and its simulation into the list of warning kinds that hold. julga_corrida
 * evaluates each condition once into a table in TipoAviso order and keeps the true ones. tem_aviso
 * lets callers ask whether a kind is in that list. A warning carries only its kind; the values it
 * speaks of stay in the outcome.
 */
#include "estudos/julgamento.h"

#include <algorithm>
#include <cmath>

#include "models/constantes.h"
#include "models/limites.h"

namespace tavrum {

std::vector<Aviso> julga_corrida(const Simulacao& s, const Desfecho& d,
                                 std::optional<double> pressao_maxima) {
  const Numerica& num = s.numerica;
  const TotaisCorrida& t = d.totais;
  // Burn and tail-off rows together are the base against which failed solves are judged too many.
  const int32_t linhas = t.linhas_queima + t.linhas_desp;
  const bool gas = s.motor.escoamento == Escoamento::gas;
  // A single NaN or infinite figure among the six raises figura_sem_numero.
  const bool finitas = std::isfinite(t.p_max) && std::isfinite(d.p_media) &&
                       std::isfinite(t.It) && std::isfinite(t.t_fim) &&
                       std::isfinite(t.Fd_max) && std::isfinite(d.Is_massa);
  // The two-phase model's solver brackets its root: its tail-off follows the
  // chamber to the tolerance, and a trial that is not a number is its own
  // kind of failed solve.
  const struct {
    TipoAviso tipo;
    bool vale;
  } julgados[] = {
      {TipoAviso::porta_estreita, d.porta_estreita},
      {TipoAviso::saida_ignorada,
       saida_ignorada(s.motor.bocal.diametro_saida, s.motor.bocal.Dg)},
      {TipoAviso::fluxo_erosivo, t.fluxo_max > fluxo_erosivo},
      {TipoAviso::sem_passos, num.npassos < 1},
      {TipoAviso::queima_no_limite, d.no_limite},
      {TipoAviso::sem_despressurizacao, d.sem_despressurizacao},
      {TipoAviso::despressurizacao_cortada, d.despressurizacao_cortada},
      {TipoAviso::solver_esgotado,
       num.itmax >= 1 && falhas_demais(t.esgotados_queima + t.esgotados_desp, linhas)},
      {TipoAviso::despressurizacao_lenta,
       gas && num.tol > 0.0 && t.queda_minima_desp < quedas_por_tol * num.tol},
      {TipoAviso::pressao_sem_numero, gas && falhas_demais(t.sem_numero, linhas)},
      {TipoAviso::Kn_negativo, t.linhas_Kn_negativo > 0},
      {TipoAviso::mais_gas, mais_gas_que_propelente(d.m_gas, d.m_prop, !gas)},
      {TipoAviso::queima_curta, d.terminou && queima_curta(t.linhas_queima)},
      {TipoAviso::erosiva_sem_convergir, d.erosiva_sem_convergir > 0},
      {TipoAviso::lei_extrapolada, s.motor.propelente.lei &&
                                       s.motor.propelente.lei->p_maxima() > 0.0 &&
                                       t.p_max > s.motor.propelente.lei->p_maxima()},
      {TipoAviso::figura_sem_numero, !finitas},
      {TipoAviso::pressao_maxima, pressao_passou(t.p_max, pressao_maxima)},
      {TipoAviso::descolamento, t.linhas_separadas > 0},
  };
  // The table is walked in its written order, which follows the enum, so the list comes out in
  // TipoAviso order with each kind at most once.
  std::vector<Aviso> avisos;
  for (const auto& j : julgados)
    if (j.vale) avisos.push_back({.tipo = j.tipo});
  return avisos;
}

// This is a linear search; julga_corrida's lists hold at most numero_tipos_aviso entries.
bool tem_aviso(const std::vector<Aviso>& avisos, TipoAviso tipo) {
  return std::ranges::any_of(avisos, [tipo](const Aviso& a) { return a.tipo == tipo; });
}

}  // namespace tavrum
