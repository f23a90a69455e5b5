// The progress line: on a terminal, shown while the run computes and erased
// before the console's next line; anywhere else, nothing at all.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "execucao.h"

namespace {

// The terminal's transcript of a run, through `script` on a pseudo-terminal
// (standard output and error both go to it); empty when `script` is absent.
std::string no_terminal(const DiretorioTrabalho& dir) {
  if (std::system("command -v script >/dev/null 2>&1") != 0) return "";
  const std::string comando = "cd '" + dir.caminho().string() +
                              "' && script -q -c \"env PATH=/nonexistent '" TAVRUM_BIN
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

// Files and pipes see nothing of it: standard error holds only the missing
// plotter's complaints, without a carriage return.
TEST(Progresso, ForaDoTerminalNada) {
  DiretorioTrabalho dir;
  prepara_caso(dir, CasoTeste{});
  const Execucao r = dir.executa();
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.avisos, "");
  std::string plotter;
  for (int k = 0; k < 5; ++k)
    plotter += "gnuplot: nao foi possivel iniciar o programa: No such file or directory\n";
  EXPECT_EQ(r.erro, plotter);
}

}  // namespace
