/*
 * Builds the texts of the chamber and nozzle warnings, and of the notes on the case file's model,
 * and returns them for the caller to write. avisos_do_modelo checks a simulation that has been set
 * up against its prepared grain, and each check adds its own text. It covers a core narrow against
 * the throat (with a suggested throat diameter), a burn-rate law from tavrum.toml that replaces
 * the case's a, n and tab_pq, a density far from its preset's typical value, and a nozzle exit
 * that is ignored. The mass-flux check and its text are kept apart so the caller can test on every
 * row and speak only once.
 */
#include "app/avisos_modelo.h"

#include <cmath>

#include "engine/queima_erosiva.h"
#include "io/texto.h"
#include "models/constantes.h"
#include "models/limites.h"
#include "models/predefinidos.h"

namespace tavrum {

namespace {

// Three significant digits, used for ratios and other derived figures: for example 16.6667 prints
// as 16.7.
std::string num(double v) { return formata_numero("%.3g", v); }
// A value read from the case or a preset, with the digits it was given.
std::string num4(double v) { return formata_numero("%.4g", v); }

// Relative distance of the case's density from a preset's typical one beyond
// which it is more likely a slip or a poor cast than the batch's own.
constexpr double desvio_densidade = 0.10;
// Turns the relative density deviation into the percent figure in the text.
constexpr double por_cento = 100.0;

}  // namespace

// The checks are independent, and the warnings come out in the order core, burn-rate law, density,
// nozzle exit; an empty vector means none applied.
std::vector<std::string> avisos_do_modelo(const Simulacao& s, const GeometriaGrao& g) {
  std::vector<std::string> avisos;
  const Bocal& b = s.motor.bocal;
  // The core as it starts, at its aft end; a throat no narrower than the
  // core has had its own warning.
  if (porta_estreita(g, b.At)) {
    const double razao = razao_porta_inicial(g, b.At);
    // The throat diameter at which the core's starting area is exactly razao_porta_minima times
    // the throat's: the throat area is area_porta_inicial over that minimum, turned into a
    // diameter through pi_4. If the minimum were 2 and the core 400 mm², the throat would be 200
    // mm² and the diameter about 16 mm.
    const double Dg_sugerido = std::sqrt(area_porta_inicial(g) / razao_porta_minima / pi_4);
    // Dg_sugerido is in metres and is printed in millimetres. The middle clause depends on whether
    // the erosive-burning model is on.
    avisos.push_back("a area da alma e so " + num(razao) +
                     " vezes a da garganta (menos de " + num(razao_porta_minima) +
                     "): o gas corre rapido na alma e a queima erosiva acelera o propelente perto "
                     "do bocal, " +
                     (erosiva_ligada(s) ? std::string("que o modelo calcula com [erosao] "
                                                      "(Lenoir-Robillard, nao validado contra uma "
                                                      "queima real); confira a pressao no inicio; ")
                                        : std::string("o que o modelo nao ve; a pressao real no "
                                                      "inicio pode passar muito da calculada; ")) +
                     "use Dg de " +
                     num(Dg_sugerido * mm_por_m) + " mm ou menos, ou uma alma mais larga");
  }
  const Propelente& prop = s.motor.propelente;
  // A law set in tavrum.toml wins over the case's a, n and tab_pq. The text names its source: a
  // measured table, or else the named preset.
  if (prop.lei) {
    const std::string origem = prop.lei->forma() == TaxaQueima::Forma::medida
                                   ? std::string("da taxa_queima")
                                   : "do propelente " + prop.predefinido;
    avisos.push_back("a = " + num4(prop.a) + ", n = " + num4(prop.n) + " e tab_pq = " +
                     std::to_string(prop.tab_pq) +
                     " do caso nao sao usados: a lei de queima e a " + origem +
                     " em tavrum.toml");
  }
  // Skipped when the case names no preset or when predefinido gives no entry for that name.
  if (const Predefinido* p = prop.predefinido.empty() ? nullptr : predefinido(prop.predefinido)) {
    // This is a signed relative deviation. For example, 1500 against a typical 1800 gives -0.167,
    // which passes 0.10 and is reported as 16.7 % abaixo; 1650 gives -0.083, and nothing is said.
    const double desvio = (prop.rho_p - p->densidade) / p->densidade;
    if (std::fabs(desvio) > desvio_densidade)
      avisos.push_back("rho_p = " + num4(prop.rho_p) + " kg/m3 do caso fica " +
                       num(std::fabs(desvio) * por_cento) + " % " +
                       (desvio > 0.0 ? "acima" : "abaixo") + " da densidade tipica do " + p->nome +
                       " moldado, " + num4(p->densidade) +
                       " kg/m3: a massa e o impulso seguem rho_p; confira a densidade do seu grao "
                       "(massa pesada sobre o volume medido)");
  }
  const double Ds = b.diametro_saida;
  // Ds and Dg are both in metres, which is why the text asks the user to check diameter_saida in
  // metres.
  if (saida_ignorada(Ds, b.Dg))
    avisos.push_back("diametro_saida = " + num(Ds) + " m em tavrum.toml nao e maior que Dg = " +
                     num(b.Dg) +
                     " m: a saida do bocal foi ignorada e o jato expande ate pa, o que da mais empuxo "
                     "que um bocal so convergente (saida igual a garganta); confira o "
                     "diametro_saida (em metros)");
  return avisos;
}

namespace {

// Shared by the note and both tool warnings, so each gives the same way to choose the two-phase
// model.
constexpr const char* como_bifasico =
    "[modelo] escoamento = \"bifasico\" em tavrum.toml, na pasta do motor";

}  // namespace

std::string nota_modelo_do_caso() {
  return std::string(
             "o modelo do arquivo do caso da cerca de metade da pressao de um motor real: nao "
             "dimensione involucro nem bocal por ele; o modelo bifasico, o de projeto, se escolhe "
             "com ") +
         como_bifasico;
}

// alvo true gives the --alvo text; false gives the --dispersao text.
std::string aviso_ferramenta_no_modelo_do_caso(bool alvo) {
  if (alvo)
    return std::string(
               "--alvo no modelo do arquivo do caso: o Dg achado da a pressao pedida neste "
               "modelo, cujas pressoes sao cerca de metade das de um motor real, e com ele um "
               "motor real passa muito do alvo; para projetar, use ") +
           como_bifasico;
  return std::string(
             "--dispersao no modelo do arquivo do caso: as pressoes das amostras sao cerca de "
             "metade das de um motor real, e as que passam da pressao maxima do involucro saem "
             "poucas demais; para projetar, use ") +
         como_bifasico;
}

// The comparison is strict: a peak exactly at fluxo_erosivo does not trip it. Because fluxo_max
// only holds the largest value so far, this stays true once passed, so the caller must keep its
// own once-only flag.
bool fluxo_erosivo_passou(const TotaisCorrida& t) { return t.fluxo_max > fluxo_erosivo; }

// Reports the peak flux and its time from the totals. erosiva only chooses whether the text says
// the model computes erosive burning or cannot see it.
std::string aviso_fluxo(const TotaisCorrida& t, bool erosiva) {
  return "o fluxo de massa na saida da alma passou de " + num(fluxo_erosivo) +
         " kg/(m2 s) (" + num(t.fluxo_max) + " em t = " + num(t.t_fluxo_max) +
         (erosiva ? std::string(" s): a queima erosiva acelera o propelente perto do bocal; o "
                                "modelo a calcula com [erosao] (Lenoir-Robillard), que nao foi "
                                "validado contra uma queima real; ")
                  : std::string(" s): a queima erosiva acelera o propelente perto do bocal, o "
                                "que o modelo nao ve; ")) +
         "alargue a alma ou reduza a area de queima";
}

}  // namespace tavrum
