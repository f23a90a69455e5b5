// The throat for a target pressure: the search on every grain type in both
// flow models, the copy of the case file with the throat found, and the
// program's runs with --alvo, reached and out of reach.

#include <gtest/gtest.h>

#include "simulacao_teste.h"

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/estudos.h"
#include "engine/marcha.h"
#include "estudos/alvo.h"
#include "estudos/corrida_silenciosa.h"
#include "execucao.h"
#include "reports/relatorio_alvo.h"

using namespace tavrum;

namespace fs = std::filesystem;

namespace {

// A small motor of each grain type, a few hundred to a couple of thousand
// steps a run.
std::vector<std::pair<const char*, Caso>> motores() {
  Caso base = tubo_referencia();
  base.dt = 1e-3;
  std::vector<std::pair<const char*, Caso>> r;
  auto com = [&](const char* nome, int32_t grao, double Dg, double De, double Di, double L) {
    Caso c = base;
    c.grao = grao;
    c.Dg = Dg;
    c.De = De;
    c.Di = Di;
    c.L = L;
    r.emplace_back(nome, c);
    return &r.back().second;
  };
  com("cilindrico", 1, 0.004, 0.03, 0.005, 0.02)->dt = 2e-3;
  com("tubular interna", 2, 0.008, 0.05, 0.02, 0.08);
  com("tubular toda", 3, 0.010, 0.05, 0.02, 0.08);
  Caso* frente = com("frente de ativacao", 4, 0.006, 0.03, 0.01, 0.05);
  frente->tx_ativ = 0.25;
  Caso* externo = com("cilindro externo", 5, 0.008, 0.03, 0.005, 0.05);
  externo->tol = 1e-6;  // also the area (m2) that ends this grain's burn
  com("tubular coroas", 6, 0.010, 0.05, 0.02, 0.08);
  com("quatro segmentos", 7, 0.012, 0.05, 0.02, 0.16);
  com("dois segmentos", 8, 0.010, 0.05, 0.02, 0.08);
  return r;
}

bool atingiu(const BuscaAlvo& b, double alvo) {
  return std::fabs(b.figura - alvo) <= 1e-4 * alvo;
}

// Where the bracket closed without meeting the figure (a mean pressure that
// jumps as the burn gains a step): the two last throats on either side of
// the target, a relative 1e-9 apart.
bool intervalo_fechou(const BuscaAlvo& b, double alvo) {
  for (std::size_t i = 0; i < b.tentativas.size(); ++i)
    for (std::size_t k = 0; k < b.tentativas.size(); ++k) {
      const TentativaAlvo& x = b.tentativas[i];
      const TentativaAlvo& y = b.tentativas[k];
      if (x.Dg < y.Dg && x.figura > alvo && y.figura < alvo && y.Dg - x.Dg < 1e-9 * y.Dg &&
          (b.Dg == x.Dg || b.Dg == y.Dg))
        return true;
    }
  return false;
}

}  // namespace

TEST(Alvo, MeetsTheTargetOnEveryGrainInBothModels) {
  for (const Escoamento escoamento : {Escoamento::gas, Escoamento::bifasico}) {
    for (auto [nome, caso] : motores()) {
      caso.modelo.escoamento = escoamento;
      SCOPED_TRACE(std::string(nome) + (escoamento == Escoamento::gas ? " gas" : " bifasico"));
      const Figuras nominal = corrida_silenciosa(sim(caso, nullptr), std::nullopt);
      // A higher figure needs a narrower throat, a lower one a wider throat.
      // The case file's model crawls through the near-ambient pressures of
      // a throat twice as wide (its solver's trials, a slow tail-off), so
      // it is asked for higher figures only; the wider bracket is tried in
      // the two-phase model.
      const double media = escoamento == Escoamento::gas ? 1.2 : 0.8;
      const struct {
        FiguraAlvo figura;
        double valor;
      } alvos[] = {{FiguraAlvo::pressao_maxima, 1.3 * nominal.p_max},
                   {FiguraAlvo::pressao_media, media * nominal.p_media}};
      for (const auto& a : alvos) {
        const BuscaAlvo b = busca_alvo(sim(caso, nullptr), {.figura = a.figura, .valor = a.valor});
        ASSERT_TRUE(b.alcancado) << nome_figura(a.figura);
        EXPECT_TRUE(atingiu(b, a.valor) || intervalo_fechou(b, a.valor))
            << nome_figura(a.figura) << ": " << b.figura << " for " << a.valor;
        EXPECT_LE(b.Dg, Dg_maximo(sim(caso)));
        EXPECT_LT(b.tentativas.size(), 40u);
        // The answer is the run the driver then makes.
        EXPECT_EQ(figura_alvo(sim(caso, nullptr), a.figura, b.Dg), b.figura);
      }
    }
  }
}

TEST(Alvo, AJumpOfTheFigureIsReportedWithTheThroatsAroundIt) {
  // A band table whose rate jumps by half at the nominal peak: no throat
  // gives a peak just above it.
  Caso caso = tubo_referencia();
  caso.dt = 1e-3;
  const double p_max = corrida_silenciosa(sim(caso, nullptr), std::nullopt).p_max;
  caso.tab_pq = 1;
  const TabelaQueima tabela{.N = 2,
                            .p_tab = {p_max, 1e12},
                            .n_tab = {caso.n, caso.n},
                            .a_tab = {caso.a, 1.5 * caso.a}};
  const BuscaAlvo b =
      busca_alvo(sim(caso, &tabela), {.figura = FiguraAlvo::pressao_maxima, .valor = 1.05 * p_max});
  ASSERT_TRUE(b.alcancado);
  EXPECT_TRUE(b.salto);
  EXPECT_LT(b.Dg_baixo, b.Dg_alto);
  EXPECT_GT(b.figura_baixo, 1.05 * p_max);
  EXPECT_LE(b.figura_alto, 1.0 * p_max);
  EXPECT_TRUE(b.Dg == b.Dg_baixo || b.Dg == b.Dg_alto);

  // Met within the tolerance, no jump is reported.
  const BuscaAlvo liso =
      busca_alvo(sim(caso, &tabela), {.figura = FiguraAlvo::pressao_maxima, .valor = 0.9 * p_max});
  EXPECT_FALSE(liso.salto);
}

TEST(Alvo, OutOfReachGivesTheRangeTried) {
  Caso caso = tubo_referencia();
  caso.dt = 1e-3;
  caso.modelo.escoamento = Escoamento::bifasico;
  // Even a throat as wide as the core keeps more than this in the chamber.
  const BuscaAlvo baixo = busca_alvo(sim(caso, nullptr), {.figura = FiguraAlvo::pressao_maxima, .valor = 1e5});
  EXPECT_FALSE(baixo.alcancado);
  EXPECT_EQ(baixo.Dg_max, caso.Di);
  EXPECT_EQ(baixo.Dg_min, caso.Dg);
  EXPECT_GT(baixo.figura_min, 1e5);
  EXPECT_EQ(baixo.Dg, caso.Di);  // the trial nearest the target
}

TEST(Alvo, WidestThroatOfEachGrain) {
  Caso c = tubo_referencia();
  EXPECT_EQ(Dg_maximo(sim(c)), 0.02);
  c.grao = 1;
  EXPECT_EQ(Dg_maximo(sim(c)), 0.025);
  c.grao = 5;
  EXPECT_EQ(Dg_maximo(sim(c)), 0.025);
  c.grao = 9;
  c.modelo.segmentos = {{.De = 0.05, .Di = 0.02, .L = 0.08, .faces_inibidas = 0},
                        {.De = 0.05, .Di = 0.015, .L = 0.08, .faces_inibidas = 0}};
  EXPECT_EQ(Dg_maximo(sim(c)), 0.015);
}

TEST(Alvo, FirstTokenOfTheThroatsRecordReplaced) {
  const struct {
    const char* registro;
    const char* esperado;
  } casos[] = {
      {"0.0065  :: Diametro da garganta (m)", "X  :: Diametro da garganta (m)"},
      {"  6.5e-3,0.05", "  X,0.05"},
      {"0,0065 :: decimal comma", "X :: decimal comma"},
      {"1,5 :: decimal comma", "X :: decimal comma"},
      {"\t0.0065\t:: tab", "\tX\t:: tab"},
      {"2*0.0065 :: repeated", "X :: repeated"},
      {"0.0065", "X"},
      {",  :: a null", "X ,  :: a null"},
      {"/ slash", "X / slash"},
      {"", "X"},
  };
  for (const auto& c : casos) EXPECT_EQ(troca_primeiro_token(c.registro, "X"), c.esperado);
  EXPECT_EQ(Dg_exato(0.0066690254863186931), "0.0066690254863186931");
  EXPECT_EQ(std::stod(Dg_exato(1.0 / 3.0)), 1.0 / 3.0);
}

// The program with --alvo: the usual run with the throat found, its console
// line, and a case file in T_alvo.txt that runs the same motor.
TEST(Alvo, EndToEndReachedAndOutOfReach) {
  DiretorioTrabalho dir;
  CasoTeste caso;
  caso.dt = "1.0e-3";
  // An empty record between the title and the throat: the reader passes
  // over it, and so does the copy.
  std::string texto = caso.texto();
  texto.insert(texto.find("\r\n") + 2, "\r\n");
  dir.escreve("tavrum_1p4.in", "'caso.txt'\r\n");
  dir.escreve("caso.txt", texto);
  const Execucao r = dir.executa_com({"--alvo", "pressao-maxima=1.5e6"});
  ASSERT_EQ(r.status, 0) << r.erro;
  const std::string fim = " Dg para o alvo = ";
  const std::size_t k = r.saida.rfind(fim);
  ASSERT_NE(k, std::string::npos) << r.saida;
  const std::string Dg = r.saida.substr(k + fim.size(), r.saida.find(" m\r\n", k) - k - fim.size());
  EXPECT_EQ(r.saida.substr(r.saida.size() - 4), " m\r\n");
  const std::string resumo = dir.le("output/teste_resultados.txt");
  const std::string rotulo = "xima (bar)          = ";
  ASSERT_NE(resumo.find(rotulo), std::string::npos);
  EXPECT_NEAR(std::stod(resumo.substr(resumo.find(rotulo) + rotulo.size())), 15.0, 15.0 * 1e-4);

  const std::string alvo = dir.le("output/teste_alvo.txt");
  EXPECT_NE(alvo.find("Dg para o alvo = " + Dg + " m"), std::string::npos) << alvo;
  const std::string marca = "::: ARQUIVO DO CASO caso.txt COM ESTE Dg :::\r\n";
  const std::size_t copia = alvo.find(marca);
  ASSERT_NE(copia, std::string::npos) << alvo;
  std::string esperado = texto;
  const std::string antigo = "0.010  :: registro 2";
  esperado.replace(esperado.find(antigo), antigo.size(), Dg + "  :: registro 2");
  EXPECT_EQ(alvo.substr(copia + marca.size()), esperado);

  // The copy, run as a case file of its own, is the same motor.
  DiretorioTrabalho outro;
  outro.escreve("tavrum_1p4.in", "'caso.txt'\r\n");
  outro.escreve("caso.txt", alvo.substr(copia + marca.size()));
  ASSERT_EQ(outro.executa().status, 0);
  EXPECT_EQ(outro.le("output/teste_resultados.txt"), resumo);

  // Out of reach: status 3, the range, and nothing run or written.
  DiretorioTrabalho fora;
  prepara_caso(fora, caso);
  const Execucao f = fora.executa_com({"--alvo=pressao-maxima=1e5"});
  EXPECT_EQ(f.status, 3);
  EXPECT_NE(f.erro.find("erro: alvo fora de alcance: pressao maxima de 100000 Pa\n  nas "),
            std::string::npos)
      << f.erro;
  EXPECT_NE(f.erro.find("(Dg vai ate Di = 0.02 m)"), std::string::npos) << f.erro;
  EXPECT_EQ(f.saida, "");
  EXPECT_TRUE(arquivos(fora, "output").empty());

  // A grain that cannot be set up stops the search as it stops a run.
  DiretorioTrabalho sem_celulas;
  CasoTeste frente = caso_frente();
  frente.tx_ativ = "0.0";
  prepara_caso(sem_celulas, frente);
  const Execucao s = sem_celulas.executa_com({"--alvo", "pressao-maxima=2e6"});
  EXPECT_EQ(s.status, 1);
  EXPECT_EQ(s.erro.rfind("erro fatal: grao tipo 4 sem numero de celulas valido", 0), 0u) << s.erro;
  EXPECT_TRUE(arquivos(sem_celulas, "output").empty());
}

namespace {

// A case file of 3 MiB (its records, then a long tail of notes): the copy in
// T_alvo.txt keeps its first MiB, read before the search, and a warning says
// so; the whole file is never held.
TEST(Alvo, AHugeCaseFileIsKeptToItsFirstMiB) {
  DiretorioTrabalho dir;
  CasoTeste caso;
  caso.dt = "1.0e-3";
  std::string texto = caso.texto();
  const std::string nota(99, 'n');
  while (texto.size() < (std::size_t{3} << 20)) texto += nota + "\r\n";
  dir.escreve("tavrum_1p4.in", "'caso.txt'\r\n");
  dir.escreve("caso.txt", texto);
  const Execucao r = dir.executa_com({"--alvo", "pressao-maxima=1.5e6"});
  ASSERT_EQ(r.status, 0) << r.erro;
  EXPECT_NE(r.avisos.find("aviso: o arquivo de caso passa de 1 MiB: output/teste_alvo.txt guarda "
                          "so o seu primeiro MiB\n"),
            std::string::npos)
      << r.avisos;
  const std::string alvo = dir.le("output/teste_alvo.txt");
  const std::string marca = "COM ESTE Dg :::\r\n";
  const std::size_t copia = alvo.find(marca);
  ASSERT_NE(copia, std::string::npos);
  // The records of the first MiB, with a last CR LF and the throat written
  // with 17 digits.
  EXPECT_LE(alvo.size() - copia - marca.size(), (std::size_t{1} << 20) + 32);
  EXPECT_GE(alvo.size() - copia - marca.size(), (std::size_t{1} << 20) - nota.size());
}

}  // namespace

namespace {

// A trial whose run left rows unsolved is marked in the target's table with
// their count, and a line after the table says what the mark means; a table
// without any keeps its plain rows.
TEST(Alvo, TrialsWithUnsolvedRowsAreMarked) {
  // The count is the run's own: rows out of trials and rows at a trial that
  // was not a number. A coarse step leaves the case file's solver short.
  Caso grosso = tubo_referencia();
  grosso.dt = 2e-2;
  grosso.npassos = 500;  // its tail-off, never solved, would run to the limit
  const Simulacao s = sim(grosso);
  Marcha m = inicia_marcha(s, grao_de(grosso));
  while (avanca(m).tipo != Avanco::Tipo::fim) {
  }
  const TotaisCorrida& t = m.totais;
  const TentativaAlvo tentativa = tentativa_alvo(s, FiguraAlvo::pressao_maxima, grosso.Dg);
  EXPECT_EQ(tentativa.nao_resolvidos,
            int64_t{t.esgotados_queima} + t.esgotados_desp + t.sem_numero);
  EXPECT_GT(tentativa.nao_resolvidos, 0);
  EXPECT_EQ(tentativa.figura, t.p_max);
  EXPECT_EQ(tentativa_alvo(sim(tubo_referencia()), FiguraAlvo::pressao_maxima, 0.01)
                .nao_resolvidos,
            0);

  const auto tabela = [](const std::vector<TentativaAlvo>& tentativas) {
    DiretorioTrabalho dir;
    BuscaAlvo b;
    b.tentativas = tentativas;
    b.alcancado = true;
    b.Dg = tentativas.back().Dg;
    b.figura = tentativas.back().figura;
    {
      NaPasta aqui(dir.caminho());
      grava_alvo("t", {.figura = FiguraAlvo::pressao_maxima, .valor = 2e6}, b,
                 {.nome = "caso.txt", .registros = {"'t'", "0.01"}, .registro_Dg = 2});
    }
    const std::string texto = dir.le("output/t_alvo.txt");
    const std::size_t inicio = texto.find("Tentativas");
    return texto.substr(inicio, texto.find("Dg para o alvo") - inicio);
  };
  EXPECT_EQ(tabela({{.Dg = 0.01, .figura = 2.5e6, .nao_resolvidos = 0},
                    {.Dg = 0.02, .figura = 1.5e6, .nao_resolvidos = 1},
                    {.Dg = 0.015625, .figura = 2e6, .nao_resolvidos = 312}}),
            "Tentativas (cada uma, uma corrida inteira):\r\n"
            " tentativa                    Dg (m)       pressao maxima (Pa)\r\n"
            "         1                      0.01                   2500000\r\n"
            "         2                      0.02                   1500000  * 1 passo nao "
            "resolvido\r\n"
            "         3                  0.015625                   2000000  * 312 passos nao "
            "resolvidos\r\n"
            "* tentativa com passos cuja pressao o solver nao resolveu (chutes esgotados ou sem "
            "numero): sua figura e duvidosa\r\n"
            "\r\n");
  EXPECT_EQ(tabela({{.Dg = 0.01, .figura = 2e6}}),
            "Tentativas (cada uma, uma corrida inteira):\r\n"
            " tentativa                    Dg (m)       pressao maxima (Pa)\r\n"
            "         1                      0.01                   2000000\r\n"
            "\r\n");
}

// A target below 1000 Pa is a unit slipped: the warning gives it read as
// bar and as MPa.
TEST(Alvo, ATargetBelow1000PaIsHintedAsAUnitSlip) {
  EXPECT_EQ(aviso_alvo_baixo({.figura = FiguraAlvo::pressao_maxima, .valor = 40.0}),
            "--alvo pressao-maxima=40 e menos de 1000 Pa, abaixo da pressao de qualquer camara: "
            "o alvo e em Pa; se esta em bar, use --alvo pressao-maxima=4e+06, e se esta em MPa, "
            "--alvo pressao-maxima=4e+07");
  EXPECT_NE(aviso_alvo_baixo({.figura = FiguraAlvo::pressao_media, .valor = 3.5})
                .find("use --alvo pressao-media=350000,"),
            std::string::npos);
  EXPECT_EQ(aviso_alvo_baixo({.figura = FiguraAlvo::pressao_maxima, .valor = 1000.0}), "");
  EXPECT_EQ(aviso_alvo_baixo({.figura = FiguraAlvo::pressao_maxima, .valor = 4e6}), "");

  // Said before the search, which then finds the target out of reach.
  DiretorioTrabalho dir;
  CasoTeste caso;
  caso.dt = "1.0e-3";
  prepara_caso(dir, caso);
  const Execucao r = dir.executa_com({"--alvo", "pressao-maxima=40"});
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(r.avisos.find("aviso: --alvo pressao-maxima=40 e menos de 1000 Pa"),
            std::string::npos)
      << r.avisos;
}

}  // namespace
