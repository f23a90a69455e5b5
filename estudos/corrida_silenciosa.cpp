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
//   - rows whose nozzle flow separated in the burn, beyond the low pressure
//     of its first rows (a nozzle that separates only as the motor lights
//     and in the tail-off does what every nozzle does);
//   - a nozzle exit no larger than the throat, which was ignored;
// and, by kind only, a tail-off slower than the tolerance follows, erosive
// rates that did not settle and a law extrapolated above its measurements.
AvisosCorrida avisos_da_corrida(const Desfecho& d, const std::vector<Aviso>& a) {
  const auto tem = [&a](TipoAviso tipo) { return tem_aviso(a, tipo); };
  const TotaisCorrida& t = d.totais;
  const bool sem_despressurizacao =
      tem(TipoAviso::sem_despressurizacao) && !(t.Fd_ultimo <= empuxo_final);
  const bool descolou =
      tem(TipoAviso::descolamento) && descolou_na_queima(t.separadas_queima, t.linhas_queima);
  uint32_t tipos = 0;
  for (const Aviso& aviso : a) {
    if (aviso.tipo == TipoAviso::sem_despressurizacao && !sem_despressurizacao) continue;
    if (aviso.tipo == TipoAviso::descolamento && !descolou) continue;
    tipos |= uint32_t{1} << static_cast<uint32_t>(aviso.tipo);
  }
  const bool cortada = tem(TipoAviso::sem_passos) || tem(TipoAviso::queima_no_limite) ||
                       tem(TipoAviso::despressurizacao_cortada) || sem_despressurizacao;
  return {.duvida = cortada || tem(TipoAviso::solver_esgotado) ||
                    tem(TipoAviso::pressao_sem_numero) || tem(TipoAviso::Kn_negativo) ||
                    tem(TipoAviso::mais_gas) || tem(TipoAviso::queima_curta) ||
                    tem(TipoAviso::figura_sem_numero),
          .erosiva = tem(TipoAviso::porta_estreita) || tem(TipoAviso::fluxo_erosivo),
          .pressao = tem(TipoAviso::pressao_maxima),
          .descolou = descolou,
          .saida_ignorada = tem(TipoAviso::saida_ignorada),
          .tipos = tipos};
}

}  // namespace

Figuras figuras_do_desfecho(const Simulacao& s, const Desfecho& d,
                            std::optional<double> pressao_maxima) {
  const TotaisCorrida& t = d.totais;
  // The two-phase solver gives a solve stopped at a trial that was not a
  // number the whole count of trials: its rows are out of trials already.
  const int32_t sem_numero = s.motor.escoamento == Escoamento::gas ? t.sem_numero : 0;
  Figuras f{.p_max = t.p_max,
            .p_media = d.p_media,
            .It = t.It,
            .t_queima = t.t_fim,
            .Fd_max = t.Fd_max,
            .Is_massa = d.Is_massa,
            .terminou = d.terminou,
            .preparada = true,
            .avisos = {},
            .nao_resolvidos = int64_t{t.esgotados_queima} + t.esgotados_desp + sem_numero};
  f.avisos = avisos_da_corrida(d, julga_corrida(s, d, pressao_maxima));
  return f;
}

Figuras corrida_silenciosa(const Simulacao& s, std::optional<double> pressao_maxima) {
  GraoPreparado preparado = monta_grao(s.motor.grao, s.numerica.dt);
  if (preparado.motivo) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    return {.p_max = nan, .p_media = nan, .It = nan, .t_queima = nan, .Fd_max = nan,
            .Is_massa = nan, .terminou = false, .preparada = false,
            .avisos = {.duvida = true,
                       .tipos = uint32_t{1} << static_cast<uint32_t>(TipoAviso::figura_sem_numero)},
            .nao_resolvidos = 0};
  }
  Marcha m = inicia_marcha(s, std::move(preparado.g));
  while (avanca(m).tipo != Avanco::Tipo::fim) {
  }
  return figuras_do_desfecho(s, desfecho(m), pressao_maxima);
}

}  // namespace tavrum
