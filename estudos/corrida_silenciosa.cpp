#include "estudos/corrida_silenciosa.h"

#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "engine/marcha.h"
#include "engine/passo_despressurizacao.h"
#include "models/constantes.h"
#include "models/frente.h"
#include "models/grao.h"
#include "models/limites.h"

namespace tavrum {

namespace {

// What the driver would have warned of after this run, by the same checks,
// but for advice that depends on the case alone (codes, units, solver
// controls), which is the nominal run's, written by the driver once:
//   - doubt: its burn stopped at the step limit, or its tail-off did with
//     thrust left (the figures cover part of the motor); its solver ran out
//     of trials, or (in the case file's model) met a trial that was not a
//     number, in too many rows; a burning row had a negative burning area; it
//     ejected more gas than the propellant loaded; its burn took too few
//     steps; a figure is not a finite number;
//   - erosive burning: a core narrow for the throat as the burn starts, or a
//     mass flux through it past fluxo_erosivo;
//   - a peak above the casing's rating;
//   - rows whose nozzle flow separated;
//   - a nozzle exit no larger than the throat, which was ignored.
AvisosCorrida avisos_da_corrida(const Caso& caso, const Marcha& m, const Figuras& f,
                                double m_prop, std::optional<double> pressao_maxima) {
  const TotaisCorrida& t = m.totais;
  const int32_t linhas = t.linhas_queima + t.linhas_desp;
  const bool bifasico = caso.modelo.escoamento == Escoamento::bifasico;
  const bool cortada = !f.terminou ||
                       (m.queimou && m.g.tipo != TipoGrao::ativacao && m.e.i >= caso.npassos &&
                        !(t.Fd_ultimo <= empuxo_final));
  const bool sem_solucao =
      (caso.itmax >= 1 && falhas_demais(t.esgotados_queima + t.esgotados_desp, linhas)) ||
      (!bifasico && falhas_demais(t.sem_numero, linhas));
  const bool mais_gas = mais_gas_que_propelente(caso.dt * t.soma_fmt, m_prop, bifasico);
  const bool curta = f.terminou && queima_curta(t.linhas_queima);
  const bool finitas = std::isfinite(f.p_max) && std::isfinite(f.p_media) &&
                       std::isfinite(f.It) && std::isfinite(f.t_queima) &&
                       std::isfinite(f.Fd_max) && std::isfinite(f.Is_massa);
  return {.duvida = cortada || sem_solucao || t.linhas_Kn_negativo > 0 || mais_gas || curta ||
                    !finitas,
          .erosiva = porta_estreita(m.g) || t.fluxo_max > fluxo_erosivo,
          .pressao = pressao_passou(t.p_max, pressao_maxima),
          .descolou = t.linhas_separadas > 0,
          .saida_ignorada = saida_ignorada(caso.modelo.diametro_saida, caso.Dg)};
}

}  // namespace

Figuras corrida_silenciosa(const Caso& caso, const TabelaQueima* tabela,
                           std::optional<double> pressao_maxima) {
  GraoPreparado preparado = prepara_geometria(caso);
  if (preparado.motivo) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    return {.p_max = nan, .p_media = nan, .It = nan, .t_queima = nan, .Fd_max = nan,
            .Is_massa = nan, .terminou = false, .preparada = false,
            .avisos = {.duvida = true}};
  }
  Marcha m = inicia_marcha(caso, tabela, std::move(preparado.g));
  while (avanca(m).tipo != Avanco::Tipo::fim) {
  }
  const TotaisCorrida& t = m.totais;
  // As the summary forms them, in the same order.
  const double m_prop = massa_propelente(m.g, caso);
  // The burn ended at the grain's end test, or an activation front burnt
  // out, rather than at the step limit (or with no step at all).
  const bool no_limite = !m.queimou && t.linhas_queima >= caso.npassos;
  Figuras f{.p_max = t.p_max,
            .p_media = t.soma_pdt / t.t_fim,
            .It = t.It,
            .t_queima = t.t_fim,
            .Fd_max = t.Fd_max,
            .Is_massa = t.It / m_prop / g0,
            .terminou = caso.npassos >= 1 && !no_limite,
            .preparada = true,
            .avisos = {}};
  f.avisos = avisos_da_corrida(caso, m, f, m_prop, pressao_maxima);
  return f;
}

}  // namespace tavrum
