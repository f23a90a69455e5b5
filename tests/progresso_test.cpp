// The progress line: on a terminal, shown while the run computes and erased
// before the console's next line; anywhere else, nothing at all.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/progresso.h"
#include "execucao.h"
#include "simulacao_teste.h"

namespace {

// The terminal's transcript of a run, through `script` on a pseudo-terminal
// (standard output and error both go to it); empty when `script` is absent.
// The terminal's width is `colunas`, or unknown (0) as `script` leaves it.
std::string no_terminal(const DiretorioTrabalho& dir, int colunas = 0) {
  if (std::system("command -v script >/dev/null 2>&1") != 0) return "";
  const std::string largura =
      colunas > 0 ? "stty cols " + std::to_string(colunas) + " rows 24 && " : "";
  const std::string comando = "cd '" + dir.caminho().string() + "' && script -q -c \"" + largura +
                              "env PATH=/nonexistent '" TAVRUM_BIN
                              "'\" /dev/null </dev/null >terminal.txt 2>&1";
  if (std::system(comando.c_str()) != 0) return "";
  return dir.le("terminal.txt");
}

TEST(Progresso, NoTerminalApareceEApagaAntesDoConsole) {
  DiretorioTrabalho dir;
  prepara_caso(dir, CasoTeste{});
  const std::string tela = no_terminal(dir);
  if (tela.empty()) GTEST_SKIP() << "script (util-linux) is not installed";

  // The first burning step is always shown.
  const std::size_t primeira = tela.find("\rt = 0.0005 s   p = ");
  ASSERT_NE(primeira, std::string::npos) << tela;
  EXPECT_NE(tela.find("espessura queimada", primeira), std::string::npos) << tela;
  // The last one shown is erased, by blanks between carriage returns, before
  // the console's next line; no line of the run is written over it.
  const std::size_t ultima = tela.rfind("\rt = ");
  const std::size_t fim_da_linha = tela.find('\r', ultima + 1);
  ASSERT_NE(fim_da_linha, std::string::npos);
  const std::size_t apagada = tela.find_first_not_of(' ', fim_da_linha + 1);
  ASSERT_NE(apagada, std::string::npos);
  EXPECT_GT(apagada, fim_da_linha + 1) << "no blanks over the line";
  EXPECT_EQ(tela.compare(apagada, 2, "\r "), 0) << tela.substr(fim_da_linha);
  EXPECT_LT(apagada, tela.find(" ::: DESPRESSURIZOU :::")) << tela;
  EXPECT_EQ(tela.find("\rt = ", tela.find(" ::: DESPRESSURIZOU :::")), std::string::npos);
}

// Every showing stays short of the terminal's last column, or within 80
// columns when the terminal does not say its width: a line that wrapped could
// not be rewritten in place, and each showing would leave a line behind.
TEST(Progresso, CabeNaLarguraDoTerminal) {
  const struct {
    int colunas;
    std::size_t maximo;
  } casos[] = {{0, 79}, {40, 39}, {20, 19}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.colunas);
    DiretorioTrabalho dir;
    prepara_caso(dir, CasoTeste{});
    const std::string tela = no_terminal(dir, c.colunas);
    if (tela.empty()) GTEST_SKIP() << "script (util-linux) is not installed";
    ASSERT_NE(tela.find(" %"), std::string::npos) << tela;
    // What lies between two carriage returns is one showing of the line, its
    // erasure, or a console line with its CR LF.
    for (std::size_t k = tela.find('\r'); k != std::string::npos;) {
      const std::size_t fim = tela.find_first_of("\r\n", k + 1);
      if (fim == std::string::npos) break;
      EXPECT_LE(fim - k - 1, c.maximo) << tela.substr(k + 1, fim - k - 1);
      k = tela.find('\r', fim);
    }
  }
}

// On a narrow terminal the share burnt stays: the time, the thrust and the
// pressure go first, then the share's words, and only a terminal narrower
// than the share itself cuts it.
TEST(Progresso, LinhaEstreitaGuardaOQueimado) {
  // The reference tube: a web of 15 mm.
  const tavrum::GeometriaGrao tubo = grao_de(tubo_referencia());
  const tavrum::GeometriaGrao frente = frente_de(400, 100);
  tavrum::RegistroPasso s{};
  s.t = 0.696;
  s.Fd = 231.84;
  s.p = 4306000.0;
  s.x = 0.00885;
  using tavrum::Fase;
  const struct {
    const tavrum::GeometriaGrao* g;
    Fase fase;
    std::size_t largura;
    const char* linha;
  } casos[] = {
      {&tubo, Fase::queima, 79,
       "t = 0.6960 s   p = 43.06 bar   F = 231.8 N   espessura queimada 59 %"},
      {&tubo, Fase::queima, 68,
       "t = 0.6960 s   p = 43.06 bar   F = 231.8 N   espessura queimada 59 %"},
      {&tubo, Fase::queima, 67, "p = 43.06 bar   F = 231.8 N   espessura queimada 59 %"},
      {&tubo, Fase::queima, 52, "p = 43.06 bar   espessura queimada 59 %"},
      {&tubo, Fase::queima, 38, "espessura queimada 59 %"},
      {&tubo, Fase::queima, 22, "queimada 59 %"},
      {&tubo, Fase::queima, 12, "59 %"},
      {&tubo, Fase::queima, 3, "59 "},
      {&frente, Fase::queima, 79,
       "t = 0.6960 s   p = 43.06 bar   F = 231.8 N   celulas queimadas 25 %"},
      {&frente, Fase::queima, 19, "queimadas 25 %"},
      {&tubo, Fase::despressurizacao, 79,
       "t = 0.6960 s   p = 43.06 bar   F = 231.8 N   despressurizando"},
      {&tubo, Fase::despressurizacao, 40, "p = 43.06 bar   despressurizando"},
      {&tubo, Fase::despressurizacao, 10, "despressur"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.largura);
    EXPECT_EQ(tavrum::linha_progresso(s, *c.g, c.fase, c.largura), c.linha);
  }

  // A pressure that ran away is written whole on a wide terminal: 75 digits
  // before the point, none of them read from past the end of a buffer.
  s.p = 1e80;
  const std::string larga = tavrum::linha_progresso(s, tubo, Fase::queima, 400);
  const std::size_t inicio = larga.find("p = ") + 4;
  EXPECT_EQ(larga.find(" bar", inicio) - inicio, 78u) << larga;
  EXPECT_NE(larga.find("espessura queimada 59 %"), std::string::npos) << larga;
}

// The samples' count is shortened on a narrow terminal, never cut.
TEST(Progresso, SampleCountIsShortenedNeverCut) {
  const struct {
    std::size_t largura;
    const char* linha;
  } casos[] = {{79, "amostra 2880 de 3000"}, {20, "amostra 2880 de 3000"}, {19, "2880 de 3000"},
               {11, "2880/3000"}, {8, "96 %"}};
  for (const auto& c : casos) EXPECT_EQ(tavrum::linha_amostras({.feitas = 2880, .total = 3000}, c.largura), c.linha);
}

// As a user meets it: on terminals of 40 and 20 columns every showing of a
// burning step still says how much has burnt.
TEST(Progresso, TerminalEstreitoMostraOQueimado) {
  for (int colunas : {40, 20}) {
    SCOPED_TRACE(colunas);
    DiretorioTrabalho dir;
    prepara_caso(dir, CasoTeste{});
    const std::string tela = no_terminal(dir, colunas);
    if (tela.empty()) GTEST_SKIP() << "script (util-linux) is not installed";
    int mostradas = 0;
    for (std::size_t k = tela.find('\r'); k != std::string::npos;) {
      const std::size_t fim = tela.find_first_of("\r\n", k + 1);
      if (fim == std::string::npos) break;
      const std::string linha = tela.substr(k + 1, fim - k - 1);
      if (linha.find_first_not_of(' ') != std::string::npos && linha.find(":::") == std::string::npos &&
          linha.find("x >") == std::string::npos && linha.find("gnuplot") == std::string::npos) {
        ++mostradas;
        EXPECT_TRUE(linha.ends_with(" %") || linha == "despressurizando") << linha;
      }
      k = tela.find('\r', fim);
    }
    EXPECT_GT(mostradas, 0) << tela;
  }
}

// Files and pipes see nothing of it: standard error holds only the missing
// plotter's complaints, without a carriage return.
TEST(Progresso, ForaDoTerminalNada) {
  DiretorioTrabalho dir;
  prepara_caso(dir, CasoTeste{});
  // With the empty mass, the thrust-curve file is not warned of either.
  const Execucao r = dir.executa_com({"--massa-vazia", "0.3"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.avisos, "");
  std::string plotter;
  for (int k = 0; k < 7; ++k)
    plotter += "gnuplot: nao foi possivel iniciar o programa: No such file or directory\n";
  EXPECT_EQ(r.erro, plotter);
}

}  // namespace
