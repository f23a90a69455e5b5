#include "estudos/corrida_silenciosa.h"

#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "engine/marcha.h"
#include "estudos/julgamento.h"
#include "engine/passo_despressurizacao.h"
#include "models/constantes.h"
#include "models/grao.h"
#include "models/limites.h"

namespace tavrum {

namespace {

// What the driver would have warned of after this run, by kind, but for
// advice that depends on the case alone (codes, units, solver controls),
// which is the nominal run's, written by the driver once:
//   - doubt: its burn stopped at the step limit, or its tail-off did with
//     thrust left (the figures cover part of the motor); its solves failed
//     in too many rows; a burning row had a negative burning area; it
//     ejected more gas than the propellant loaded; its burn took too few
//     steps; a figure is not a finite number;
//   - erosive burning: a core narrow for the throat as the burn starts, or a
//     mass flux through it past fluxo_erosivo;
//   - a peak above the casing's rating;
//   - rows whose nozzle flow separated;
//   - a nozzle exit no larger than the throat, which was ignored.
AvisosCorrida avisos_da_corrida(const Desfecho& d, const std::vector<Aviso>& a) {
  const auto tem = [&a](TipoAviso tipo) { return tem_aviso(a, tipo); };
  const bool cortada =
      tem(TipoAviso::sem_passos) || tem(TipoAviso::queima_no_limite) ||
      tem(TipoAviso::despressurizacao_cortada) ||
      (tem(TipoAviso::sem_despressurizacao) && !(d.totais.Fd_ultimo <= empuxo_final));
  return {.duvida = cortada || tem(TipoAviso::solver_esgotado) ||
                    tem(TipoAviso::pressao_sem_numero) || tem(TipoAviso::Kn_negativo) ||
                    tem(TipoAviso::mais_gas) || tem(TipoAviso::queima_curta) ||
                    tem(TipoAviso::figura_sem_numero),
          .erosiva = tem(TipoAviso::porta_estreita) || tem(TipoAviso::fluxo_erosivo),
          .pressao = tem(TipoAviso::pressao_maxima),
          .descolou = tem(TipoAviso::descolamento),
          .saida_ignorada = tem(TipoAviso::saida_ignorada)};
}

}  // namespace

Figuras figuras_do_desfecho(const Simulacao& s, const Desfecho& d,
                            std::optional<double> pressao_maxima) {
  const TotaisCorrida& t = d.totais;
  Figuras f{.p_max = t.p_max,
            .p_media = d.p_media,
            .It = t.It,
            .t_queima = t.t_fim,
            .Fd_max = t.Fd_max,
            .Is_massa = d.Is_massa,
            .terminou = d.terminou,
            .preparada = true,
            .avisos = {}};
  f.avisos = avisos_da_corrida(d, julga_corrida(s, d, pressao_maxima));
  return f;
}

Figuras corrida_silenciosa(const Simulacao& s, std::optional<double> pressao_maxima) {
  GraoPreparado preparado = monta_grao(s.motor.grao, s.numerica.dt);
  if (preparado.motivo) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    return {.p_max = nan, .p_media = nan, .It = nan, .t_queima = nan, .Fd_max = nan,
            .Is_massa = nan, .terminou = false, .preparada = false,
            .avisos = {.duvida = true}};
  }
  Marcha m = inicia_marcha(s, std::move(preparado.g));
  while (avanca(m).tipo != Avanco::Tipo::fim) {
  }
  return figuras_do_desfecho(s, desfecho(m), pressao_maxima);
}

}  // namespace tavrum
