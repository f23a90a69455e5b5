#include "app/avisos_modelo.h"

#include <cmath>

#include "io/texto.h"
#include "models/constantes.h"
#include "models/limites.h"
#include "models/predefinidos.h"

namespace tavrum {

namespace {

std::string num(double v) { return formata_numero("%.3g", v); }
// A value read from the case or a preset, with the digits it was given.
std::string num4(double v) { return formata_numero("%.4g", v); }

constexpr double mm_por_m = 1000.0;
// Share of the burning rows above which a separated flow is the nozzle's
// fault rather than the low pressure of the first rows, when the motor lights.
constexpr double parcela_descolada = 0.01;
// Relative distance of the case's density from a preset's typical one beyond
// which it is more likely a slip or a poor cast than the batch's own.
constexpr double desvio_densidade = 0.10;
constexpr double por_cento = 100.0;

}  // namespace

std::vector<std::string> avisos_do_modelo(const Caso& caso, const GeometriaGrao& g) {
  std::vector<std::string> avisos;
  // The core as it starts, at its aft end; a throat no narrower than the
  // core has had its own warning.
  if (porta_estreita(g)) {
    const double razao = razao_porta_inicial(g);
    const double Dg_sugerido = std::sqrt(area_porta(g, 0.0) / razao_porta_minima / pi_4);
    avisos.push_back("a area da alma e so " + num(razao) +
                     " vezes a da garganta (menos de " + num(razao_porta_minima) +
                     "): o gas corre rapido na alma e a queima erosiva acelera o propelente perto "
                     "do bocal, o que o modelo nao ve; a pressao real no inicio pode passar "
                     "muito da calculada; use Dg de " +
                     num(Dg_sugerido * mm_por_m) + " mm ou menos, ou uma alma mais larga");
  }
  const Modelo& m = caso.modelo;
  if (m.lei) {
    const std::string origem = m.lei->forma() == TaxaQueima::Forma::medida
                                   ? std::string("da taxa_queima")
                                   : "do propelente " + m.predefinido;
    avisos.push_back("a = " + num4(caso.a) + ", n = " + num4(caso.n) + " e tab_pq = " +
                     std::to_string(caso.tab_pq) +
                     " do caso nao sao usados: a lei de queima e a " + origem +
                     " em tavrum.toml");
  }
  if (const Predefinido* p = m.predefinido.empty() ? nullptr : predefinido(m.predefinido)) {
    const double desvio = (caso.rho_p - p->densidade) / p->densidade;
    if (std::fabs(desvio) > desvio_densidade)
      avisos.push_back("rho_p = " + num4(caso.rho_p) + " kg/m3 do caso fica " +
                       num(std::fabs(desvio) * por_cento) + " % " +
                       (desvio > 0.0 ? "acima" : "abaixo") + " da densidade tipica do " + p->nome +
                       " moldado, " + num4(p->densidade) +
                       " kg/m3: a massa e o impulso seguem rho_p; confira a densidade do seu grao "
                       "(massa pesada sobre o volume medido)");
  }
  const double Ds = caso.modelo.diametro_saida;
  if (saida_ignorada(Ds, caso.Dg))
    avisos.push_back("diametro_saida = " + num(Ds) + " m em tavrum.toml nao e maior que Dg = " +
                     num(caso.Dg) +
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

std::vector<std::string> avisos_da_camara(const TotaisCorrida& t,
                                          std::optional<double> pressao_maxima) {
  std::vector<std::string> avisos;
  const double limite = pressao_maxima.value_or(pressao_maxima_padrao);
  if (pressao_passou(t.p_max, pressao_maxima))
    avisos.push_back(
        "a pressao maxima, " + num(t.p_max / pascal_por_bar) + " bar, passa de " +
        num(limite / pascal_por_bar) + " bar" +
        (pressao_maxima ? std::string(", a pressao_maxima do involucro em tavrum.toml")
                        : std::string(", mais do que aguenta o involucro de um motor pequeno "
                                      "(de a pressao do seu em [involucro] pressao_maxima)")) +
        ": confira o motor antes de queima-lo; uma garganta maior (Dg) ou menos area de queima "
        "baixa a pressao");
  if (t.linhas_separadas > 0)
    avisos.push_back("o escoamento descolou dentro do bocal em " +
                     std::to_string(t.linhas_separadas) +
                     (t.linhas_separadas == 1 ? " linha" : " linhas") + ", " +
                     std::to_string(t.separadas_queima) +
                     " delas na queima (pressao de saida abaixo de 0.4 pa): nelas o empuxo e o da "
                     "expansao ate pa, sem o termo de pressao" +
                     (static_cast<double>(t.separadas_queima) >
                              parcela_descolada * static_cast<double>(t.linhas_queima)
                          ? std::string("; um diametro_saida menor evita o descolamento")
                          : std::string("; so com a pressao baixa, ao acender ou na "
                                        "despressurizacao, o que e de esperar")));
  return avisos;
}

}  // namespace tavrum
