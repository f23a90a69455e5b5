/*
 * Builds the Simulacao for one run from the case, the settings model the case carries and an
 * optional burn-rate table. The motor's grain, nozzle, propellant and flow model come from both
 * the case and its model. The numerics and the ambient are copied straight from the case.
 */
#include "input/simulacao.h"

#include <memory>
#include <utility>

namespace tavrum {

// The grain's shape fields come from the case file; only the segments come from the settings
// model.
DescricaoGrao descricao_grao(const Caso& caso) {
  return {.codigo = caso.grao,
          .De = caso.De,
          .Di = caso.Di,
          .L = caso.L,
          .tx_ativ = caso.tx_ativ,
          .freq = caso.freq,
          .segmentos = caso.modelo.segmentos};
}

Simulacao monta_simulacao(const Caso& caso, std::optional<TabelaQueima> tabela) {
  Simulacao s;
  Motor& m = s.motor;
  m.titulo = caso.titulo;
  m.grao = descricao_grao(caso);
  // The throat is set through poe_garganta from Dg before Cd and the model's nozzle values are
  // copied.
  poe_garganta(m.bocal, caso.Dg);
  m.bocal.Cd = caso.Cd;
  m.bocal.eficiencia = caso.modelo.eficiencia_bocal;
  m.bocal.diametro_saida = caso.modelo.diametro_saida;
  m.bocal.meio_angulo = caso.modelo.meio_angulo;
  m.bocal.erosao = caso.modelo.erosao_garganta;
  // The case's a, n and tab_pq and the settings' law are all kept side by side; nothing here picks
  // between them.
  m.propelente = {.prop = caso.prop,
                  .constantes = caso.modelo.propelente,
                  .rho_p = caso.rho_p,
                  .Et = caso.Et,
                  .a = caso.a,
                  .n = caso.n,
                  .tab_pq = caso.tab_pq,
                  .tabela = nullptr,
                  .lei = caso.modelo.lei,
                  .k_bocal = caso.modelo.k_bocal,
                  .predefinido = caso.modelo.predefinido,
                  .predefinido_alterado = caso.modelo.predefinido_alterado,
                  .erosao = caso.modelo.erosao};
  // The table is moved into a shared const object. Without one, tabela stays nullptr.
  if (tabela) m.propelente.tabela = std::make_shared<const TabelaQueima>(std::move(*tabela));
  m.escoamento = caso.modelo.escoamento;
  s.numerica = {.dt = caso.dt,
                .npassos = caso.npassos,
                .itmax = caso.itmax,
                .tol = caso.tol,
                .relax = caso.relax,
                .ho = caso.ho};
  s.ambiente = {.pa = caso.pa};
  return s;
}

}  // namespace tavrum
