#include "app/avisos_modelo.h"

#include <cmath>

#include "io/texto.h"
#include "models/constantes.h"
#include "models/limites.h"

namespace tavrum {

namespace {

std::string num(double v) { return formata_numero("%.3g", v); }


}  // namespace

std::vector<std::string> avisos_do_modelo(const Simulacao& s, const GeometriaGrao& g) {
  std::vector<std::string> avisos;
  const Bocal& b = s.motor.bocal;
  // The core as it starts, at its aft end; a throat no narrower than the
  // core has had its own warning.
  if (porta_estreita(g, b.At)) {
    const double razao = razao_porta_inicial(g, b.At);
    const double Dg_sugerido = std::sqrt(area_porta_inicial(g) / razao_porta_minima / pi_4);
    avisos.push_back("a area da alma e so " + num(razao) +
                     " vezes a da garganta (menos de " + num(razao_porta_minima) +
                     "): o gas corre rapido na alma e a queima erosiva acelera o propelente perto "
                     "do bocal, o que o modelo nao ve; a pressao real no inicio pode passar "
                     "muito da calculada; use Dg de " +
                     num(Dg_sugerido * mm_por_m) + " mm ou menos, ou uma alma mais larga");
  }
  const double Ds = b.diametro_saida;
  if (saida_ignorada(Ds, b.Dg))
    avisos.push_back("diametro_saida = " + num(Ds) + " m em tavrum.toml nao e maior que Dg = " +
                     num(b.Dg) +
                     " m: a saida do bocal foi ignorada e o jato expande ate pa, o que da mais empuxo "
                     "que um bocal so convergente (saida igual a garganta); confira o "
                     "diametro_saida (em metros)");
  return avisos;
}

bool fluxo_erosivo_passou(const TotaisCorrida& t) { return t.fluxo_max > fluxo_erosivo; }

std::string aviso_fluxo(const TotaisCorrida& t) {
  return "o fluxo de massa na saida da alma passou de " + num(fluxo_erosivo) +
         " kg/(m2 s) (" + num(t.fluxo_max) + " em t = " + num(t.t_fluxo_max) +
         " s): a queima erosiva acelera o propelente perto do bocal, o que o modelo nao ve; "
         "alargue a alma ou reduza a area de queima";
}

}  // namespace tavrum
