#include "app/avisos.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <optional>

#include "engine/passo_despressurizacao.h"
#include "engine/queima_erosiva.h"
#include "estudos/julgamento.h"
#include "io/caminhos.h"
#include "io/texto.h"
#include "input/tabela.h"
#include "models/constantes.h"
#include "models/formas/tipos.h"
#include "models/limites.h"
#include "reports/animacao.h"
#include "reports/serie.h"

namespace tavrum {

namespace {

// Units the warnings write figures in.
constexpr double pascal_por_MPa = 1e6;
constexpr double por_cento = 100.0;

// Dimensions of a small motor: a grain longer or a diameter wider than this
// was most likely written in millimetres (m).
constexpr double comprimento_maximo = 1.0;
constexpr double diametro_maximo = 0.5;

// Densities of solid propellants run from about 1000 kg/m3 (loose black
// powder) to about 2000 kg/m3 (metal-loaded composites); KNSu is near 1800.
// Outside these bounds, with a margin, the value is a slip: g/cm3 (1.8) most
// often (kg/m3).
constexpr double densidade_minima = 800.0;
constexpr double densidade_maxima = 2500.0;
constexpr double kg_m3_por_g_cm3 = 1000.0;

// A burn-rate law is judged by the rate it gives at a chamber pressure
// typical of small motors, since `a` alone means nothing without `n`. Real
// propellants burn at about 1 to 100 mm/s there; beyond these wider bounds
// the law is a slip of units or a typo (Pa, m/s).
constexpr double p_referencia = 3e6;
constexpr double taxa_minima = 0.3e-3;
constexpr double taxa_maxima = 0.3;
// The band a converted coefficient must fall in to be offered (m/s).
constexpr double taxa_real_minima = 1e-3;
constexpr double taxa_real_maxima = 0.1;

// Published coefficients come in other units; a in m/s/Pa^n is
// a_u * (metres per length unit) / (pascals per pressure unit)^n.
struct Unidade {
  const char* nome;
  const char* metros_texto;  // the factors as the warning writes them
  const char* pascais_texto;
  double metros;
  double pascais;
};
constexpr Unidade unidades[] = {
    {"mm/s/MPa^n", "1e-3", "1e6", 1e-3, 1e6},
    {"m/s/MPa^n", "1", "1e6", 1.0, 1e6},
    {"pol/s/psi^n", "0.0254", "6894.757", 0.0254, 6894.757},
};

// An ambient pressure below this (Pa) is a slip of units (kPa, bar, psi):
// even a test at 30 km altitude sees more. Above the upper bound no motor
// fires in open air.
constexpr double pa_minima = 1e3;
constexpr double pa_maxima = 2e5;

// No casing measures less than this (mm): such a size was written in metres.
constexpr double medida_em_metros = 1.0;
// An empty casing heavier than this (kg) is not that of a small motor: its
// mass was most likely written in grams.
constexpr double massa_vazia_maxima = 50.0;

// A burn followed in fewer steps than passos_minimos is too coarse to trust;
// a suggested time step aims at about passos_sugeridos steps in the burn. A few
// hundred are not enough: with them the chamber fills in so few steps that
// the first solves can fail (the bundled motor loses 28 % of its
// impulse at 394 steps), while at two thousand the impulse is within 0.1 %
// of a run ten times finer.
constexpr double passos_sugeridos = 2000.0;
// A type-5 grain stops burning when its area falls below tol: a tol above
// this share of its starting area stops it early.
constexpr double parcela_area_tol = 0.1;
// A burn of fewer steps than this whose solves fail most often takes too
// large a time step: the pressure moves so far in one step that the secant
// overshoots, and a smaller relax only hides it (the impulse then swings
// either way). A quarter of the step is offered first.
constexpr int32_t passos_queima_grossa = 2000;
constexpr double fracao_dt_sugerida = 4.0;
// A relaxation factor that gets the solver through most of the steps where a
// larger one overshoots to a pressure below zero.
constexpr double relax_estavel = 0.1;
// A chamber whose free volume at the start is below that of a core of this
// share of the grain's diameter starts so nearly empty that the solver can
// fail in the first steps; a core of this size gives it room.
constexpr double fracao_alma_minima = 0.25;
// A tail-off step whose pressure falls by less than this many times tol is
// not followed: the solver stops a few times tol from the pressure it seeks
// ((1/relax - 1) tol, three times tol with relax 0.25), always on the side of
// its first trial, the previous pressure plus ho, so the error builds up from
// step to step and the chamber empties too slowly. A suggested tol leaves a
// hundred of itself in the smallest fall.
constexpr double tol_por_queda = 0.01;
// A suggested value is this many times finer than the one that failed.
constexpr double fator_sugerido = 10.0;
// A suggested step limit leaves this margin over the estimated burn, for the
// rest of the burn's estimate and the tail-off.
constexpr double margem_passos = 1.5;

// The values the bundled example motor runs with, offered as a start.
constexpr const char* itmax_exemplo = "300";
constexpr double relax_exemplo = 0.25;
constexpr const char* ho_exemplo = "1000";
constexpr double tol_exemplo = 1.0;  // Pa

// Three significant figures.
std::string fig3(double v) { return formata_numero("%.3g", v); }

std::string num(double v) {
  char s[32];
  (void)std::snprintf(s, sizeof s, "%g", v);
  return s;
}

// A figure of the run, to the digits worth reading.
std::string fig(double v) {
  char s[32];
  const double m = std::fabs(v);
  (void)std::snprintf(s, sizeof s, m >= 100.0 && m < 1e12 ? "%.0f" : "%.3g", v);
  return s;
}

// Four significant figures, in the exponent form a case file takes.
std::string num4(double v) {
  char s[32];
  (void)std::snprintf(s, sizeof s, "%.3e", v);
  return s;
}

// "1 passo", "2 passos".
std::string passos_texto(int32_t n) { return std::to_string(n) + (n == 1 ? " passo" : " passos"); }

std::string taxa(double r) {
  return std::fabs(r) >= 1.0 ? fig(r) + " m/s" : fig(r * mm_por_m) + " mm/s";
}

// The value rounded down to 1, 2 or 5 times a power of ten: a time step
// that is easy to write.
double arredonda_para_baixo(double v) {
  const double potencia = std::pow(10.0, std::floor(std::log10(v)));
  const double m = v / potencia;
  return (m >= 5.0 ? 5.0 : m >= 2.0 ? 2.0 : 1.0) * potencia;
}

// The step count rounded up to two significant figures, at most the largest
// step limit.
std::string arredonda_passos(double v) {
  const double potencia = std::pow(10.0, std::floor(std::log10(v)) - 1.0);
  const double limite = static_cast<double>(std::numeric_limits<int32_t>::max());
  char s[32];
  (void)std::snprintf(s, sizeof s, "%.0f", std::fmin(std::ceil(v / potencia) * potencia, limite));
  return s;
}

// The codes that name a propellant.
constexpr int32_t prop_ultimo = 3;  // 0 to 3: the propellants with gas property fits

void codigos(const Caso& caso, const GeometriaGrao& g, std::vector<std::string>& avisos) {
  if (!nome_grao(g))
    avisos.push_back("grao = " + std::to_string(caso.grao) +
                     " nao e um tipo de grao (1 a 9): a area de queima e o volume ficam os "
                     "iniciais e a queima so termina com x > L; corrija grao");
  // A propellant given by its constants in the settings file leaves prop
  // unused.
  if (!caso.modelo.propelente && (caso.prop < 0 || caso.prop > prop_ultimo))
    avisos.push_back("prop = " + std::to_string(caso.prop) +
                     " nao e um propelente (0 a 3): as propriedades do gas valem 0 e os "
                     "resultados nao sao numeros (NaN); corrija prop");
}

// A title that names the files hidden ones: empty, or beginning with a
// point, so that a plain listing of output/ shows neither the time series
// nor the thrust-curve file.
void titulo(const Caso& caso, std::vector<std::string>& avisos) {
  const std::string nome = titulo_no_caminho(titulo_aparado(caso));
  if (!nome.empty() && nome.front() != '.') return;
  const std::string arquivo = "output/" + ascii_visivel(nome);
  avisos.push_back(
      (nome.empty() ? std::string("o titulo esta vazio") : "o titulo comeca com ponto") +
      ": a serie temporal e a curva de empuxo se chamam " + arquivo + ".txt e " + arquivo +
      ".eng, arquivos ocultos que ls so mostra com -a; de ao caso um titulo que "
      "comece com letra ou numero (entre apostrofos se tiver brancos)");
}

// One dimension: not positive where it must be, or too large for a small
// motor (most often millimetres).
void medida(const std::string& onde, const char* campo_nome, double valor, const char* nome,
            double maximo, bool positivo, const std::string& porque,
            std::vector<std::string>& avisos) {
  const std::string campo = onde + campo_nome + " = " + num(valor) + " m";
  if (positivo && !(valor > 0.0)) {
    avisos.push_back(campo + " nao e positivo: " + nome + " deve ser maior que 0, em metros" +
                     porque);
  } else if (valor > maximo) {
    avisos.push_back(campo + " passa de " + num(maximo) + " m, grande demais para " + nome +
                     ": as dimensoes sao em metros" +
                     (std::isfinite(valor) ? std::string("; se esta em milimetros, ") +
                                                 campo_nome + " = " + num(valor / mm_por_m)
                                           : ""));
  }
}

// The dimensions of one grain, or of one segment of a stack (`onde` then
// names it).
void dimensoes_grao(const Caso& caso, const std::string& onde, const DescricaoSegmento& s, bool alma,
                    std::vector<std::string>& avisos) {
  medida(onde, "De", s.De, "o diametro externo do grao", diametro_maximo, true, "", avisos);
  medida(onde, "Di", s.Di, "o diametro da alma", diametro_maximo, alma,
         " (o grao tipo " + std::to_string(caso.grao) + " tem alma)", avisos);
  medida(onde, "L", s.L, "o comprimento do grao", comprimento_maximo, true, "", avisos);
  if (alma && s.Di > 0.0 && s.Di >= s.De && s.De > 0.0)
    avisos.push_back(onde + "Di = " + num(s.Di) + " m nao e menor que De = " + num(s.De) +
                     " m: a alma deve ser mais estreita que o grao; confira Di e De");
}

// The throat against the core the gas leaves by.
void garganta_na_alma(const Caso& caso, const std::string& onde, const DescricaoSegmento& s, bool alma,
                      std::vector<std::string>& avisos) {
  if (alma && s.Di > 0.0 && caso.Dg >= s.Di)
    avisos.push_back("Dg = " + num(caso.Dg) + " m nao e menor que " + onde + "Di = " + num(s.Di) +
                     " m: com a garganta tao larga quanto a alma o escoamento se estrangula "
                     "na alma, o que o modelo nao ve; use Dg menor que Di");
}

// The throat against the port of a segment of another shape than bates:
// the circle of the port's area at ignition.
void porta_na_garganta(const Caso& caso, const std::string& onde, const Forma& forma,
                       std::vector<std::string>& avisos) {
  const double D = forma.garganta_maxima();
  if (D > 0.0 && caso.Dg >= D)
    avisos.push_back("Dg = " + num(caso.Dg) + " m nao e menor que o diametro equivalente da porta do " +
                     (onde.empty() ? std::string("segmento") : onde.substr(0, onde.size() - 2)) +
                     " (" + forma.nome() + ", " + num(D) +
                     " m, o de um circulo da area da porta): com a garganta tao larga quanto a "
                     "porta o escoamento se estrangula na porta, o que o modelo nao ve; use Dg "
                     "menor");
}

void dimensoes(const Caso& caso, const Simulacao& sim, const GeometriaGrao& g,
               std::vector<std::string>& avisos) {
  medida("", "Dg", caso.Dg, "o diametro da garganta", diametro_maximo, true, "", avisos);
  const bool alma = tem_alma(g);
  // A stack's segments, once for a run of equal ones. All the gas of the
  // stack leaves through the aft segment's core: that one is measured
  // against the throat.
  const std::vector<DescricaoSegmento> segmentos =
      g.pilha ? segmentos_da_pilha(sim.motor.grao)
              : std::vector<DescricaoSegmento>{segmento_do_caso(caso.De, caso.Di, caso.L, 0)};
  for (std::size_t i = 0; i < segmentos.size(); ++i) {
    const DescricaoSegmento& s = segmentos[i];
    const bool repetido = i > 0 && s.De == segmentos[i - 1].De && s.Di == segmentos[i - 1].Di &&
                          s.L == segmentos[i - 1].L;
    const std::string onde =
        segmentos.size() > 1 ? "segmento " + std::to_string(i + 1) + ": " : std::string();
    // Another shape's core is its port, which its own checks have judged.
    const bool alma_redonda = alma && s.forma == "bates";
    if (!repetido) dimensoes_grao(caso, onde, s, alma_redonda, avisos);
    if (i + 1 != segmentos.size()) continue;
    if (alma_redonda) {
      garganta_na_alma(caso, onde, s, alma, avisos);
    } else if (g.pilha && i < g.segmentos.size()) {
      porta_na_garganta(caso, onde, *g.segmentos[i].forma, avisos);
    }
  }
}

void densidade(const Caso& caso, std::vector<std::string>& avisos) {
  const double rho = caso.rho_p;
  if (rho >= densidade_minima && rho <= densidade_maxima) return;
  std::string texto = "rho_p = " + num(rho) + " kg/m3 fora de " + num(densidade_minima) + " a " +
                      num(densidade_maxima) +
                      " kg/m3, a faixa dos propelentes solidos (polvora solta perto de 1000, "
                      "KNSu perto de 1800): ";
  if (rho >= densidade_minima / kg_m3_por_g_cm3 && rho <= densidade_maxima / kg_m3_por_g_cm3) {
    texto += "se esta em g/cm3, rho_p = " + num(rho * kg_m3_por_g_cm3);
  } else {
    texto += "confira rho_p, em kg/m3";
  }
  avisos.push_back(texto);
}

// What is wrong with the law r = a p^n, or nothing.
std::string julga_lei(const LeiQueima& lei) {
  const double a = lei.a, n = lei.n;
  if (!std::isfinite(a) || !std::isfinite(n)) return "a lei nao e um numero; confira a e n";
  std::string texto;
  const double r = a * std::pow(p_referencia, n);
  const std::string da =
      "da r = " + taxa(r) + " a " + num(p_referencia / pascal_por_MPa) + " MPa, ";
  if (!(r >= taxa_minima)) {
    texto = da + "lento demais para um propelente real (1 a 100 mm/s): confira a, em m/s/Pa^n, e n";
  } else if (r > taxa_maxima) {
    texto = da + "rapido demais para um propelente real (1 a 100 mm/s); a e em m/s/Pa^n";
    // The first reading is always given: coefficients are published in
    // mm/s/MPa^n most often. The others only when they give a real rate.
    bool primeira = true;
    for (const Unidade& u : unidades) {
      const double a_si = a * u.metros / std::pow(u.pascais, n);
      const double r_si = a_si * std::pow(p_referencia, n);
      if (!primeira && !(r_si >= taxa_real_minima && r_si <= taxa_real_maxima)) continue;
      primeira = false;
      texto += std::string("; se a esta em ") + u.nome + ", a = " + num(a) +
               (u.metros == 1.0 ? "" : std::string(" * ") + u.metros_texto) + " / " +
               u.pascais_texto + "^" + num(n) + " = " + num4(a_si);
    }
  }
  if (n >= 1.0) {
    if (!texto.empty()) texto += "; e ";
    texto +=
        "n = " + num(n) +
        " e 1 ou mais: a queima e instavel, a pressao dispara; propelentes reais tem n abaixo de 1";
  }
  return texto;
}

void lei_de_queima(const Caso& caso, const TabelaQueima* tabela, std::vector<std::string>& avisos) {
  if (!tabela) {
    const std::string problema = julga_lei({.a = caso.a, .n = caso.n});
    if (!problema.empty())
      avisos.push_back("a = " + num(caso.a) + " com n = " + num(caso.n) + ": " + problema);
    return;
  }
  // A table's rows: one warning, naming the first bad row and how many
  // there are.
  std::size_t ruins = 0;
  std::string primeira;
  for (std::size_t j = 0; j < tabela->N; ++j) {
    const std::string problema = julga_lei({.a = tabela->a_tab[j], .n = tabela->n_tab[j]});
    if (problema.empty()) continue;
    if (ruins++ == 0)
      primeira = std::string(arquivo_tabela) + ", linha de dados " + std::to_string(j + 1) +
                 " (p = " + num(tabela->p_tab[j]) + " Pa, n = " + num(tabela->n_tab[j]) +
                 ", a = " + num(tabela->a_tab[j]) + "): " + problema;
  }
  if (ruins > 1) primeira += " (" + std::to_string(ruins) + " linhas assim)";
  if (ruins > 0) avisos.push_back(primeira);
  // The lookup takes the first row whose pressure is at or above the
  // chamber's: a row after one of higher pressure can only serve pressures
  // that row has already taken.
  for (std::size_t j = 1; j < tabela->N; ++j) {
    if (tabela->p_tab[j] > tabela->p_tab[j - 1]) continue;
    avisos.push_back(std::string(arquivo_tabela) + ", linha de dados " + std::to_string(j + 1) +
                     ": p = " + num(tabela->p_tab[j]) +
                     " Pa nao passa da linha anterior, p = " + num(tabela->p_tab[j - 1]) +
                     " Pa: a consulta usa a primeira linha com pressao igual ou maior que a da "
                     "camara, e uma linha assim so serve pressoes que a anterior ja tomou; ponha "
                     "as linhas em pressao crescente");
    break;
  }
}

// A fraction that should lie in (0, 1]: the nozzle's discharge coefficient,
// the flame temperature's efficiency. A value up to 100 is read as percent.
void fracao(const char* campo, double v, const char* nome, std::vector<std::string>& avisos) {
  if (v > 0.0 && v <= 1.0) return;
  std::string texto =
      std::string(campo) + " = " + num(v) + " fora de 0 a 1: " + nome + " e uma fracao";
  if (v > 1.0 && v <= por_cento)
    texto += "; " + num(v) + " % e " + campo + " = " + num(v / por_cento);
  avisos.push_back(texto);
}

void passo_e_solver(const Caso& caso, const GeometriaGrao& g, std::vector<std::string>& avisos) {
  // The two-phase model's solver brackets its root: relax and ho are not
  // used.
  const bool gas = caso.modelo.escoamento == Escoamento::gas;
  if (!(caso.dt > 0.0) || !std::isfinite(caso.dt))
    avisos.push_back("dt = " + num(caso.dt) +
                     " s: o passo de tempo deve ser positivo; use cerca de 1/2000 do tempo de "
                     "queima (o exemplo knsu usa 5e-4 s)");
  if (caso.npassos < 1)
    avisos.push_back("npassos = " + std::to_string(caso.npassos) +
                     ": nenhum passo e calculado; use npassos bem maior que o tempo de queima "
                     "dividido por dt");
  // A type-5 grain ends when its area falls below tol, read there in m2.
  const double Re = caso.De * 0.5;
  const double Ab_inicial = dois_pi * Re * (caso.L + Re);
  if (tol_como_area(g) && caso.tol > parcela_area_tol * Ab_inicial)
    avisos.push_back("tol = " + num(caso.tol) +
                     ": o grao tipo 5 para de queimar quando sua area cai abaixo de tol, lido "
                     "em m2; tol passa de " +
                     fig(parcela_area_tol * por_cento) + " % da area inicial (" + fig(Ab_inicial) +
                     " m2) e a queima para cedo; use tol de cerca de " +
                     num(arredonda_para_baixo(parcela_area_tol / fator_sugerido * Ab_inicial)) +
                     " (tambem a tolerancia do solver, em Pa)");
  // The two-phase solver also stops on a bracket a few ulps wide, so only a
  // tolerance that is no number keeps it from converging.
  if (gas ? !(caso.tol > 0.0) : std::isnan(caso.tol))
    avisos.push_back("tol = " + num(caso.tol) +
                     " Pa nao e positivo: o solver nunca converge e cada passo volta a pressao "
                     "ambiente; use tol de cerca de 1 Pa");
  // A step that never converges spends every trial: past a million, a run
  // of such steps takes hours to say so.
  constexpr int32_t itmax_grande = 1000000;
  if (caso.itmax > itmax_grande)
    avisos.push_back("itmax = " + std::to_string(caso.itmax) + " passa de " +
                     std::to_string(itmax_grande) +
                     ": cada passo que nao converge gasta todos esses chutes, e a corrida pode "
                     "levar horas; o solver converge em poucas dezenas, use itmax = " +
                     itmax_exemplo);
  if (caso.itmax < 1) {
    avisos.push_back("itmax = " + std::to_string(caso.itmax) +
                     ": o solver nao faz nenhum chute e a pressao nao e resolvida; use itmax = " +
                     itmax_exemplo);
  } else if (gas && caso.tol > 0.0 && !(std::fabs(caso.ho) >= caso.tol)) {
    avisos.push_back("ho = " + num(caso.ho) + " Pa nao passa de tol = " + num(caso.tol) +
                     " Pa: o solver para no primeiro chute, a pressao anterior mais ho, sem "
                     "resolver a pressao; use ho = " +
                     ho_exemplo + " Pa e tol de cerca de 1 Pa");
  }
  if (gas && !(caso.relax > 0.0))
    avisos.push_back(
        "relax = " + num(caso.relax) +
        " nao e positivo: o solver nao resolve a pressao; use relax = " + num(relax_exemplo));
  fracao("Cd", caso.Cd, "o coeficiente de descarga", avisos);
  fracao("Et", caso.Et, "a eficiencia da temperatura de chama", avisos);
  if (!(caso.pa >= pa_minima && caso.pa <= pa_maxima))
    avisos.push_back("pa = " + num(caso.pa) + " Pa fora de " + num(pa_minima) + " a " +
                     num(pa_maxima) +
                     " Pa: a pressao ambiente e absoluta, em Pa (101325 ao nivel do mar)");
}

// The frame files an activation-front grain may leave in temp/: one every
// freq steps, at most as many as the step limit allows and no more than
// 99999 (later frames take the name of the last). Beyond 1 GiB they are
// most likely a freq of 1 on a grain of very many cells.
constexpr uint64_t bytes_quadros_maximos = uint64_t{1} << 30;
constexpr int64_t quadros_com_nome = 99999;
constexpr double bytes_por_MiB = 1024.0 * 1024.0;
constexpr double bytes_por_GiB = bytes_por_MiB * 1024.0;

void quadros(const Caso& caso, const GeometriaGrao& g, std::vector<std::string>& avisos) {
  const FrenteCelulas* c = celulas(g);
  if (!c || caso.freq <= 0 || caso.npassos < 1) return;
  const uint64_t quadro = bytes_do_quadro(g);
  const int64_t n = std::min<int64_t>(caso.npassos / caso.freq, quadros_com_nome);
  const uint64_t total = static_cast<uint64_t>(n) * quadro;
  if (total <= bytes_quadros_maximos) return;
  // Just past the limit the figure rounds to 1: it is more than that.
  const std::string GiB = fig(static_cast<double>(total) / bytes_por_GiB);
  std::string texto = "os quadros da animacao podem ocupar " + (GiB == "1" ? "mais de 1" : GiB) +
                      " GiB em temp/: ate " +
                      std::to_string(n) + " quadros (npassos/freq, no maximo " +
                      std::to_string(quadros_com_nome) + ") de " +
                      fig(static_cast<double>(quadro) / bytes_por_MiB) + " MiB cada (" +
                      std::to_string(int64_t{c->N} + 1) + " linhas); ";
  const uint64_t cabem = bytes_quadros_maximos / quadro;
  if (cabem == 0) {
    texto +=
        "um so quadro passa de 1 GiB: use freq = 0 (sem animacao) ou menos celulas "
        "(dt ou tx_ativ maior)";
  } else {
    texto += "use freq = " + std::to_string(static_cast<uint64_t>(caso.npassos) / (cabem + 1) + 1) +
             " ou maior (agora " + std::to_string(caso.freq) +
             ") para ficar abaixo de 1 GiB, ou freq = 0 para nenhum quadro";
  }
  avisos.push_back(texto);
}

// The series and the cells of a type-4 grain past this are said before the
// run: a time step typed a thousand times too small fills a disk, or the
// memory, long before the run ends.
constexpr uint64_t bytes_maximos = uint64_t{1} << 30;

// A least time step, up to three significant figures: rounded down, it
// would let the bound be passed.
std::string dt_minimo(double dt) {
  const double potencia = std::pow(10.0, std::floor(std::log10(dt)) - 2.0);
  return fig(std::ceil(dt / potencia) * potencia);
}

std::string GiB_texto(double bytes) {
  const std::string GiB = fig(bytes / bytes_por_GiB);
  return GiB == "1" ? "mais de 1" : GiB;
}

void serie_grande(const Numerica& caso, std::vector<std::string>& avisos) {
  if (caso.npassos < 1) return;
  constexpr uint64_t bytes_linha = largura_linha + 2;  // and CR LF
  const uint64_t total = static_cast<uint64_t>(caso.npassos) * bytes_linha;
  if (total <= bytes_maximos) return;
  const uint64_t cabem = bytes_maximos / bytes_linha;
  // The same span of time in steps that fit.
  const double dt = caso.dt * static_cast<double>(caso.npassos) / static_cast<double>(cabem);
  avisos.push_back("a serie pode passar de 1 GiB em output/: npassos = " +
                   std::to_string(caso.npassos) + " permite " + GiB_texto(static_cast<double>(total)) +
                   " GiB (" + std::to_string(bytes_linha) + " bytes por passo); npassos = " +
                   std::to_string(cabem) + " ou menos, ou dt = " + dt_minimo(dt) +
                   " s ou maior (o mesmo tempo), a mantem abaixo de 1 GiB");
}

void celulas_grandes(const DescricaoGrao& grao, double dt_caso, std::vector<std::string>& avisos) {
  if (grao.codigo != tipo_ativacao) return;
  const CelulasFrente c = celulas_frente(grao.L, grao.tx_ativ, dt_caso);
  if (c.motivo) return;  // refused before the run
  const uint64_t total = static_cast<uint64_t>(c.N) * sizeof(double);
  if (total <= bytes_maximos) return;
  const uint64_t cabem = bytes_maximos / sizeof(double);
  const double dt = (grao.L / grao.tx_ativ) / static_cast<double>(cabem - 1);
  avisos.push_back("as " + std::to_string(c.N) + " celulas do grao tipo 4 ((L / tx_ativ) / dt) " +
                   "ocupam " + GiB_texto(static_cast<double>(total)) +
                   " GiB de memoria e cada passo as percorre; dt = " + dt_minimo(dt) +
                   " s ou maior as mantem abaixo de 1 GiB");
}

}  // namespace

std::vector<std::string> avisos_de_tamanho(const Simulacao& s) {
  std::vector<std::string> avisos;
  serie_grande(s.numerica, avisos);
  celulas_grandes(s.motor.grao, s.numerica.dt, avisos);
  return avisos;
}

namespace {

// A smaller relaxation factor to offer a solver that fails: the examples'
// first, then one that gets through most steps, then half of the case's.
double relax_menor(double relax) {
  if (!(relax > 0.0) || relax > relax_exemplo) return relax_exemplo;
  if (relax > relax_estavel) return relax_estavel;
  return relax / 2.0;
}

// A time step to suggest: about passos_sugeridos steps in a burn that took
// `passos` steps of dt, and at least ten times finer than dt.
std::string dt_sugerido(const Numerica& caso, int32_t passos) {
  const double t_queima = static_cast<double>(passos) * caso.dt;
  return num(
      arredonda_para_baixo(std::fmin(t_queima / passos_sugeridos, caso.dt / fator_sugerido)));
}

// For a burn too coarse for its solves: the time step to try first, before
// any solver control, and "se o aviso voltar" to lead into those. Empty when
// the burn took enough steps.
std::string dt_primeiro(const Numerica& caso, int32_t passos) {
  if (!(caso.dt > 0.0) || !std::isfinite(caso.dt) || passos <= 0 ||
      passos >= passos_queima_grossa)
    return "";
  return "a queima levou so " + passos_texto(passos) + ": use dt = " +
         num(caso.dt / fracao_dt_sugerida) + " s (um quarto de dt = " + num(caso.dt) +
         " s) e, se o aviso voltar, ";
}

}  // namespace

std::vector<std::string> avisos_do_caso(const Caso& caso, const Simulacao& s,
                                        const GeometriaGrao& g) {
  std::vector<std::string> avisos;
  titulo(caso, avisos);
  codigos(caso, g, avisos);
  dimensoes(caso, s, g, avisos);
  densidade(caso, avisos);
  // A law of the propellant's own replaces the case's, which is not judged:
  // the settings' warnings say so.
  if (!s.motor.propelente.lei) lei_de_queima(caso, s.motor.propelente.tabela.get(), avisos);
  passo_e_solver(caso, g, avisos);
  quadros(caso, g, avisos);
  return avisos;
}

std::vector<std::string> avisos_do_plotador(const Plotador& plotador) {
  if (!plotador_escolhivel || !plotador.programa.empty()) return {};
  namespace fs = std::filesystem;
  const fs::path local = "gnuplot/gnuplot";
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(local, ec))) return {};
  const fs::path absoluto = fs::absolute(local, ec);
  return {
      "./gnuplot/gnuplot nao foi executado: um programa que veio com a pasta do motor roda "
      "com os seus direitos e pode fazer qualquer coisa, e os graficos usam o gnuplot do "
      "PATH; se confia nele, rode com --plotador " +
      (ec ? local : absoluto).string()};
}

std::vector<std::string> avisos_do_motor(const DadosMotor& motor, const OrigemInvolucro& origem,
                                         const GeometriaGrao& g) {
  std::vector<std::string> avisos;
  // How a value is named where the user wrote it, and how a corrected one
  // would be written there.
  const auto nome = [](bool do_arquivo, const char* opcao, const char* chave) {
    return do_arquivo ? "involucro." + std::string(chave) + " = " : std::string(opcao) + " ";
  };
  const auto troca = [](bool do_arquivo, const char* opcao, const char* chave) {
    return do_arquivo ? std::string(chave) + " = " : std::string(opcao) + " ";
  };
  const std::string em_arquivo = " em tavrum.toml";
  const struct {
    bool do_arquivo;
    const char* opcao;
    const char* chave;
    std::optional<double> valor;  // mm
    const char* nome;
    const char* grao;
    double minimo;  // the grain's, mm
  } medidas[] = {
      {origem.diametro, "--diametro", "diametro_mm", motor.diametro, "o diametro",
       "o diametro externo do grao, De", diametro_grao(g) * mm_por_m},
      {origem.comprimento, "--comprimento", "comprimento_mm", motor.comprimento, "o comprimento",
       "o comprimento do grao", comprimento_grao(g) * mm_por_m},
  };
  for (const auto& m : medidas) {
    if (!m.valor || !(*m.valor < m.minimo)) continue;
    std::string texto = nome(m.do_arquivo, m.opcao, m.chave) + num(*m.valor) + " mm" +
                        (m.do_arquivo ? em_arquivo : "") + " e menor que " + m.grao + " = " +
                        num(m.minimo) + " mm: o envelope deve conter o grao e a curva de " +
                        "empuxo leva " + m.nome + " do envelope, em mm";
    if (*m.valor < medida_em_metros && *m.valor * mm_por_m >= m.minimo)
      texto += "; se esta em metros, " + troca(m.do_arquivo, m.opcao, m.chave) +
               num(*m.valor * mm_por_m);
    avisos.push_back(texto);
  }
  if (motor.massa_vazia && *motor.massa_vazia > massa_vazia_maxima) {
    const bool a = origem.massa_vazia;
    avisos.push_back(nome(a, "--massa-vazia", "massa_vazia") + num(*motor.massa_vazia) + " kg" +
                     (a ? em_arquivo : "") + " passa de " + num(massa_vazia_maxima) +
                     " kg, demais para o motor vazio de um foguete pequeno: a massa e em kg; se "
                     "esta em gramas, " +
                     troca(a, "--massa-vazia", "massa_vazia") +
                     num(*motor.massa_vazia / g_por_kg));
  }
  return avisos;
}

namespace {

// The kind's name as the results file lists it: the enumerator's own.
const char* nome_tipo(TipoAviso tipo) {
  switch (tipo) {
    case TipoAviso::porta_estreita: return "porta_estreita";
    case TipoAviso::saida_ignorada: return "saida_ignorada";
    case TipoAviso::fluxo_erosivo: return "fluxo_erosivo";
    case TipoAviso::sem_passos: return "sem_passos";
    case TipoAviso::queima_no_limite: return "queima_no_limite";
    case TipoAviso::sem_despressurizacao: return "sem_despressurizacao";
    case TipoAviso::despressurizacao_cortada: return "despressurizacao_cortada";
    case TipoAviso::solver_esgotado: return "solver_esgotado";
    case TipoAviso::despressurizacao_lenta: return "despressurizacao_lenta";
    case TipoAviso::pressao_sem_numero: return "pressao_sem_numero";
    case TipoAviso::Kn_negativo: return "Kn_negativo";
    case TipoAviso::mais_gas: return "mais_gas";
    case TipoAviso::queima_curta: return "queima_curta";
    case TipoAviso::erosiva_sem_convergir: return "erosiva_sem_convergir";
    case TipoAviso::lei_extrapolada: return "lei_extrapolada";
    case TipoAviso::figura_sem_numero: return "figura_sem_numero";
    case TipoAviso::pressao_maxima: return "pressao_maxima";
    case TipoAviso::descolamento: return "descolamento";
  }
  return "outro";
}

// The text of a warning of the run's outcome; empty for a kind said
// elsewhere (before or during the run, or with the case's warnings) and
// for advice on steps that needs a time step to start from, which a case
// without one has had in its own warning.
std::string texto_aviso(TipoAviso tipo, const std::vector<Aviso>& julgados, const Simulacao& s,
                        const Desfecho& d, const GeometriaGrao& g,
                        std::optional<double> pressao_maxima) {
  const Numerica& caso = s.numerica;
  const TotaisCorrida& t = d.totais;
  const int32_t passos = t.linhas_queima;
  const int32_t linhas = passos + t.linhas_desp;
  const bool dt_valido = caso.dt > 0.0 && std::isfinite(caso.dt);
  const std::string limite = "npassos = " + std::to_string(caso.npassos);
  const bool gas = s.motor.escoamento == Escoamento::gas;
  // A burn of few steps is offered a smaller step first.
  const std::string dt_antes = dt_primeiro(caso, passos);
  const std::string menor_relax =
      "relax = " + num(relax_menor(caso.relax)) + " (agora " + num(caso.relax) + ")";
  switch (tipo) {
    case TipoAviso::porta_estreita:
    case TipoAviso::saida_ignorada:
    case TipoAviso::fluxo_erosivo:
    case TipoAviso::sem_passos:
    case TipoAviso::figura_sem_numero:
      return "";

    // The burn cut short: how far it got, and a step limit that would see it
    // to its end.
    case TipoAviso::queima_no_limite: {
      if (!dt_valido) return "";
      double feito = 0.0;
      std::string quanto;
      if (d.celulas) {
        feito = d.parcela_queimada;
        quanto = " das celulas queimadas (" + std::to_string(d.celulas->first) + " de " +
                 std::to_string(d.celulas->second) + ")";
      } else {
        const double espessura = d.espessura;
        feito = d.x / espessura;
        quanto = " da espessura queimada (x = " + fig(d.x * mm_por_m) + " mm de " +
                 fig(espessura * mm_por_m) + " mm)";
      }
      std::string texto =
          "a queima parou no limite de passos, " + limite + " (t = " + fig(t.t_fim) + " s)";
      if (std::isfinite(feito))
        texto += ", com " + fig(std::round(feito * por_cento)) + " %" + quanto;
      texto += ": a curva, o impulso e a classe cobrem so parte da queima; ";
      if (feito > 0.0 && std::isfinite(feito)) {
        texto += "aumente npassos para cerca de " +
                 arredonda_passos(static_cast<double>(passos) / feito * margem_passos);
      } else {
        texto += "aumente npassos e confira a taxa de queima (a, n)";
      }
      return texto;
    }

    // The tail-off left without a step, or cut short.
    case TipoAviso::sem_despressurizacao:
      if (!dt_valido) return "";
      return "a queima terminou no ultimo passo permitido (" + limite +
             "): nao sobrou passo para a despressurizacao, cujo impulso ficou de fora; aumente "
             "npassos";
    case TipoAviso::despressurizacao_cortada:
      if (!dt_valido) return "";
      return "a despressurizacao parou no limite de passos, " + limite + " (t = " +
             fig(t.t_fim) + " s), com empuxo de " + fig(t.Fd_ultimo) + " N, acima de " +
             num(empuxo_final) + " N: o tempo total, o empuxo medio e o impulso ficam errados; " +
             (t.esgotados_desp > 0
                  ? "o solver esgotou os chutes nela, e com isso a pressao nao cai: reduza dt"
              : tem_aviso(julgados, TipoAviso::despressurizacao_lenta)
                  ? "a pressao cai por passo menos do que o solver distingue com tol: reduza tol "
                    "(aviso abaixo), nao aumente npassos"
                  : "aumente npassos");

    // Solves that ran out of trials. A few, where the chamber is at ambient
    // pressure anyway (the first steps of an activation front just lit),
    // change nothing worth a word; more than a small share of the rows is a
    // solver that does not fit the case. Without trials (itmax < 1) every
    // step counts as out of them, which the case's warning has said.
    case TipoAviso::solver_esgotado: {
      const std::string itmax = std::to_string(caso.itmax);
      const std::string desp = std::to_string(t.esgotados_desp);
      const std::string de_linhas = std::to_string(linhas);
      const std::string esgotado = std::to_string(int64_t{caso.itmax} + 1);
      if (!gas)
        return "o solver do modelo bifasico esgotou os itmax = " + itmax +
               " chutes ou nao achou a pressao em " + passos_texto(t.esgotados_queima) +
               " da queima e " + desp + " da despressurizacao, de " + de_linhas +
               " linhas (as com iteracoes = " + esgotado +
               "): nelas a pressao ficou em pa ou no ultimo chute; aumente itmax, e se nao "
               "basta, reduza dt";
      // A tolerance far below a pascal is offered a pascal, except to a
      // grain that also reads tol as the area that ends its burn.
      const bool tol_estrita = caso.tol < tol_exemplo && !tol_como_area(g);
      return "o solver esgotou os itmax = " + itmax + " chutes em " +
             passos_texto(t.esgotados_queima) + " da queima e " + desp +
             " da despressurizacao, de " + de_linhas + " linhas (as com iteracoes = " + esgotado +
             "): a pressao desses passos nao foi resolvida (na queima ela volta a pa, com "
             "empuxo 0); " +
             (dt_antes.empty() ? "use " : dt_antes) + menor_relax + ", aumente itmax" +
             (tol_estrita ? " e use tol de cerca de " + num(tol_exemplo) + " Pa (agora " +
                                num(caso.tol) + ")"
                          : std::string()) +
             (dt_antes.empty() ? "; se nada disso basta, reduza dt" : "");
    }

    // A tail-off whose pressure falls by less per step than the solver can
    // tell from its tolerance: a time step made much smaller than the one
    // the tolerance was chosen with.
    case TipoAviso::despressurizacao_lenta: {
      const double queda = t.queda_minima_desp;
      const double tol = arredonda_para_baixo(queda * tol_por_queda);
      return "a pressao caiu so " + fig(queda) +
             " Pa no passo mais lento da despressurizacao, menos de " + num(quedas_por_tol) +
             " vezes tol = " + num(caso.tol) +
             " Pa: o solver para a algumas vezes tol da pressao que procura, sempre acima dela, "
             "e a camara esvazia devagar demais, o que alonga o tempo total e muda o empuxo "
             "medio e o impulso; use tol = " +
             num(tol) + " Pa ou menor (com dt = " + num(caso.dt) + " s)";
    }

    // Solves stopped at a trial that was not a number: the step fell back to
    // ambient pressure, with no thrust. In the first steps of a chamber that
    // starts without free volume they can delay the ignition by hundreds of
    // steps; a grain without a core takes Di only for that volume.
    case TipoAviso::pressao_sem_numero: {
      const DescricaoGrao& grao = s.motor.grao;
      const double Di_sugerido = fracao_alma_minima * grao.De;
      std::string texto = "a pressao nao foi resolvida em " + passos_texto(t.sem_numero) +
                          ", de t = " + fig(t.t_sem_numero) + " a " +
                          fig(t.t_sem_numero_ultimo) +
                          " s (as linhas com dp = NaN): um chute do solver saiu sem numero e o "
                          "passo voltou a pa, com empuxo 0, e ficou fora do impulso e da curva; ";
      if (alma_so_volume(g) && grao.Di < Di_sugerido && Di_sugerido > 0.0) {
        texto += "no grao tipo " + std::to_string(grao.codigo) +
                 " Di da so o volume livre da camara no inicio, pi/4 Di^2 L, sem mudar a area "
                 "de queima, e com Di = " +
                 num(grao.Di) + " m a camara comeca quase vazia; use Di = " + num(Di_sugerido) +
                 " m (De/4) ou o diametro que de o volume livre do seu motor, e se o aviso "
                 "voltar, " +
                 (dt_antes.empty() ? "" : "dt = " + num(caso.dt / fracao_dt_sugerida) +
                                              " s (um quarto de dt), e depois ") +
                 menor_relax;
      } else {
        texto += (dt_antes.empty() ? "use " : dt_antes) + menor_relax + " ou outro ho (agora " +
                 num(caso.ho) + " Pa)";
      }
      return texto;
    }

    case TipoAviso::Kn_negativo:
      return "area de queima negativa (Kn < 0) em " + passos_texto(t.linhas_Kn_negativo) +
             " da queima, o primeiro em t = " + fig(t.t_Kn_negativo) +
             " s: a queima passou do fim do grao ou as dimensoes se cruzam; confira De, Di, L, "
             "grao e a taxa de queima (a, n)";

    // More gas out than propellant in: the time step is too coarse. In the
    // two-phase model the whole propellant leaves through the nozzle.
    case TipoAviso::mais_gas: {
      if (!dt_valido) return "";
      const double m_prop = d.m_prop;
      const double m_gas = d.m_gas;
      const double razao = m_gas / m_prop;
      return "a massa de gas ejetada, " + fig(m_gas) + " kg, " +
             (razao >= 2.0 ? "e " + fig(std::round(razao)) + " vezes"
                           : "passa em " + fig(std::round((razao - 1.0) * por_cento)) + " %") +
             " a de propelente embarcado, " + fig(m_prop) +
             (gas ? std::string(" kg, de que so a parte gasosa sai: o passo de tempo dt = ")
                  : std::string(" kg: o passo de tempo dt = ")) +
             num(caso.dt) + " s e grande demais; use dt = " + dt_sugerido(caso, passos) +
             " s ou menor";
    }

    // A burn of a handful of steps.
    case TipoAviso::queima_curta:
      if (!dt_valido) return "";
      return "a queima durou so " + passos_texto(passos) + " de dt = " + num(caso.dt) +
             " s: poucos para seguir a pressao e o empuxo; use dt = " +
             dt_sugerido(caso, passos) + " s ou menor (cerca de " + num(passos_sugeridos) +
             " passos na queima)";

    // A law measured up to some pressure, passed by the chamber: above it the
    // last band or interval is extrapolated.
    case TipoAviso::erosiva_sem_convergir:
      return "a taxa de queima erosiva de um segmento nao convergiu em " +
             std::to_string(iteracoes_erosivas) + " iteracoes " +
             std::to_string(d.erosiva_sem_convergir) +
             (d.erosiva_sem_convergir == 1 ? " vez" : " vezes") +
             ": ficou a da ultima iteracao; confira alfa e beta em [erosao]";

    case TipoAviso::lei_extrapolada: {
      const Propelente& prop = s.motor.propelente;
      const TaxaQueima& lei = *prop.lei;
      return "a pressao maxima, " + num(t.p_max / pascal_por_bar) +
             " bar, passa da maior pressao da lei de queima " +
             (lei.forma() == TaxaQueima::Forma::medida ? std::string("medida (taxa_queima)")
                                                       : "do " + prop.predefinido) +
             ", " + num(lei.p_maxima() / pascal_por_bar) +
             " bar: acima dela a taxa segue a lei do ultimo intervalo, extrapolada";
    }

    case TipoAviso::pressao_maxima: {
      const double limite_p = pressao_maxima.value_or(pressao_maxima_padrao);
      return "a pressao maxima, " + fig3(t.p_max / pascal_por_bar) + " bar, passa de " +
             fig3(limite_p / pascal_por_bar) + " bar" +
             (pressao_maxima ? std::string(", a pressao_maxima do involucro em tavrum.toml")
                             : std::string(", mais do que aguenta o involucro de um motor "
                                           "pequeno (de a pressao do seu em [involucro] "
                                           "pressao_maxima)")) +
             ": confira o motor antes de queima-lo; uma garganta maior (Dg) ou menos area de "
             "queima baixa a pressao";
    }
    case TipoAviso::descolamento:
      return "o escoamento descolou dentro do bocal em " + std::to_string(t.linhas_separadas) +
             (t.linhas_separadas == 1 ? " linha" : " linhas") + ", " +
             std::to_string(t.separadas_queima) +
             " delas na queima (pressao de saida abaixo de 0.4 pa): nelas o empuxo e o da "
             "expansao ate pa, sem o termo de pressao" +
             (descolou_na_queima(t.separadas_queima, t.linhas_queima)
                  ? std::string("; um diametro_saida menor evita o descolamento")
                  : std::string("; so com a pressao baixa, ao acender ou na despressurizacao, o "
                                "que e de esperar"));
  }
  return "";
}

}  // namespace

std::vector<AvisoDito> avisos_da_corrida_por_tipo(const Simulacao& s, const Desfecho& d,
                                                  const GeometriaGrao& g,
                                                  std::optional<double> pressao_maxima) {
  std::vector<AvisoDito> avisos;
  const std::vector<Aviso> julgados = julga_corrida(s, d, pressao_maxima);
  for (const Aviso& a : julgados) {
    std::string texto = texto_aviso(a.tipo, julgados, s, d, g, pressao_maxima);
    if (!texto.empty()) avisos.push_back({.tipo = nome_tipo(a.tipo), .texto = std::move(texto)});
  }
  return avisos;
}

std::vector<std::string> avisos_da_corrida(const Simulacao& s, const Desfecho& d,
                                           const GeometriaGrao& g,
                                           std::optional<double> pressao_maxima) {
  std::vector<std::string> avisos;
  for (AvisoDito& a : avisos_da_corrida_por_tipo(s, d, g, pressao_maxima))
    avisos.push_back(std::move(a.texto));
  return avisos;
}

std::string aviso_sem_curva(const GravacaoEng& eng, const std::string& titulo) {
  const char* porque = "";
  switch (eng.motivo) {
    case MotivoSemPontos::com_pontos:
      return "";
    case MotivoSemPontos::sem_passos:
      porque = "a corrida nao fez nenhum passo";
      break;
    case MotivoSemPontos::tempo_invalido:
      porque = "os tempos dos passos nao crescem (confira dt)";
      break;
    case MotivoSemPontos::empuxo_nao_finito:
      porque = "o empuxo ou o impulso nao e um numero";
      break;
    case MotivoSemPontos::sem_empuxo:
      porque = "nenhum passo teve empuxo acima de zero";
      break;
  }
  const std::string arquivo = "output/" + titulo_no_caminho(titulo) + ".eng";
  return std::string("sem curva de empuxo: ") + porque + "; " + arquivo +
         " nao foi escrito (um arquivo sem pontos e recusado pelos simuladores de voo)" +
         (eng.removido ? ", e o que uma corrida anterior deixou foi removido" : "");
}

std::string aviso_sem_massa_vazia(const GravacaoEng& eng, const DadosMotor& motor,
                                  const std::string& titulo) {
  if (eng.motivo != MotivoSemPontos::com_pontos || motor.massa_vazia) return "";
  return "output/" + titulo_no_caminho(titulo) +
         ".eng sem a massa do motor vazio: sua massa carregada e so a do propelente, e os "
         "simuladores de voo precisam da massa carregada (alguns recusam o arquivo); de "
         "--massa-vazia KG ou [involucro] massa_vazia em tavrum.toml";
}

}  // namespace tavrum
