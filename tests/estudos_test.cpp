// The design tools' runs: the silent run and what it says of a run's end,
// the draws of a dispersion study, its statistics, and the study's files
// run in this process with a spread the settings file would give.

#include <gtest/gtest.h>

#include "simulacao_teste.h"
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "app/avisos.h"
#include "app/estudos.h"
#include "engine/marcha.h"
#include "estudos/amostra.h"
#include "estudos/corrida_silenciosa.h"
#include "estudos/dispersao.h"
#include "estudos/estatistica.h"
#include "execucao.h"
#include "io/arquivo.h"

using namespace tavrum;

namespace fs = std::filesystem;

namespace {

// The reference tube at a coarser step: about 600 rows, a few ms a run.
Caso tubo_rapido() {
  Caso c = tubo_referencia();
  c.titulo = "teste";
  c.titulo.resize(128, ' ');
  c.dt = 1e-3;
  return c;
}

// Runs in a scratch directory in this process, with no plotter on the PATH,
// and comes back.
class EmPasta {
 public:
  EmPasta() : antes_(fs::current_path()) {
    const char* path = std::getenv("PATH");
    path_ = path ? path : "";
    setenv("PATH", "/nonexistent", 1);
    fs::current_path(dir_.caminho());
  }
  ~EmPasta() {
    fs::current_path(antes_);
    setenv("PATH", path_.c_str(), 1);
  }
  const DiretorioTrabalho& dir() const { return dir_; }

 private:
  DiretorioTrabalho dir_;
  fs::path antes_;
  std::string path_;
};

// Every output file of a study of `caso`, run here with `tarefas` threads.
std::vector<std::pair<std::string, std::string>> estudo(const Caso& caso, const Dispersao& d,
                                                        std::optional<double> pressao_maxima,
                                                        int64_t amostras, int32_t tarefas) {
  EmPasta pasta;
  {
    ArquivoSaida console(std::string("console.txt"));
    Saidas saidas;
    saidas.pressao_maxima = pressao_maxima;
    saidas.caso = &caso;
    executa_dispersao(sim(caso), d, {.amostras = amostras, .tarefas = tarefas}, console, saidas);
    console.fecha();
  }
  return arquivos(pasta.dir(), "output");
}

std::string arquivo(const std::vector<std::pair<std::string, std::string>>& arquivos,
                    const std::string& nome) {
  for (const auto& [n, bytes] : arquivos)
    if (n == "output/" + nome) return bytes;
  return "";
}

std::vector<std::string> linhas(const std::string& texto) {
  std::vector<std::string> r;
  std::size_t inicio = 0;
  for (std::size_t fim; (fim = texto.find("\r\n", inicio)) != std::string::npos; inicio = fim + 2)
    r.push_back(texto.substr(inicio, fim - inicio));
  return r;
}

std::vector<std::string> campos(const std::string& linha) {
  std::vector<std::string> r;
  std::size_t inicio = 0;
  for (std::size_t fim; (fim = linha.find(',', inicio)) != std::string::npos; inicio = fim + 1)
    r.push_back(linha.substr(inicio, fim - inicio));
  r.push_back(linha.substr(inicio));
  return r;
}

Dispersao espalhada() {
  Dispersao d;
  d.semente = 7;
  d.a = 0.05;
  d.rho_p = 0.02;
  d.Dg = 0.01;
  d.Cd = 0.01;
  return d;
}

}  // namespace

// What the silent run says of how a run ended, case by case.
TEST(CorridaSilenciosa, SaysWhetherTheRunEndedAndWhetherItIsDoubtful) {
  Caso no_limite = tubo_rapido();
  no_limite.npassos = 100;  // the burn takes about 500 steps
  Caso frente = tubo_rapido();
  frente.grao = 4;
  frente.tx_ativ = 0.25;
  frente.De = 0.03;
  frente.Di = 0.01;
  frente.L = 0.05;
  frente.Dg = 0.006;
  Caso sem_celulas = frente;
  sem_celulas.tx_ativ = 0.0;
  Caso grosso = tubo_rapido();
  grosso.dt = 0.05;  // a handful of steps, more gas out than propellant in
  const struct {
    const char* nome;
    Caso caso;
    bool terminou, avisou, preparada;
  } casos[] = {
      {"tubo", tubo_rapido(), true, false, true},
      {"limite de passos", no_limite, false, true, true},
      {"frente de ativacao", frente, true, false, true},
      {"frente sem celulas", sem_celulas, false, true, false},
      {"passo grosso", grosso, true, true, true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    const Figuras f = corrida_silenciosa(sim(c.caso, nullptr), std::nullopt);
    EXPECT_EQ(f.terminou, c.terminou);
    EXPECT_EQ(f.avisos.algum(), c.avisou);
    EXPECT_EQ(f.preparada, c.preparada);
    EXPECT_EQ(std::isfinite(f.p_max), c.preparada);
    if (!c.preparada) continue;
    EXPECT_GT(f.p_max, c.caso.pa);
    EXPECT_LE(f.p_media, f.p_max);
    EXPECT_GT(f.It, 0.0);
    EXPECT_GT(f.Is_massa, 0.0);
  }
}

// The kinds of warning a silent run tells apart, each provoked alone: the
// tube as it is warns of nothing (its peak is far below 100 bar).
TEST(CorridaSilenciosa, TellsTheKindsOfWarningApart) {
  Caso estreita = tubo_rapido();
  estreita.Dg = 0.016;  // the 20 mm core's area is 1.56 times the throat's
  Caso descola = tubo_rapido();
  descola.modelo.diametro_saida = 0.05;  // expands far below ambient
  Caso ignorada = tubo_rapido();
  ignorada.modelo.diametro_saida = 0.005;
  const struct {
    const char* nome;
    Caso caso;
    std::optional<double> pressao_maxima;
    AvisosCorrida esperados;
  } casos[] = {
      {"nenhum", tubo_rapido(), std::nullopt, {}},
      {"alma estreita", estreita, std::nullopt, {.erosiva = true}},
      {"pico acima do involucro", tubo_rapido(), 2e5, {.pressao = true}},
      {"escoamento descolado", descola, std::nullopt, {.descolou = true}},
      {"saida ignorada", ignorada, std::nullopt, {.saida_ignorada = true}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    const Figuras f = corrida_silenciosa(sim(c.caso, nullptr), c.pressao_maxima);
    EXPECT_EQ(f.avisos.duvida, c.esperados.duvida);
    EXPECT_EQ(f.avisos.erosiva, c.esperados.erosiva);
    EXPECT_EQ(f.avisos.pressao, c.esperados.pressao);
    EXPECT_EQ(f.avisos.descolou, c.esperados.descolou);
    EXPECT_EQ(f.avisos.saida_ignorada, c.esperados.saida_ignorada);
    EXPECT_EQ(f.avisos.algum(), c.esperados.algum());
  }
}

// A silent run is doubtful exactly when the driver would warn of the run's
// outcome, whatever the model and the time step: too few steps, more gas
// than propellant (in the two-phase model, beyond the sum's own error),
// solves that failed.
TEST(CorridaSilenciosa, DoubtfulWhenTheDriverWarns) {
  int duvidosas = 0, sas = 0;
  for (const Escoamento escoamento : {Escoamento::gas, Escoamento::bifasico}) {
    for (const double dt : {1e-3, 1.5e-2, 6e-2}) {
      Caso caso = tubo_rapido();
      caso.modelo.escoamento = escoamento;
      caso.dt = dt;
      caso.npassos = 3000;  // a tail-off that never empties stops soon
      SCOPED_TRACE(std::string(escoamento == Escoamento::gas ? "gas" : "bifasico") +
                   ", dt = " + std::to_string(dt));
      const Simulacao s = sim(caso);
      Marcha m = inicia_marcha(s, grao_de(caso));
      while (avanca(m).tipo != Avanco::Tipo::fim) {
      }
      const std::vector<std::string> avisos = avisos_da_corrida(s, desfecho(m), m.g, std::nullopt);
      const Figuras f = corrida_silenciosa(sim(caso, nullptr), std::nullopt);
      std::string todos;
      for (const std::string& a : avisos) todos += a + "\n";
      EXPECT_EQ(f.avisos.duvida, !avisos.empty()) << todos;
      ++(avisos.empty() ? sas : duvidosas);
    }
  }
  // Both outcomes were met.
  EXPECT_GT(duvidosas, 0);
  EXPECT_GT(sas, 0);
}

// A sample's draw follows the recipe every machine must follow: a 64-bit
// Mersenne Twister seeded with seed_seq{semente, j}, one standard normal
// distribution for the sample's ten draws, |z| > 3 drawn again.
TEST(Amostras, DrawsFollowTheRecipeAndDependOnlyOnSeedAndNumber) {
  Dispersao d;
  d.semente = 12345;
  d.a = 0.1;
  d.Dg = 0.2;
  for (int64_t j : {1, 2, 1000, 9999999}) {
    std::seed_seq semente{uint64_t{12345}, static_cast<uint64_t>(j)};
    std::mt19937_64 gerador(semente);
    std::normal_distribution<double> normal;
    std::array<double, numero_entradas> z{};
    for (double& v : z) {
      v = normal(gerador);
      while (std::fabs(v) > 3.0) v = normal(gerador);
    }
    const std::array<double, numero_entradas> f = fatores(d, j);
    EXPECT_EQ(f[0], 1.0 + 0.1 * z[0]) << j;
    EXPECT_EQ(f[3], 1.0 + 0.2 * z[3]) << j;
    for (std::size_t k : {1, 2, 4, 5, 6, 7, 8, 9}) EXPECT_EQ(f[k], 1.0) << j;
  }
  // Every key draws, dispersed or not: a's factor is the same whether Dg's
  // sigma is 0 or not.
  Dispersao so_a = d;
  so_a.Dg = 0.0;
  EXPECT_EQ(fatores(so_a, 5)[0], fatores(d, 5)[0]);
  EXPECT_NE(fatores(d, 5)[0], fatores(d, 6)[0]);
  Dispersao outra = d;
  outra.semente = 12346;
  EXPECT_NE(fatores(outra, 5)[0], fatores(d, 5)[0]);

  // Over many samples, z is a standard normal cut at 3 sigma.
  Dispersao todas;
  todas.a = todas.n = todas.rho_p = todas.Dg = todas.De = todas.Di = todas.L = todas.Et =
      todas.Cd = todas.eficiencia_bocal = 0.1;
  double soma = 0.0, quadrados = 0.0;
  int n = 0;
  for (int64_t j = 1; j <= 2000; ++j)
    for (double f : fatores(todas, j)) {
      const double z = (f - 1.0) / 0.1;
      ASSERT_LE(std::fabs(z), 3.0 + 1e-12);
      soma += z;
      quadrados += z * z;
      ++n;
    }
  EXPECT_NEAR(soma / n, 0.0, 0.05);
  EXPECT_NEAR(std::sqrt(quadrados / n), 0.9866, 0.05);
}

TEST(Amostras, TheCaseOfASample) {
  Caso caso = tubo_rapido();
  caso.modelo.eficiencia_bocal = 0.99;
  caso.modelo.segmentos = {{.De = 0.05, .Di = 0.02, .L = 0.08, .faces_inibidas = 0},
                           {.De = 0.05, .Di = 0.018, .L = 0.07, .faces_inibidas = 2}};
  std::array<double, numero_entradas> f{};
  f.fill(1.0);
  f[static_cast<std::size_t>(Entrada::Di)] = 1.1;
  f[static_cast<std::size_t>(Entrada::L)] = 0.9;
  f[static_cast<std::size_t>(Entrada::eficiencia_bocal)] = 1.05;
  const Simulacao c = simulacao_da_amostra(sim(caso), f);
  const DescricaoGrao& g = c.motor.grao;
  EXPECT_EQ(g.Di, 0.02 * 1.1);
  EXPECT_EQ(g.L, 0.08 * 0.9);
  EXPECT_EQ(c.motor.bocal.Dg, caso.Dg);
  EXPECT_EQ(c.motor.bocal.At, sim(caso).motor.bocal.At);
  // Every segment takes the same factors; the efficiency stops at 1.
  ASSERT_EQ(g.segmentos.size(), 2u);
  EXPECT_EQ(g.segmentos[0].Di, 0.02 * 1.1);
  EXPECT_EQ(g.segmentos[1].Di, 0.018 * 1.1);
  EXPECT_EQ(g.segmentos[1].L, 0.07 * 0.9);
  EXPECT_EQ(g.segmentos[1].De, 0.05);
  EXPECT_EQ(g.segmentos[1].faces_inibidas, 2);
  EXPECT_EQ(c.motor.bocal.eficiencia, 1.0);

  // A table's rows take the factors of a and n.
  TabelaQueima t{.N = 2, .p_tab = {1e6, 1e7}, .n_tab = {0.3, 0.4}, .a_tab = {1e-4, 2e-4}};
  f[static_cast<std::size_t>(Entrada::a)] = 1.2;
  tabela_da_amostra(t, f);
  EXPECT_EQ(t.a_tab[1], 2e-4 * 1.2);
  EXPECT_EQ(t.n_tab[1], 0.4);
  EXPECT_EQ(t.p_tab[1], 1e7);
}

TEST(Estatistica, PercentilesByNearestRankMeanDeviationAndWilson) {
  std::vector<double> cem;
  for (int k = 100; k >= 1; --k) cem.push_back(k);
  const ResumoFigura r = resume_figura(cem);
  EXPECT_EQ(r.percentil, (std::array<double, 5>{1, 5, 50, 95, 99}));
  EXPECT_EQ(r.media, 50.5);
  EXPECT_NEAR(r.desvio, 29.011491975882016, 1e-12);

  // Ten values: ranks 1, 1, 5, 10, 10.
  const ResumoFigura dez = resume_figura({9, 8, 7, 6, 5, 4, 3, 2, 1, 0});
  EXPECT_EQ(dez.percentil, (std::array<double, 5>{0, 0, 4, 9, 9}));

  // Values that are not numbers are left out; values all alike have a
  // deviation of exactly 0.
  const double nan = std::nan("");
  const ResumoFigura iguais = resume_figura({0.1, nan, 0.1, 0.1, INFINITY});
  EXPECT_EQ(iguais.validas, 3);
  EXPECT_EQ(iguais.media, 0.1);
  EXPECT_EQ(iguais.desvio, 0.0);

  // Wilson's interval at z = 1.959964, against published values.
  const struct {
    int64_t k, n;
    double baixo, alto;
  } casos[] = {{0, 10, 0.0, 0.27753}, {5, 10, 0.23659, 0.76341}, {1, 1000, 0.00017655, 0.0056564},
               {1000, 1000, 0.99617, 1.0}};
  for (const auto& c : casos) {
    const Proporcao p = wilson(c.k, c.n);
    EXPECT_NEAR(p.baixo, c.baixo, 5e-5) << c.k << "/" << c.n;
    EXPECT_NEAR(p.alto, c.alto, 5e-5) << c.k << "/" << c.n;
    EXPECT_EQ(p.p, static_cast<double>(c.k) / static_cast<double>(c.n));
  }
  EXPECT_EQ(wilson(0, 1000).baixo, 0.0);
  EXPECT_EQ(wilson(1000, 1000).alto, 1.0);
}

TEST(Estatistica, HistogramHoldsEveryFiniteValue) {
  std::vector<double> v;
  for (int k = 0; k < 1000; ++k) v.push_back(std::sin(k) * 3.0 + 10.0);
  v.push_back(NAN);
  const Histograma h = histograma(v);
  ASSERT_EQ(h.contagens.size(), 20u);  // ceil(2 * 1000^(1/3))
  int64_t total = 0;
  for (int64_t c : h.contagens) total += c;
  EXPECT_EQ(total, 1000);
  const Histograma um = histograma({2.0, 2.0, 2.0});
  ASSERT_EQ(um.contagens.size(), 1u);
  EXPECT_EQ(um.contagens[0], 3);
  EXPECT_LT(um.inicio, 2.0);
  EXPECT_GT(um.inicio + um.largura, 2.0);
}

// The study's files do not depend on how many threads ran its samples.
TEST(Dispersao, FilesAreTheSameWithOneAndTwoThreads) {
  const Caso caso = tubo_rapido();
  const auto um = estudo(caso, espalhada(), 5e6, 50, 1);
  const auto dois = estudo(caso, espalhada(), 5e6, 50, 2);
  ASSERT_EQ(um.size(), dois.size());
  for (std::size_t k = 0; k < um.size(); ++k) {
    EXPECT_EQ(um[k].first, dois[k].first);
    EXPECT_TRUE(um[k].second == dois[k].second) << um[k].first;
  }
  // Every file of the study is there, CR LF ended; the CSV has a row per sample.
  for (const char* nome : {"teste_dispersao.txt", "teste_dispersao.csv",
                           "teste_dispersao_pressao.gnu", "teste_dispersao_impulso.gnu"}) {
    const std::string bytes = arquivo(um, nome);
    ASSERT_FALSE(bytes.empty()) << nome;
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n") << nome;
  }
  const std::vector<std::string> csv = linhas(arquivo(um, "teste_dispersao.csv"));
  ASSERT_EQ(csv.size(), 51u);
  EXPECT_EQ(csv[0],
            "j,a,n,rho_p,Dg,De,Di,L,Et,Cd,eficiencia_bocal,pressao_maxima_Pa,pressao_media_Pa,"
            "impulso_total_Ns,tempo_queima_s,empuxo_maximo_N,impulso_especifico_massa_s,avisou,"
            "terminou");
  EXPECT_EQ(campos(csv[50])[0], "50");
  // The casing's rating is marked on the pressure histogram.
  EXPECT_NE(arquivo(um, "teste_dispersao_pressao.gnu").find("'pressao maxima do involucro' at 50,"),
            std::string::npos);
  EXPECT_NE(arquivo(um, "teste_dispersao.txt").find("Pressao maxima do involucro: 50 bar"),
            std::string::npos);
}

// Sample j is the same in a study of any size, and the same seed gives the
// same study.
TEST(Dispersao, SampleRowsDependOnlyOnSeedAndNumber) {
  const Caso caso = tubo_rapido();
  const std::vector<std::string> vinte =
      linhas(arquivo(estudo(caso, espalhada(), std::nullopt, 20, 2), "teste_dispersao.csv"));
  const std::vector<std::string> trinta =
      linhas(arquivo(estudo(caso, espalhada(), std::nullopt, 30, 2), "teste_dispersao.csv"));
  ASSERT_EQ(vinte.size(), 21u);
  ASSERT_EQ(trinta.size(), 31u);
  for (std::size_t k = 0; k < vinte.size(); ++k) EXPECT_EQ(vinte[k], trinta[k]);
  Dispersao outra = espalhada();
  outra.semente = 8;
  const std::vector<std::string> semente8 =
      linhas(arquivo(estudo(caso, outra, std::nullopt, 20, 2), "teste_dispersao.csv"));
  EXPECT_NE(semente8[1], vinte[1]);
}

// With only the throat dispersed, the inputs of every sample but Dg are the
// case's, and the percentiles of the figures the throat moves one way hold
// the nominal between P1 and P99.
TEST(Dispersao, OnlyTheThroatDispersedBracketsTheNominal) {
  const Caso caso = tubo_rapido();
  Dispersao d;
  d.Dg = 0.02;
  const auto arquivos = estudo(caso, d, std::nullopt, 60, 2);
  const std::vector<std::string> csv = linhas(arquivo(arquivos, "teste_dispersao.csv"));
  ASSERT_EQ(csv.size(), 61u);
  const std::vector<std::string> nominal = {"0.0001007", "0.31900000000000001", "1800"};
  for (std::size_t k = 1; k < csv.size(); ++k) {
    const std::vector<std::string> c = campos(csv[k]);
    EXPECT_EQ(std::stod(c[1]), caso.a);
    EXPECT_EQ(std::stod(c[3]), caso.rho_p);
    EXPECT_EQ(std::stod(c[6]), caso.Di);
    EXPECT_NE(std::stod(c[4]), caso.Dg);
    EXPECT_EQ(c.back(), "1");  // every sample ended its burn
  }
  const Figuras f = corrida_silenciosa(sim(caso, nullptr), std::nullopt);
  const std::string txt = arquivo(arquivos, "teste_dispersao.txt");
  // Rows: name, nominal, mean, deviation, P1, P5, P50, P95, P99.
  const struct {
    const char* rotulo;
    double nominal, escala;
  } figuras[] = {{"Pressao maxima (bar)", f.p_max, 1e5},
                 {"Pressao media (bar)", f.p_media, 1e5},
                 {"Tempo de queima total (s)", f.t_queima, 1.0}};
  for (const auto& fig : figuras) {
    SCOPED_TRACE(fig.rotulo);
    const std::size_t i = txt.find(fig.rotulo);
    ASSERT_NE(i, std::string::npos);
    std::vector<double> v;
    std::size_t p = i + 42;
    for (int k = 0; k < 8; ++k) {
      std::size_t usado = 0;
      v.push_back(std::stod(txt.substr(p), &usado));
      p += usado;
    }
    EXPECT_NEAR(v[0], fig.nominal / fig.escala, 1e-6 * v[0]);
    EXPECT_LT(v[3], v[0]);  // P1 < nominal
    EXPECT_GT(v[7], v[0]);  // P99 > nominal
    EXPECT_GT(v[2], 0.0);   // a spread
  }
}

// The program with --dispersao: the nominal run's files as usual, then the
// study's; the histograms drawn by the plotter, which runs nothing of a
// hostile title.
TEST(Dispersao, EndToEndDrawsBothHistogramsAndRunsNothingOfTheTitle) {
  if (access("/usr/bin/gnuplot", X_OK) != 0)
    GTEST_SKIP() << "gnuplot is not installed (apt-get install -y gnuplot-nox)";
  DiretorioTrabalho dir;
  CasoTeste caso;
  caso.titulo = "\"x'; system 'touch PWNED'; '\"";
  caso.dt = "1.0e-3";
  prepara_caso(dir, caso);
  const Execucao r = dir.executa_com({"--dispersao", "--amostras", "4", "--tarefas", "2"},
                                     "/usr/bin:/bin");
  ASSERT_EQ(r.status, 0) << r.erro;
  EXPECT_FALSE(dir.existe("PWNED"));
  const std::string T = "x'; system 'touch PWNED'; '";
  for (const char* cauda : {"_resultados.txt", ".eng", "_forca.png", "_dispersao.txt",
                            "_dispersao.csv", "_dispersao_pressao.png", "_dispersao_impulso.png"}) {
    ASSERT_TRUE(dir.existe("output/" + T + cauda)) << cauda;
  }
  EXPECT_EQ(dir.le("output/" + T + "_dispersao_pressao.png").substr(1, 3), "PNG");
  EXPECT_EQ(dir.le("output/" + T + "_dispersao_impulso.png").substr(1, 3), "PNG");
  // The script names the picture in its second record, whole, the title's
  // apostrophes doubled inside the quoted name: safe to run by hand too.
  const std::string script = dir.le("output/" + T + "_dispersao_pressao.gnu");
  const std::string T_citado = "x''; system ''touch PWNED''; ''";
  EXPECT_NE(script.find("\r\n set out './output/" + T_citado + "_dispersao_pressao.png'\r\n"),
            std::string::npos)
      << script;
  EXPECT_EQ(linhas(dir.le("output/" + T + "_dispersao.csv")).size(), 5u);

  // Without a spread every sample is the nominal motor, and a warning says
  // so; with one, none.
  const std::string sem_desvio = "amostras repetem o motor nominal";
  EXPECT_NE(r.avisos.find("as 4 " + sem_desvio), std::string::npos) << r.avisos;
  dir.escreve("tavrum.toml", "[dispersao]\na = 0.05\n");
  const Execucao com_desvio =
      dir.executa_com({"--dispersao", "--amostras", "2"}, "/usr/bin:/bin");
  ASSERT_EQ(com_desvio.status, 0) << com_desvio.erro;
  EXPECT_EQ(com_desvio.avisos.find(sem_desvio), std::string::npos) << com_desvio.avisos;
}

// A name planted where a design tool writes after its long part (a link to a
// file of the user's) fails the run at once, before the samples or the
// search, and nothing is written through it.
TEST(Estudos, PlantedNamesFailBeforeTheLongPart) {
  const struct {
    std::vector<std::string> argumentos;
    const char* nome;
  } casos[] = {
      {{"--dispersao", "--amostras", "50"}, "teste_dispersao.txt"},
      {{"--dispersao", "--amostras", "50"}, "teste_dispersao_impulso.png"},
      {{"--alvo", "pressao-maxima=1.5e6"}, "teste_alvo.txt"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    DiretorioTrabalho dir;
    CasoTeste caso;
    caso.dt = "1.0e-3";
    prepara_caso(dir, caso);
    dir.escreve("do_usuario.txt", "meu\n");
    fs::create_symlink(dir.caminho() / "do_usuario.txt", dir.caminho() / "output" / c.nome);
    const Execucao r = dir.executa_com(c.argumentos);
    EXPECT_EQ(r.status, 30) << r.erro;
    EXPECT_NE(r.erro.find(c.nome), std::string::npos) << r.erro;
    EXPECT_EQ(dir.le("do_usuario.txt"), "meu\n");
    // No sample was run; the target's search and run were not either.
    if (dir.existe("output/teste_dispersao.csv")) {
      EXPECT_LE(linhas(dir.le("output/teste_dispersao.csv")).size(), 1u);
    }
    if (c.argumentos[0] == "--alvo") {
      EXPECT_FALSE(dir.existe("output/teste.txt"));
    }
  }
}

namespace {

// A nozzle whose flow separates only while the chamber is near ambient, as
// the motor lights and in its tail-off, does what every nozzle does: no
// sample warns of it. One that separates through the burn does, and the
// study's summary counts the samples of each kind of warning.
TEST(Dispersao, CountsWarningsByKindButNotASeparationAtLowPressure) {
  Caso baixa = tubo_rapido();
  baixa.modelo.diametro_saida = 0.02;  // separates below a few bar only
  Caso descola = tubo_rapido();
  descola.modelo.diametro_saida = 0.05;  // expands far below ambient all along

  const Simulacao s = sim(baixa);
  Marcha m = inicia_marcha(s, grao_de(baixa));
  while (avanca(m).tipo != Avanco::Tipo::fim) {
  }
  ASSERT_GT(m.totais.linhas_separadas, 0);  // the run's own warning still says so
  const Figuras f = corrida_silenciosa(sim(baixa), std::nullopt);
  EXPECT_FALSE(f.avisos.descolou);
  EXPECT_FALSE(f.avisos.algum());
  const Figuras g = corrida_silenciosa(sim(descola), std::nullopt);
  EXPECT_TRUE(g.avisos.descolou);
  EXPECT_EQ(g.avisos.tipos, 1U << static_cast<unsigned>(TipoAviso::descolamento));

  const auto resumo = [](const Caso& caso, std::optional<double> pressao_maxima) {
    const std::string txt =
        arquivo(estudo(caso, espalhada(), pressao_maxima, 20, 2), "teste_dispersao.txt");
    return txt.substr(txt.find("Amostras com aviso"));
  };
  const std::string sem = resumo(baixa, std::nullopt);
  EXPECT_EQ(sem.rfind("Amostras com aviso: 0 de 20\r\n", 0), 0u) << sem;
  EXPECT_NE(sem.find("  escoamento descolado no bocal: 0 de 20 (em mais de 1 % das linhas da "
                     "queima; so na ignicao e na despressurizacao nao conta)\r\n"),
            std::string::npos)
      << sem;
  EXPECT_NE(sem.find("\r\nAmostras por tipo de aviso (uma amostra pode ter varios):\r\n"
                     "  nenhum aviso\r\n"),
            std::string::npos)
      << sem;
  const std::string com = resumo(descola, 2e5);
  EXPECT_EQ(com.rfind("Amostras com aviso: 20 de 20\r\n", 0), 0u) << com;
  EXPECT_NE(com.find("Amostras por tipo de aviso (uma amostra pode ter varios):\r\n"
                     "  pico de pressao acima do limite do involucro: 20 de 20\r\n"
                     "  escoamento descolado no bocal durante a queima: 20 de 20\r\n"),
            std::string::npos)
      << com;
}

}  // namespace
