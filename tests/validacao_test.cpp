// Validation against published static fires of KN-sugar motors (the data and
// the motors in tests/validacao/): each motor runs end to end in both flow
// models, and its thrust and pressure history is reduced to the same figures
// as the measured trace. The two-phase model must hold the total impulse
// within 20 % of the measurement with eficiencia_bocal 0.85 and Et 0.95,
// which are not fitted to these motors; the case file's gas model, which
// removes the condensed products twice, comes out about a third low.
//
// The figures are printed side by side, as the README's validation table
// gives them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "execucao.h"
#include "input/tabela.h"

using namespace tavrum;

namespace fs = std::filesystem;

namespace {

constexpr double sem_medida = std::numeric_limits<double>::quiet_NaN();
constexpr double pascal_por_bar = 1e5;
constexpr double pascal_por_MPa = 1e6;

// One sample of a history: time (s), thrust (N), chamber pressure (Pa, NaN
// where none was measured).
struct Amostra {
  double t, F, p;
};

// What a static fire is judged by.
struct Figuras {
  double It;        // total impulse, trapezoid over the whole history (N s)
  double F_pico;    // peak thrust (N)
  double t_queima;  // first to last sample above 5 % of the peak thrust (s)
  double F_media;   // impulse within the burn over its length (N)
  double p_pico;    // peak chamber pressure (Pa), NaN when not measured
};

// The burn is the thrust above this fraction of its peak: the run's own
// t_fim would count a tail-off that a test stand does not see.
constexpr double fracao_queima = 0.05;

double trapezio(const std::vector<Amostra>& h, std::size_t de, std::size_t ate) {
  double I = 0.0;
  for (std::size_t j = de; j < ate; ++j) I += (h[j + 1].t - h[j].t) * (h[j].F + h[j + 1].F) / 2.0;
  return I;
}

// The same reduction for a measured trace and for a run.
Figuras figuras(const std::vector<Amostra>& h) {
  Figuras f{.It = 0.0, .F_pico = 0.0, .t_queima = 0.0, .F_media = 0.0, .p_pico = sem_medida};
  if (h.size() < 2) return f;
  f.It = trapezio(h, 0, h.size() - 1);
  for (const Amostra& a : h) {
    f.F_pico = std::max(f.F_pico, a.F);
    if (!std::isnan(a.p)) f.p_pico = std::isnan(f.p_pico) ? a.p : std::max(f.p_pico, a.p);
  }
  const double limiar = fracao_queima * f.F_pico;
  std::size_t primeira = h.size(), ultima = 0;
  for (std::size_t j = 0; j < h.size(); ++j) {
    if (h[j].F <= limiar) continue;
    primeira = std::min(primeira, j);
    ultima = j;
  }
  if (primeira < ultima) {
    f.t_queima = h[ultima].t - h[primeira].t;
    f.F_media = trapezio(h, primeira, ultima) / f.t_queima;
  }
  return f;
}

// A trace as published: a heading line, then time (s), thrust (N) and,
// where measured, chamber pressure (MPa), comma-separated.
std::vector<Amostra> le_traco(const fs::path& arquivo) {
  std::ifstream f(arquivo);
  EXPECT_TRUE(f) << arquivo;
  std::vector<Amostra> h;
  std::string linha;
  std::getline(f, linha);
  while (std::getline(f, linha)) {
    if (linha.find_first_not_of(" \r") == std::string::npos) continue;
    std::istringstream s(linha);
    std::string t, F, p;
    std::getline(s, t, ',');
    std::getline(s, F, ',');
    const bool com_pressao = static_cast<bool>(std::getline(s, p, ','));
    h.push_back({.t = std::stod(t),
                 .F = std::stod(F),
                 .p = com_pressao ? std::stod(p) * pascal_por_MPa : sem_medida});
  }
  return h;
}

// The columns of a time-series row that the figures need (first column from
// 0, width): time, thrust, pressure in bar, solver trials.
constexpr std::size_t col_t = 8, col_Fd = 23, col_p = 53, col_iteracoes = 173;
constexpr std::size_t largura_real = 15, largura_inteiro = 8;

struct Serie {
  std::vector<Amostra> h;
  int32_t maior_iteracoes = 0;  // the most solver trials of a row
  int32_t pressoes_sem_numero = 0;
};

Serie le_serie(const std::string& bytes) {
  Serie s;
  std::istringstream f(bytes);
  std::string linha;
  std::getline(f, linha);  // the header
  while (std::getline(f, linha)) {
    const double p = std::stod(linha.substr(col_p, largura_real)) * pascal_por_bar;
    if (std::isnan(p)) ++s.pressoes_sem_numero;
    s.h.push_back({.t = std::stod(linha.substr(col_t, largura_real)),
                   .F = std::stod(linha.substr(col_Fd, largura_real)),
                   .p = p});
    s.maior_iteracoes =
        std::max(s.maior_iteracoes, std::stoi(linha.substr(col_iteracoes, largura_inteiro)));
  }
  return s;
}

// A validation motor: its folder under tests/validacao and what the data
// pins of it.
struct MotorValidado {
  const char* nome;    // folder, and the case's title
  const char* resumo;  // for the printed table
  bool com_pressao;    // the trace has chamber pressure
};

fs::path pasta(const MotorValidado& m) { return dados_testes() / "validacao" / m.nome; }

// The case file's solver limit, for the soundness check of the rows.
constexpr int32_t itmax_casos = 300;

struct Previsao {
  Figuras f;
  std::string avisos;
};

// The two flow models a motor is run in: its tavrum.toml as it is (the
// two-phase model with the nozzle's efficiency and exit), and the case
// file's own model, which is the same file without its [modelo] table: the
// gas model with an ideal nozzle expanded to ambient, as the program runs
// without settings. This gives the settings without the [modelo] table (up
// to the next table).
std::string sem_modelo(const std::string& ajustes) {
  const std::size_t de = ajustes.find("[modelo]");
  EXPECT_NE(de, std::string::npos);
  if (de == std::string::npos) return ajustes;
  const std::size_t ate = ajustes.find("\n[", de);
  return ajustes.substr(0, de) + (ate == std::string::npos ? "" : ajustes.substr(ate + 1));
}

// A variant of a motor's run: a [propelente] table added to its settings,
// and another time step in its case file.
struct Variante {
  std::string propelente;  // the table's text, empty for none
  const char* dt = nullptr;  // the case's time step as written, null for its own
};

Previsao corre(const MotorValidado& m, Escoamento modelo, const Variante& v = {}) {
  const char* nome_modelo = modelo == Escoamento::gas ? "gas" : "bifasico";
  DiretorioTrabalho dir;
  dir.copia_de(pasta(m) / "motor");
  const std::string ajustes = dir.le("tavrum.toml");
  EXPECT_NE(ajustes.find("escoamento = \"bifasico\""), std::string::npos) << m.nome;
  if (modelo == Escoamento::gas) dir.escreve("tavrum.toml", sem_modelo(ajustes));
  if (!v.propelente.empty()) dir.escreve("tavrum.toml", ajustes + "\n" + v.propelente);
  if (v.dt) {
    const std::string nome_caso = std::string("caso_") + m.nome + ".txt";
    std::string caso = dir.le(nome_caso);
    const std::string dt_proprio = "1.0e-3  :: Passo";
    const std::size_t onde = caso.find(dt_proprio);
    EXPECT_NE(onde, std::string::npos);
    caso.replace(onde, dt_proprio.size() - std::string("  :: Passo").size(), v.dt);
    dir.escreve(nome_caso, caso);
  }

  const Execucao e = dir.executa();
  EXPECT_EQ(e.status, 0) << m.nome << " " << nome_modelo << ":\n" << e.erro;
  const Serie s = le_serie(dir.le(std::string("output/") + m.nome + ".txt"));
  // Figures are worth comparing only from a run whose every step was solved.
  EXPECT_LE(s.maior_iteracoes, itmax_casos) << m.nome << " " << nome_modelo;
  EXPECT_EQ(s.pressoes_sem_numero, 0) << m.nome << " " << nome_modelo;
  return {.f = figuras(s.h), .avisos = e.avisos};
}

void imprime(const MotorValidado& m, const Figuras& med, const Previsao& gas, const Previsao& bi) {
  std::printf("\nvalidation: %s\n", m.resumo);
  std::printf("  Et 0.95; two-phase: eficiencia_bocal 0.85 and the nozzle's exit; gas: the case "
              "file's model, ideal nozzle\n");
  std::printf("  %-22s %10s %10s %10s %9s %9s\n", "figure", "measured", "gas", "two-phase",
              "gas/meas", "2ph/meas");
  const auto linha = [](const char* nome, double escala, double medido, double g, double b) {
    std::printf("  %-22s %10.5g %10.5g %10.5g %9.3f %9.3f\n", nome, medido / escala, g / escala,
                b / escala, g / medido, b / medido);
  };
  linha("total impulse (N s)", 1.0, med.It, gas.f.It, bi.f.It);
  linha("peak thrust (N)", 1.0, med.F_pico, gas.f.F_pico, bi.f.F_pico);
  linha("mean thrust (N)", 1.0, med.F_media, gas.f.F_media, bi.f.F_media);
  linha("burn time (s)", 1.0, med.t_queima, gas.f.t_queima, bi.f.t_queima);
  if (!std::isnan(med.p_pico)) {
    linha("peak pressure (MPa)", pascal_por_MPa, med.p_pico, gas.f.p_pico, bi.f.p_pico);
  } else {
    std::printf("  %-22s %10s %10.5g %10.5g\n", "peak pressure (MPa)", "-",
                gas.f.p_pico / pascal_por_MPa, bi.f.p_pico / pascal_por_MPa);
  }
  std::printf("  warnings, gas model:\n%s  warnings, two-phase model:\n%s", gas.avisos.c_str(),
              bi.avisos.c_str());
  std::fflush(stdout);
  testing::Test::RecordProperty("impulso_medido", std::to_string(med.It));
  testing::Test::RecordProperty("impulso_gas", std::to_string(gas.f.It));
  testing::Test::RecordProperty("impulso_bifasico", std::to_string(bi.f.It));
}

// The tolerance on the two-phase total impulse, and the band in which the
// case file's gas model falls short of the measurements on these motors.
constexpr double tolerancia_bifasico = 0.20;
constexpr double gas_minimo = 0.60, gas_maximo = 0.75;

void valida(const MotorValidado& m) {
  const Figuras med = figuras(le_traco(pasta(m) / "trace.csv"));
  const Previsao gas = corre(m, Escoamento::gas);
  const Previsao bi = corre(m, Escoamento::bifasico);
  imprime(m, med, gas, bi);
  EXPECT_NEAR(bi.f.It / med.It, 1.0, tolerancia_bifasico) << m.nome;
  EXPECT_GE(gas.f.It / med.It, gas_minimo) << m.nome;
  EXPECT_LE(gas.f.It / med.It, gas_maximo) << m.nome;
  EXPECT_EQ(std::isnan(med.p_pico), !m.com_pressao) << m.nome;
}

const MotorValidado olympus{.nome = "olympus",
                    .resumo = "olympus, O class, 7 BATES segments of KNSB, 2 July 2022",
                    .com_pressao = true};
const MotorValidado mandioca{.nome = "mandioca",
                     .resumo = "mandioca, 5 BATES segments of KNSB, its batch's burn rates",
                     .com_pressao = false};

}  // namespace

// The reduction of a history gives the figures the teams' data were
// published with: impulse by the trapezoid, the burn above 5 % of the peak.
TEST(Validacao, TracosDaoAsFigurasPublicadas) {
  struct {
    const MotorValidado& m;
    double It, F_pico, F_media, t_queima, p_pico;
  } casos[] = {
      {olympus, 22018.0, 6402.0, 3530.0, 6.22, 4.41e6},
      {mandioca, 9252.0, 2606.0, 1728.0, 5.34, sem_medida},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.m.nome);
    const Figuras f = figuras(le_traco(pasta(c.m) / "trace.csv"));
    // The published figures are rounded to three or four digits.
    constexpr double arredondamento = 1e-3;
    EXPECT_NEAR(f.It / c.It, 1.0, arredondamento);
    EXPECT_NEAR(f.F_pico / c.F_pico, 1.0, arredondamento);
    EXPECT_NEAR(f.F_media / c.F_media, 1.0, arredondamento);
    EXPECT_NEAR(f.t_queima / c.t_queima, 1.0, arredondamento);
    if (std::isnan(c.p_pico)) {
      EXPECT_TRUE(std::isnan(f.p_pico));
    } else {
      EXPECT_NEAR(f.p_pico / c.p_pico, 1.0, arredondamento);
    }
  }
}

// The burn-rate tables of the motors, as the program reads and looks them
// up, give the laws the motors' propellants were fired with.
TEST(Validacao, TabelasDaoAsLeisDeQueima) {
  struct Faixa {
    double p_max;  // MPa: the band's upper pressure
    double a;      // mm/s/MPa^n
    double n;
  };
  // The published KNSB law that olympus's team used; the last band also holds
  // above its pressure, as the table's last row does.
  const Faixa knsb[] = {{0.807, 10.708, 0.625},
                        {1.503, 8.763, -0.314},
                        {3.792, 7.852, -0.013},
                        {7.033, 3.907, 0.535},
                        {10.67, 9.653, 0.064}};
  // The mandioca batch's rates (mm/s) measured at chamber pressures (MPa).
  std::vector<std::pair<double, double>> medidas;
  {
    std::ifstream f(pasta(mandioca) / "burn_rate_mm_s_vs_MPa.csv");
    ASSERT_TRUE(f);
    std::string linha;
    std::getline(f, linha);
    double p, r;
    char virgula;
    while (f >> p >> virgula >> r)
      if (r > 0.0) medidas.emplace_back(p, r);
  }
  ASSERT_EQ(medidas.size(), 23u);

  const fs::path antes = fs::current_path();
  const auto tabela_de = [&](const MotorValidado& m) {
    DiretorioTrabalho dir(false);
    dir.copia_de(pasta(m) / "motor");
    fs::current_path(dir.caminho());
    const TabelaQueima t = le_tabela();
    fs::current_path(antes);
    return t;
  };
  const auto taxa_mm_s = [](const TabelaQueima& t, double p_MPa) {
    const LeiQueima lei = consulta_tabela(t, p_MPa * pascal_por_MPa);
    return lei.a * std::pow(p_MPa * pascal_por_MPa, lei.n) * 1e3;
  };

  const TabelaQueima o = tabela_de(olympus);
  for (double p : {0.101325, 0.5, 0.807, 0.81, 1.2, 1.503, 2.0, 3.792, 4.41, 5.3, 7.033, 9.0,
                   10.67, 15.0}) {
    const Faixa* f = &knsb[std::size(knsb) - 1];
    for (const Faixa& b : knsb)
      if (p <= b.p_max) {
        f = &b;
        break;
      }
    EXPECT_NEAR(taxa_mm_s(o, p) / (f->a * std::pow(p, f->n)), 1.0, 1e-12) << p << " MPa";
  }

  // Each measured rate holds from halfway to the pressure below it to
  // halfway to the one above: the nearest measurement, never one between.
  const TabelaQueima m = tabela_de(mandioca);
  for (std::size_t j = 0; j < medidas.size(); ++j) {
    const auto [p, r] = medidas[j];
    EXPECT_DOUBLE_EQ(taxa_mm_s(m, p), r) << p << " MPa";
    const double acima = j + 1 < medidas.size() ? (p + medidas[j + 1].first) / 2.0 : 2.0 * p;
    EXPECT_DOUBLE_EQ(taxa_mm_s(m, p + 0.49 * (acima - p)), r) << p << " MPa";
  }
  EXPECT_DOUBLE_EQ(taxa_mm_s(m, 0.101325), medidas.front().second);
}

TEST(Validacao, Olympus) { valida(olympus); }

TEST(Validacao, Mandioca) { valida(mandioca); }

namespace {

// KNSB's preset in place of the motors' own laws, and the mandioca team's
// own measured rates as a measured table, its points as published (the
// point at 0 aside), unfitted.
const char* const preset_knsb = "[propelente]\nnome = \"KNSB\"\n";

std::string taxa_medida_mandioca() {
  std::ifstream f(pasta(mandioca) / "burn_rate_mm_s_vs_MPa.csv");
  EXPECT_TRUE(f);
  std::string linha;
  std::getline(f, linha);
  std::string texto = "[propelente]\ntaxa_queima = [";
  double p, r;
  char virgula;
  const char* separador = "";
  while (f >> p >> virgula >> r) {
    if (!(p > 0.0)) continue;
    char par[64];
    std::snprintf(par, sizeof par, "%s[%.17g, %.17g]", separador, p * pascal_por_MPa, r * 1e-3);
    texto += par;
    separador = ", ";
  }
  return texto + "]\n";
}

void imprime_leis(const MotorValidado& m, const Figuras& med, const Previsao& faixas,
                  const Previsao& preset, const Previsao* medida) {
  std::printf("\nvalidation with named laws: %s (two-phase model)\n", m.resumo);
  std::printf("  %-22s %10s %10s %10s %10s %9s %9s %9s\n", "figure", "measured", "own table",
              "KNSB", "measured", "table/m", "KNSB/m", "rates/m");
  const auto linha = [&](const char* nome, double escala, double medido, double a, double b,
                         double c) {
    std::printf("  %-22s %10.5g %10.5g %10.5g %10.5g %9.3f %9.3f %9.3f\n", nome, medido / escala,
                a / escala, b / escala, c / escala, a / medido, b / medido, c / medido);
  };
  const auto c = [&](double Figuras::*f) { return medida ? medida->f.*f : sem_medida; };
  linha("total impulse (N s)", 1.0, med.It, faixas.f.It, preset.f.It, c(&Figuras::It));
  linha("peak thrust (N)", 1.0, med.F_pico, faixas.f.F_pico, preset.f.F_pico, c(&Figuras::F_pico));
  linha("mean thrust (N)", 1.0, med.F_media, faixas.f.F_media, preset.f.F_media,
        c(&Figuras::F_media));
  linha("burn time (s)", 1.0, med.t_queima, faixas.f.t_queima, preset.f.t_queima,
        c(&Figuras::t_queima));
  linha("peak pressure (MPa)", pascal_por_MPa, med.p_pico, faixas.f.p_pico, preset.f.p_pico,
        c(&Figuras::p_pico));
  std::printf("  warnings, KNSB:\n%s", preset.avisos.c_str());
  if (medida) std::printf("  warnings, measured rates:\n%s", medida->avisos.c_str());
  std::fflush(stdout);
}

}  // namespace

// The named propellant and a team's own measured rates run end to end and
// stay within the tolerance of the motors' own laws.
TEST(Validacao, PropelentePredefinidoETaxaMedida) {
  for (const MotorValidado* m : {&olympus, &mandioca}) {
    SCOPED_TRACE(m->nome);
    const Figuras med = figuras(le_traco(pasta(*m) / "trace.csv"));
    const Previsao faixas = corre(*m, Escoamento::bifasico);
    const Previsao preset = corre(*m, Escoamento::bifasico, {.propelente = preset_knsb, .dt = nullptr});
    std::optional<Previsao> medida;
    if (m == &mandioca)
      medida = corre(*m, Escoamento::bifasico, {.propelente = taxa_medida_mandioca(), .dt = nullptr});
    imprime_leis(*m, med, faixas, preset, medida ? &*medida : nullptr);
    EXPECT_NEAR(preset.f.It / med.It, 1.0, tolerancia_bifasico);
    if (medida) {
      EXPECT_NEAR(medida->f.It / med.It, 1.0, tolerancia_bifasico);
    }
  }
}

// With the KNSB bands the first steps of a coarse time step take the band
// of the pressure they reach, not the lowest band's law far above its range:
// the peak pressure keeps within 3 % of the 1 ms run's up to 10 ms.
TEST(Validacao, OPicoNaoDependeDoPassoDeTempo) {
  const Previsao fino = corre(olympus, Escoamento::bifasico);
  std::printf("\nolympus, two-phase, KNSB bands: peak pressure by time step\n  1 ms: %.4g MPa\n",
              fino.f.p_pico / pascal_por_MPa);
  for (const char* dt : {"5.0e-3", "10.0e-3"}) {
    SCOPED_TRACE(dt);
    const Previsao grosso = corre(olympus, Escoamento::bifasico, {.propelente = "", .dt = dt});
    std::printf("  %s s: %.4g MPa\n", dt, grosso.f.p_pico / pascal_por_MPa);
    EXPECT_NEAR(grosso.f.p_pico / fino.f.p_pico, 1.0, 0.03);
    EXPECT_NEAR(grosso.f.F_pico / fino.f.F_pico, 1.0, 0.03);
  }
  std::fflush(stdout);
}
