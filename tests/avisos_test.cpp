// Warnings, end to end against the real program: each case that must raise
// one, with its line or a distinctive part of it, and sound motors that
// raise none. A warning changes nothing else: the outputs of a run that warns
// are those of the same run with standard error thrown away.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/avisos.h"
#include "input/simulacao.h"
#include "execucao.h"

namespace fs = std::filesystem;

namespace {

using Campo = std::string CasoTeste::*;

// A four-band table that a sound motor reads, and one whose second row has
// its coefficient in mm/s/MPa^n.
constexpr const char* tabela_boa =
    "p (Pa)   n   a\r\n1.0e6 0.30 1.20e-4\r\n3.0e6 0.32 1.00e-4\r\n6.0e6 0.35 0.80e-4\r\n"
    "1.0e8 0.40 0.50e-4\r\n";
constexpr const char* tabela_decrescente =
    "p (Pa)   n   a\r\n6.0e6 0.35 0.80e-4\r\n3.0e6 0.32 1.00e-4\r\n1.0e6 0.30 1.20e-4\r\n";
constexpr const char* tabela_mm =
    "p (Pa)   n   a\r\n1.0e6 0.30 1.20e-4\r\n3.0e6 0.32 8.26\r\n1.0e8 0.40 0.50e-4\r\n";

struct CasoAviso {
  const char* nome;
  std::vector<std::pair<Campo, std::string>> valores;  // over the reference tube (CasoTeste)
  const char* aviso;  // the warning, whole or a distinctive part; none for a sound motor
  const char* tabela = nullptr;
  const char* exemplo = nullptr;             // a bundled example's folder, run instead of the tube
  std::vector<std::string> argumentos = {};  // the command line's options
  const char* ajustes = nullptr;             // tavrum.toml
};

// The reference tube burns out on step 3697 and tails off until step 3724.
const CasoAviso casos[] = {
    // The case, read and set up.
    {"empty title",
     {{&CasoTeste::titulo, "'  '"}, {&CasoTeste::npassos, "20"}},
     "aviso: o titulo esta vazio: a serie temporal e a curva de empuxo se chamam output/.txt e "
     "output/.eng, arquivos ocultos que ls so mostra com -a; de ao caso um titulo que comece com "
     "letra ou numero (entre apostrofos se tiver brancos)\n"},
    {"title beginning with a point",
     {{&CasoTeste::titulo, "'.motor'"}, {&CasoTeste::npassos, "20"}},
     "aviso: o titulo comeca com ponto: a serie temporal e a curva de empuxo se chamam "
     "output/.motor.txt e output/.motor.eng"},
    {"trial limit of hours",
     {{&CasoTeste::itmax, "2000000"}, {&CasoTeste::npassos, "20"}},
     "aviso: itmax = 2000000 passa de 1000000: cada passo que nao converge gasta todos esses "
     "chutes, e a corrida pode levar horas; o solver converge em poucas dezenas, use itmax = 300\n"},
    // The step limit, not the burn, bounds the series: warned before the run.
    {"series past 1 GiB",
     {{&CasoTeste::npassos, "10000000"}},
     "aviso: a serie pode passar de 1 GiB em output/: npassos = 10000000 permite 1.98 GiB (213 "
     "bytes por passo); npassos = 5041041 ou menos, ou dt = 0.000992 s ou maior (o mesmo "
     "tempo), a mantem abaixo de 1 GiB\n"},
    {"grain code",
     {{&CasoTeste::grao, "10"}, {&CasoTeste::npassos, "20"}},
     "aviso: grao = 10 nao e um tipo de grao (1 a 9): a area de queima e o volume ficam os "
     "iniciais e a queima so termina com x > L; corrija grao\n"},
    {"propellant code",
     {{&CasoTeste::prop, "5"}, {&CasoTeste::npassos, "20"}},
     "aviso: prop = 5 nao e um propelente (0 a 3): as propriedades do gas valem 0 e os "
     "resultados nao sao numeros (NaN); corrija prop\n"},
    {"no core in a cored grain",
     {{&CasoTeste::Di, "0"}, {&CasoTeste::npassos, "20"}},
     "aviso: Di = 0 m nao e positivo: o diametro da alma deve ser maior que 0, em metros (o "
     "grao tipo 6 tem alma)\n"},
    {"length in mm",
     {{&CasoTeste::L, "80"}, {&CasoTeste::npassos, "20"}},
     "aviso: L = 80 m passa de 1 m, grande demais para o comprimento do grao: as dimensoes sao "
     "em metros; se esta em milimetros, L = 0.08\n"},
    {"diameter in mm",
     {{&CasoTeste::Dg, "10"}, {&CasoTeste::npassos, "20"}},
     "aviso: Dg = 10 m passa de 0.5 m, grande demais para o diametro da garganta"},
    {"density in g/cm3",
     {{&CasoTeste::rho_p, "1.8"}, {&CasoTeste::npassos, "20"}},
     "aviso: rho_p = 1.8 kg/m3 fora de 800 a 2500 kg/m3, a faixa dos propelentes solidos "
     "(polvora solta perto de 1000, KNSu perto de 1800): se esta em g/cm3, rho_p = 1800\n"},
    {"burn-rate coefficient in mm/s/MPa^n",
     {{&CasoTeste::a, "8.26"}},
     "aviso: a = 8.26 com n = 0.319: da r = 962 m/s a 3 MPa, rapido demais para um propelente "
     "real (1 a 100 mm/s); a e em m/s/Pa^n; se a esta em mm/s/MPa^n, a = 8.26 * 1e-3 / "
     "1e6^0.319 = 1.007e-04\n"},
    {"burn-rate coefficient in in/s/psi^n",
     {{&CasoTeste::a, "0.0665"}},
     "se a esta em pol/s/psi^n, a = 0.0665 * 0.0254 / 6894.757^0.319 = 1.007e-04\n"},
    {"burn-rate coefficient far too small",
     {{&CasoTeste::a, "1e-9"}, {&CasoTeste::npassos, "20"}},
     "aviso: a = 1e-09 com n = 0.319: da r = 0.000116 mm/s a 3 MPa, lento demais"},
    {"exponent of 1 or more",
     {{&CasoTeste::a, "1e-10"}, {&CasoTeste::n, "1.1"}, {&CasoTeste::npassos, "20"}},
     "n = 1.1 e 1 ou mais: a queima e instavel, a pressao dispara"},
    {"table row in mm/s/MPa^n",
     {{&CasoTeste::tab_pq, "1"}, {&CasoTeste::npassos, "200"}},
     "aviso: tabela_pq.txt, linha de dados 2 (p = 3e+06 Pa, n = 0.32, a = 8.26): da r = ",
     tabela_mm},
    {"table rows not in rising pressure",
     {{&CasoTeste::tab_pq, "1"}, {&CasoTeste::npassos, "20"}},
     "aviso: tabela_pq.txt, linha de dados 2: p = 3e+06 Pa nao passa da linha anterior, p = "
     "6e+06 Pa: a consulta usa a primeira linha com pressao igual ou maior que a da camara, e uma "
     "linha assim so serve pressoes que a anterior ja tomou; ponha as linhas em pressao "
     "crescente\n",
     tabela_decrescente},
    {"throat as wide as the core",
     {{&CasoTeste::Dg, "0.02"}, {&CasoTeste::npassos, "20"}},
     "aviso: Dg = 0.02 m nao e menor que Di = 0.02 m: com a garganta tao larga quanto a alma o "
     "escoamento se estrangula na alma, o que o modelo nao ve; use Dg menor que Di\n"
     "aviso: a queima parou no limite de passos"},
    {"time step zero",
     {{&CasoTeste::dt, "0"}, {&CasoTeste::npassos, "20"}},
     "aviso: dt = 0 s: o passo de tempo deve ser positivo"},
    {"no steps", {{&CasoTeste::npassos, "0"}}, "aviso: npassos = 0: nenhum passo e calculado"},
    {"no trials",
     {{&CasoTeste::itmax, "0"}, {&CasoTeste::npassos, "20"}},
     "aviso: itmax = 0: o solver nao faz nenhum chute"},
    {"tolerance zero",
     {{&CasoTeste::tol, "0"}, {&CasoTeste::npassos, "20"}},
     "aviso: tol = 0 Pa nao e positivo: o solver nunca converge"},
    {"first step below the tolerance",
     {{&CasoTeste::ho, "0.5"}, {&CasoTeste::npassos, "20"}},
     "aviso: ho = 0.5 Pa nao passa de tol = 1 Pa: o solver para no primeiro chute"},
    {"relaxation zero",
     {{&CasoTeste::relax, "0"}, {&CasoTeste::npassos, "20"}},
     "aviso: relax = 0 nao e positivo"},
    {"discharge coefficient in percent",
     {{&CasoTeste::Cd, "95"}, {&CasoTeste::npassos, "20"}},
     "aviso: Cd = 95 fora de 0 a 1: o coeficiente de descarga e uma fracao; 95 % e Cd = 0.95\n"},
    {"temperature efficiency zero",
     {{&CasoTeste::Et, "0"}, {&CasoTeste::npassos, "20"}},
     "aviso: Et = 0 fora de 0 a 1: a eficiencia da temperatura de chama e uma fracao\n"},
    {"ambient pressure in kPa",
     {{&CasoTeste::pa, "101.325"}, {&CasoTeste::npassos, "20"}},
     "aviso: pa = 101.325 Pa fora de 1000 a 200000 Pa"},

    // The casing given on the command line, against the 50 x 80 mm grain.
    {"casing diameter in metres",
     {{&CasoTeste::npassos, "20"}},
     "aviso: --diametro 0.054 mm e menor que o diametro externo do grao, De = 50 mm: o envelope "
     "deve conter o grao e a curva de empuxo leva o diametro do envelope, em mm; se esta em "
     "metros, --diametro 54\n",
     nullptr,
     nullptr,
     {"--diametro", "0.054"}},
    // The same in tavrum.toml: named by its key, unless the command line
    // overrides it.
    {"casing diameter in metres in the settings file",
     {{&CasoTeste::npassos, "20"}},
     "aviso: involucro.diametro_mm = 0.054 mm em tavrum.toml e menor que o diametro externo do "
     "grao, De = 50 mm: o envelope deve conter o grao e a curva de empuxo leva o diametro do "
     "envelope, em mm; se esta em metros, diametro_mm = 54\n",
     nullptr,
     nullptr,
     {},
     "[involucro]\ndiametro_mm = 0.054\nmassa_vazia = 450\n"},
    {"empty mass in grams in the settings file",
     {{&CasoTeste::npassos, "20"}},
     "aviso: involucro.massa_vazia = 450 kg em tavrum.toml passa de ",
     nullptr,
     nullptr,
     {"--diametro", "54"},
     "[involucro]\ndiametro_mm = 0.054\nmassa_vazia = 450\n"},
    {"casing shorter than the grain",
     {{&CasoTeste::npassos, "20"}},
     "aviso: --comprimento 60 mm e menor que o comprimento do grao = 80 mm: o envelope deve "
     "conter o grao e a curva de empuxo leva o comprimento do envelope, em mm\n",
     nullptr,
     nullptr,
     {"--comprimento", "60"}},
    {"casing of a two-segment grain, L + L/2 long",
     {{&CasoTeste::grao, "8"}, {&CasoTeste::npassos, "20"}},
     "aviso: --comprimento 100 mm e menor que o comprimento do grao = 120 mm",
     nullptr,
     nullptr,
     {"--comprimento", "100"}},
    {"empty mass in grams",
     {{&CasoTeste::npassos, "20"}},
     "aviso: --massa-vazia 350 kg passa de 50 kg, demais para o motor vazio de um foguete "
     "pequeno: a massa e em kg; se esta em gramas, --massa-vazia 0.35\n",
     nullptr,
     nullptr,
     {"--massa-vazia", "350"}},

    // The run's outcome.
    {"step limit before burnout",
     {{&CasoTeste::npassos, "1000"}},
     "aviso: a queima parou no limite de passos, npassos = 1000 (t = 0.5 s), com 27 % da "
     "espessura queimada (x = 4.04 mm de 15 mm): a curva, o impulso e a classe cobrem so parte "
     "da queima; aumente npassos para cerca de 5600\n"},
    {"burnout on the last step",
     {{&CasoTeste::npassos, "3697"}},
     "aviso: a queima terminou no ultimo passo permitido (npassos = 3697)"},
    {"tail-off cut by the step limit",
     {{&CasoTeste::npassos, "3700"}},
     "aviso: a despressurizacao parou no limite de passos, npassos = 3700 (t = 1.85 s), com "
     "empuxo de "},
    {"solver out of trials",
     {{&CasoTeste::itmax, "3"}},
     "aviso: o solver esgotou os itmax = 3 chutes em 7539 passos da queima e 0 da "
     "despressurizacao, de 7540 linhas (as com iteracoes = 4)"},
    // A type-5 grain reads tol as an area too: no tolerance of a pascal for
    // it, and a relax smaller than the one that failed.
    {"solid cylinder out of trials near its end",
     {{&CasoTeste::grao, "5"},
      {&CasoTeste::Di, "0.0125"},
      {&CasoTeste::Dg, "0.020"},
      {&CasoTeste::tol, "1e-4"}},
     "aviso: o solver esgotou os itmax = 300 chutes em 408 passos da queima e 1 da "
     "despressurizacao, de 11253 linhas (as com iteracoes = 301): a pressao desses passos nao foi "
     "resolvida (na queima ela volta a pa, com empuxo 0); use relax = 0.1 (agora 0.25), aumente "
     "itmax; se nada disso basta, reduza dt\n"},
    {"more gas than propellant",
     {{&CasoTeste::dt, "0.02"}, {&CasoTeste::npassos, "2000"}},
     "e grande demais; use dt = 0.0005 s ou menor\n"},
    {"negative burning area",
     {{&CasoTeste::grao, "3"}, {&CasoTeste::L, "0.01"}},
     "aviso: area de queima negativa (Kn < 0) em "},
    {"solid cylinder ending on the solver's tolerance",
     {{&CasoTeste::grao, "5"}, {&CasoTeste::Di, "0"}},
     "aviso: tol = 1: o grao tipo 5 para de queimar quando sua area cai abaixo de tol, lido em "
     "m2; tol passa de 10 % da area inicial (0.0165 m2) e a queima para cedo; use tol de cerca "
     "de 0.0001 (tambem a tolerancia do solver, em Pa)\n"},
    {"tail-off falling by less per step than the tolerance tells",
     {{&CasoTeste::tol, "200"}},
     "aviso: a pressao caiu so 1402 Pa no passo mais lento da despressurizacao, menos de 10 vezes "
     "tol = 200 Pa: o solver para a algumas vezes tol da pressao que procura, sempre acima dela, "
     "e a camara esvazia devagar demais, o que alonga o tempo total e muda o empuxo medio e o "
     "impulso; use tol = 10 Pa ou menor (com dt = 0.0005 s)\n"},
    {"end burner starting with an empty chamber",
     {{&CasoTeste::grao, "1"},
      {&CasoTeste::Di, "0"},
      {&CasoTeste::Dg, "0.0035"},
      {&CasoTeste::L, "0.03"}},
     "aviso: a pressao nao foi resolvida em 186 passos, de t = 0.0005 a 0.093 s (as linhas com "
     "dp = NaN): um chute do solver saiu sem numero e o passo voltou a pa, com empuxo 0, e ficou "
     "fora do impulso e da curva; no grao tipo 1 Di da so o volume livre da camara no inicio, "
     "pi/4 Di^2 L, sem mudar a area de queima, e com Di = 0 m a camara comeca quase vazia; use "
     "Di = 0.0125 m (De/4) ou o diametro que de o volume livre do seu motor, e se o aviso voltar, "
     "relax = 0.1 (agora 0.25)\n"},
    {"thin core whose solves overshoot below zero",
     {{&CasoTeste::grao, "3"}, {&CasoTeste::Di, "0.003"}, {&CasoTeste::Dg, "0.002"}},
     "um chute do solver saiu sem numero e o passo voltou a pa, com empuxo 0, e ficou fora do "
     "impulso e da curva; a queima levou so 1290 passos: use dt = 0.000125 s (um quarto de dt = "
     "0.0005 s) e, se o aviso voltar, relax = 0.1 (agora 0.25) ou outro ho (agora 1000 Pa)\n"},
    // A burn of few steps whose solves fail is offered a quarter of its step
    // before any solver control: a smaller relax only moves its impulse.
    {"BATES-like motor at too large a step",
     {{&CasoTeste::grao, "7"},
      {&CasoTeste::Dg, "0.0125"},
      {&CasoTeste::De, "0.054"},
      {&CasoTeste::L, "0.264"},
      {&CasoTeste::dt, "0.005"}},
     "aviso: a pressao nao foi resolvida em 321 passos, de t = 0.005 a 1.6 s (as linhas com dp = "
     "NaN): um chute do solver saiu sem numero e o passo voltou a pa, com empuxo 0, e ficou fora "
     "do impulso e da curva; a queima levou so 511 passos: use dt = 0.00125 s (um quarto de dt = "
     "0.005 s) e, se o aviso voltar, relax = 0.1 (agora 0.25) ou outro ho (agora 1000 Pa)\n"},
    {"solver out of trials in a burn of few steps",
     {{&CasoTeste::itmax, "3"}, {&CasoTeste::dt, "0.002"}},
     "de 1886 linhas (as com iteracoes = 4): a pressao desses passos nao foi resolvida (na queima "
     "ela volta a pa, com empuxo 0); a queima levou so 1885 passos: use dt = 0.0005 s (um quarto "
     "de dt = 0.002 s) e, se o aviso voltar, relax = 0.1 (agora 0.25), aumente itmax\n"},
    {"a handful of steps",
     {{&CasoTeste::dt, "0.02"}, {&CasoTeste::npassos, "200"}},
     "aviso: a queima durou so 93 passos de dt = 0.02 s: poucos para seguir a pressao e o "
     "empuxo; use dt = 0.0005 s ou menor (cerca de 2000 passos na queima)\n"},

    // Sound motors.
    {"tube burning on core and ends", {}, nullptr},
    {"end burner",
     {{&CasoTeste::grao, "1"},
      {&CasoTeste::Di, "0"},
      {&CasoTeste::Dg, "0.005"},
      {&CasoTeste::L, "0.03"}},
     nullptr},
    {"tube burning on its core", {{&CasoTeste::grao, "2"}}, nullptr},
    {"tube burning on every surface", {{&CasoTeste::grao, "3"}}, nullptr},
    {"solid cylinder",
     {{&CasoTeste::grao, "5"},
      {&CasoTeste::Di, "0.0125"},
      {&CasoTeste::tol, "1e-4"},
      {&CasoTeste::itmax, "400"}},
     nullptr},
    // Its first tail-off step takes ho whole and raises the pressure, which
    // is no slow fall.
    {"solid cylinder with a wide throat",
     {{&CasoTeste::grao, "5"},
      {&CasoTeste::Di, "0.0125"},
      {&CasoTeste::Dg, "0.014"},
      {&CasoTeste::tol, "1e-4"}},
     nullptr},
    {"four segments",
     {{&CasoTeste::grao, "7"}, {&CasoTeste::L, "0.3"}, {&CasoTeste::Dg, "0.014"}},
     nullptr},
    {"two segments", {{&CasoTeste::grao, "8"}}, nullptr},
    // The BATES-like motor above at the step its warning offers.
    {"BATES-like motor at a quarter of that step",
     {{&CasoTeste::grao, "7"},
      {&CasoTeste::Dg, "0.0125"},
      {&CasoTeste::De, "0.054"},
      {&CasoTeste::L, "0.264"},
      {&CasoTeste::dt, "0.00125"}},
     nullptr},
    {"burn-rate table", {{&CasoTeste::tab_pq, "1"}}, nullptr, tabela_boa},
    {"activation front",
     {{&CasoTeste::grao, "4"},
      {&CasoTeste::Dg, "0.006"},
      {&CasoTeste::De, "0.030"},
      {&CasoTeste::Di, "0.010"},
      {&CasoTeste::L, "0.050"},
      {&CasoTeste::tx_ativ, "0.25"},
      {&CasoTeste::dt, "1.0e-3"}},
     nullptr},
    // A nozzle exit: a flow that separates while the motor burns is the
    // exit's fault; one that separates only as the motor lights and empties
    // is expected.
    {"nozzle that separates while burning",
     {},
     "; um diametro_saida menor evita o descolamento\n",
     nullptr,
     nullptr,
     {},
     "[modelo]\ndiametro_saida = 0.05\n"},
    {"nozzle that separates only at low pressure",
     {},
     "delas na queima (pressao de saida abaixo de 0.4 pa): nelas o empuxo e o da expansao ate "
     "pa, sem o termo de pressao; so com a pressao baixa, ao acender ou na despressurizacao, o "
     "que e de esperar\n",
     nullptr,
     nullptr,
     {},
     "[modelo]\ndiametro_saida = 0.02\n"},
    {"nozzle exit no wider than the throat",
     {},
     "aviso: diametro_saida = 0.01 m em tavrum.toml nao e maior que Dg = 0.01 m: a saida do "
     "bocal foi ignorada e o jato expande ate pa",
     nullptr,
     nullptr,
     {},
     "[modelo]\ndiametro_saida = 0.010\n"},
    // A named propellant: the case's law is not used, and a density far from
    // the preset's typical one is said.
    {"the case's law beside a preset",
     {{&CasoTeste::npassos, "20"}},
     "aviso: a = 0.0001007, n = 0.319 e tab_pq = 0 do caso nao sao usados: a lei de queima e a do "
     "propelente KNSB em tavrum.toml\n",
     nullptr,
     nullptr,
     {},
     "[modelo]\nescoamento = \"bifasico\"\n[propelente]\nnome = \"KNSB\"\n"},
    {"a density far from the preset's",
     {{&CasoTeste::rho_p, "1500.0"}, {&CasoTeste::npassos, "20"}},
     "aviso: rho_p = 1500 kg/m3 do caso fica 14.3 % abaixo da densidade tipica do KNSB moldado, "
     "1750 kg/m3",
     nullptr,
     nullptr,
     {},
     "[modelo]\nescoamento = \"bifasico\"\n[propelente]\nnome = \"KNSB\"\n"},
    {"a peak above the measured rates",
     {},
     " bar, passa da maior pressao da lei de queima medida (taxa_queima), 2 bar: acima dela a "
     "taxa segue a lei do ultimo intervalo, extrapolada\n",
     nullptr,
     nullptr,
     {},
     "[modelo]\nescoamento = \"bifasico\"\n[propelente]\ntaxa_queima = [[1e5, 4e-3], [2e5, "
     "4.5e-3]]\n"},
    {"bundled example knsu", {}, nullptr, nullptr, "knsu"},
    {"bundled example ativacao", {}, nullptr, nullptr, "ativacao"},
    {"bundled example bates", {}, nullptr, nullptr, "bates"},
    {"casing that holds the grain",
     {},
     nullptr,
     nullptr,
     nullptr,
     {"--diametro", "54", "--comprimento", "80", "--massa-vazia", "0.35"}},
};

std::vector<std::string> linhas_de(const std::string& texto) {
  std::vector<std::string> linhas;
  for (std::size_t inicio = 0, fim; (fim = texto.find('\n', inicio)) != std::string::npos;
       inicio = fim + 1)
    linhas.push_back(texto.substr(inicio, fim - inicio));
  return linhas;
}

// Every warning is one line of plain printable ASCII after "aviso: ".
void confere_forma(const std::string& avisos) {
  for (const std::string& linha : linhas_de(avisos)) {
    EXPECT_EQ(linha.rfind("aviso: ", 0), 0u) << linha;
    for (char ch : linha) EXPECT_TRUE(ch >= 0x20 && ch <= 0x7E) << linha;
  }
  EXPECT_TRUE(avisos.empty() || avisos.back() == '\n');
}

// The warnings but those of erosive burning, which a sound motor with a
// narrow core may well deserve, and the thrust-curve file's missing empty
// mass, which every motor not given one gets; their own tests are elsewhere.
std::string sem_erosao(const std::string& avisos) {
  return sem_linhas_com(avisos, {"aviso: o fluxo de massa na saida da alma",
                                 "aviso: a area da alma", ".eng sem a massa do motor vazio"});
}

TEST(Avisos, CadaCasoDuvidosoAvisaEOsSaosNao) {
  for (const CasoAviso& c : casos) {
    SCOPED_TRACE(c.nome);
    DiretorioTrabalho dir;
    CasoTeste caso;
    for (const auto& [campo, valor] : c.valores) caso.*campo = valor;
    prepara_caso(dir, caso);
    if (c.tabela) dir.escreve("tabela_pq.txt", c.tabela);
    if (c.ajustes) dir.escreve("tavrum.toml", c.ajustes);
    if (c.exemplo) {
      const fs::path exemplo = dados_testes() / ".." / "examples" / c.exemplo;
      for (const auto& e : fs::directory_iterator(exemplo))
        if (e.is_regular_file())
          fs::copy(e.path(), dir.caminho() / e.path().filename(),
                   fs::copy_options::overwrite_existing);
    }
    const Execucao r = dir.executa_com(c.argumentos);
    EXPECT_EQ(r.status, 0) << r.erro;
    confere_forma(r.avisos);
    if (c.aviso) {
      EXPECT_NE(r.avisos.find(c.aviso), std::string::npos) << r.avisos;
    } else {
      EXPECT_EQ(sem_erosao(r.avisos), "");
    }
  }
}

// Cells of an activation front past 1 GiB of memory are said before they are
// allocated, with the time step that keeps them under; a case within the
// bound says nothing.
TEST(Avisos, CelulasAlemDe1GiBAvisamAntesDaCorrida) {
  tavrum::Caso caso = tubo_referencia();
  caso.grao = 4;
  caso.tx_ativ = 0.25;
  caso.L = 0.08;
  caso.npassos = 20;
  caso.dt = 1e-9;  // 320,000,001 cells of 8 bytes
  EXPECT_EQ(tavrum::avisos_de_tamanho(tavrum::monta_simulacao(caso, std::nullopt)),
            std::vector<std::string>{
                "as 320000001 celulas do grao tipo 4 ((L / tx_ativ) / dt) ocupam 2.38 GiB de "
                "memoria e cada passo as percorre; dt = 2.39e-09 s ou maior as mantem abaixo "
                "de 1 GiB"});
  caso.dt = 1e-6;
  EXPECT_TRUE(tavrum::avisos_de_tamanho(tavrum::monta_simulacao(caso, std::nullopt)).empty());
}

// The same run with standard error thrown away, then closed: status, console
// and every output file as when its warnings were written.
TEST(Avisos, NaoMudamNadaMais) {
  CasoTeste caso;
  caso.a = "8.26";  // a unit slip, a solve out of trials, a negative area, a short burn
  caso.rho_p = "1.8";
  DiretorioTrabalho com_avisos;
  prepara_caso(com_avisos, caso);
  const Execucao r = com_avisos.executa();
  ASSERT_GE(linhas_de(r.avisos).size(), 4u) << r.avisos;

  for (const char* destino : {"2>/dev/null", "2>&-"}) {
    SCOPED_TRACE(destino);
    DiretorioTrabalho sem_erro;
    prepara_caso(sem_erro, caso);
    const std::string comando = "cd '" + sem_erro.caminho().string() +
                                "' && PATH=/nonexistent '" TAVRUM_BIN "' >console.txt " + destino;
    const int status = std::system(comando.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), r.status);
    EXPECT_TRUE(sem_erro.le("console.txt") == r.saida);
    int arquivos = 0;
    for (const auto& e : fs::directory_iterator(com_avisos.caminho() / "output")) {
      const std::string nome = "output/" + e.path().filename().string();
      EXPECT_TRUE(sem_erro.le(nome) == com_avisos.le(nome)) << nome << " differs";
      ++arquivos;
    }
    EXPECT_EQ(arquivos, static_cast<int>(std::distance(
                            fs::directory_iterator(sem_erro.caminho() / "output"), {})));
  }
}

// The advice is sound: the BATES-like motor, about 800 N s, loses 40 % of
// its impulse at dt = 0.005 s, and at the quarter step the warning offers it
// is within 1 % of a run ten times finer, with no warning left. (A smaller
// relax at the large step swings it instead: 644 N s at 0.1, 6 N s at 0.025.)
TEST(Avisos, PassoGrandeOfereceUmQuartoDoPassoQueAcerta) {
  const auto impulso = [](const std::string& dt, std::string& avisos) {
    DiretorioTrabalho dir;
    CasoTeste caso;
    caso.grao = "7";
    caso.Dg = "0.0125";
    caso.De = "0.054";
    caso.L = "0.264";
    caso.dt = dt;
    prepara_caso(dir, caso);
    const Execucao r = dir.executa();
    EXPECT_EQ(r.status, 0) << r.erro;
    avisos = r.avisos;
    const std::string resumo = dir.le("output/teste_resultados.txt");
    const std::string rotulo = "Impulso total (N.s)           = ";
    return std::stod(resumo.substr(resumo.find(rotulo) + rotulo.size()));
  };
  std::string grande, quarto, fino;
  const double It_grande = impulso("0.005", grande);
  const double It_quarto = impulso("0.00125", quarto);
  const double It_fino = impulso("0.0005", fino);
  EXPECT_LT(It_grande, 0.7 * It_fino);
  EXPECT_NE(grande.find("use dt = 0.00125 s"), std::string::npos) << grande;
  EXPECT_NEAR(It_quarto, It_fino, 0.01 * It_fino);
  EXPECT_EQ(sem_erosao(quarto), "");
  EXPECT_EQ(sem_erosao(fino), "");
}

}  // namespace

namespace {

// The case file's model: one note on every run, which is no warning, and a
// warning before each design tool; the two-phase model has neither. A
// thrust-curve file without the empty motor's mass is warned, wherever that
// mass may be given.
TEST(Avisos, NotaDoModeloDoCasoEMassaVazia) {
  const std::string sem_massa = "aviso: output/teste.eng sem a massa do motor vazio: ";
  const struct {
    const char* nome;
    std::vector<std::string> argumentos;
    const char* ajustes;
    bool nota;
    const char* aviso;  // a warning that must be there, or null
    bool massa;         // the thrust-curve file has its empty mass
  } casos[] = {
      {"modelo do caso", {}, nullptr, true, nullptr, false},
      {"massa na linha de comando", {"--massa-vazia", "0.3"}, nullptr, true, nullptr, true},
      {"massa em tavrum.toml", {}, "[involucro]\nmassa_vazia = 0.3\n", true, nullptr, true},
      {"bifasico", {}, "[modelo]\nescoamento = \"bifasico\"\n", false, nullptr, false},
      {"alvo", {"--alvo", "pressao-maxima=1.5e6"}, nullptr, true,
       "aviso: --alvo no modelo do arquivo do caso: o Dg achado da a pressao pedida neste modelo",
       false},
      {"alvo bifasico", {"--alvo", "pressao-maxima=1.5e6"},
       "[modelo]\nescoamento = \"bifasico\"\n", false, nullptr, false},
      {"dispersao", {"--dispersao", "--amostras", "2"}, nullptr, true,
       "aviso: --dispersao no modelo do arquivo do caso: as pressoes das amostras", false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    DiretorioTrabalho dir;
    CasoTeste caso;
    caso.dt = "1.0e-3";
    prepara_caso(dir, caso);
    if (c.ajustes) dir.escreve("tavrum.toml", c.ajustes);
    const Execucao r = dir.executa_com(c.argumentos);
    ASSERT_EQ(r.status, 0) << r.erro;
    if (c.nota) {
      EXPECT_EQ(r.notas,
                "nota: o modelo do arquivo do caso da cerca de metade da pressao de um motor "
                "real: nao dimensione involucro nem bocal por ele; o modelo bifasico, o de "
                "projeto, se escolhe com [modelo] escoamento = \"bifasico\" em tavrum.toml, na "
                "pasta do motor\n");
    } else {
      EXPECT_EQ(r.notas, "");
    }
    EXPECT_EQ(r.avisos.find("modelo do arquivo do caso") != std::string::npos, c.aviso != nullptr)
        << r.avisos;
    if (c.aviso) {
      EXPECT_EQ(r.avisos.rfind(c.aviso, 0), 0u) << r.avisos;  // before anything else
    }
    EXPECT_EQ(r.avisos.find(sem_massa) == std::string::npos, c.massa) << r.avisos;
  }
}

}  // namespace
