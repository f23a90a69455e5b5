/*
 * Gathers a dispersion study's samples one at a time and sums them up at the end. coleta appends
 * each sample's six figures, in the order valores_figuras gives, to one vector per figure and
 * counts its warnings. resume_dispersao hands each vector to resume_figura and, given a rated
 * pressure, counts the finite peaks above it with a Wilson interval. histograma bins any figure's
 * finite values.
 */
#include "estudos/dispersao.h"

#include <algorithm>
#include <cmath>

namespace tavrum {

namespace {

// Bins of a histogram: Rice's rule, within these bounds.
constexpr int64_t classes_minimas = 5;
constexpr int64_t classes_maximas = 100;
// The width of the single bin of values all alike, relative to them.
constexpr double largura_relativa_unica = 1e-3;

}  // namespace

// The order must match the Figura enum, since resume_dispersao indexes the collected vectors by
// it.
std::array<double, numero_figuras> valores_figuras(const Figuras& f) {
  return {f.p_max, f.p_media, f.It, f.t_queima, f.Fd_max, f.Is_massa};
}

void coleta(ColetaDispersao& c, const ResultadoAmostra& r) {
  const std::array<double, numero_figuras> v = valores_figuras(r.figuras);
  for (std::size_t k = 0; k < numero_figuras; ++k) c.valores[k].push_back(v[k]);
  const AvisosCorrida& a = r.figuras.avisos;
  ContagemAvisos& n = c.avisaram;
  n.algum += r.figuras.avisos.algum() ? 1 : 0;
  n.duvida += a.duvida ? 1 : 0;
  n.erosiva += a.erosiva ? 1 : 0;
  // Bit k of tipos is TipoAviso k, so each kind the sample raised adds one to that kind's count.
  for (std::size_t k = 0; k < numero_tipos_aviso; ++k)
    n.por_tipo[k] += static_cast<int64_t>((a.tipos >> k) & 1U);
  if (!r.figuras.terminou) ++c.nao_terminaram;
}

ResumoDispersao resume_dispersao(const ColetaDispersao& c, const Figuras& nominal,
                                 std::optional<double> pressao_maxima) {
  ResumoDispersao r;
  r.amostras = static_cast<int64_t>(c.valores[0].size());
  r.nominal = nominal;
  for (std::size_t k = 0; k < numero_figuras; ++k) r.figuras[k] = resume_figura(c.valores[k]);
  r.avisaram = c.avisaram;
  r.nao_terminaram = c.nao_terminaram;
  r.pressao_maxima = pressao_maxima;
  if (pressao_maxima) {
    // A sample whose grain could not be prepared has a NaN peak and is left out of both counts, so
    // com_pico may be below amostras.
    for (double p : c.valores[static_cast<std::size_t>(Figura::p_max)]) {
      if (!std::isfinite(p)) continue;
      ++r.com_pico;
      if (p > *pressao_maxima) ++r.acima;
    }
    r.fracao_acima = wilson(r.acima, r.com_pico);
  }
  return r;
}

Histograma histograma(const std::vector<double>& valores) {
  Histograma h;
  bool primeiro = true;
  double menor = 0.0, maior = 0.0;
  int64_t n = 0;
  for (double v : valores) {
    if (!std::isfinite(v)) continue;
    ++n;
    menor = primeiro ? v : std::min(menor, v);
    maior = primeiro ? v : std::max(maior, v);
    primeiro = false;
  }
  if (n == 0) return h;
  // With every finite value equal, one bin is centred on them, 0.1 % of their magnitude wide, or 1
  // wide at zero. For example, all values 2.0e6 give a bin from 1999000 to 2001000.
  if (!(maior > menor)) {
    h.largura = menor != 0.0 ? std::fabs(menor) * largura_relativa_unica : 1.0;
    h.inicio = menor - h.largura / 2.0;
    h.contagens.assign(1, n);
    return h;
  }
  // For n = 1000 finite values this gives 2 * 10 = 20 bins. For n = 10 it gives ceil(4.31) = 5.
  const auto rice = static_cast<int64_t>(std::ceil(2.0 * std::cbrt(static_cast<double>(n))));
  const int64_t classes = std::clamp(rice, classes_minimas, classes_maximas);
  h.inicio = menor;
  h.largura = (maior - menor) / static_cast<double>(classes);
  h.contagens.assign(static_cast<std::size_t>(classes), 0);
  for (double v : valores) {
    if (!std::isfinite(v)) continue;
    auto k = static_cast<int64_t>(std::floor((v - menor) / h.largura));
    k = std::clamp<int64_t>(k, 0, classes - 1);  // the largest value closes the last bin
    ++h.contagens[static_cast<std::size_t>(k)];
  }
  return h;
}

}  // namespace tavrum
