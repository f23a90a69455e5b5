// The reference runs: each working directory's input, and every byte the
// run must leave on the console, in output/ and (for the activation-front
// grain) in temp/ before the clean-up.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/avisos_modelo.h"
#include "execucao.h"

using namespace tavrum;

namespace fs = std::filesystem;

namespace {

// A stand-in plotter that keeps a copy of what temp/ holds when it runs, so
// that the frame files can be compared after the clean-up has removed them,
// and leaves a picture where the script says.
const std::string plotter_copia = std::string("#!/bin/sh\n"
                                              "/bin/mkdir -p capturados\n"
                                              "/bin/cp temp/*.txt capturados/ 2>/dev/null\n") +
                                  plotter_desenha_corpo;

class Golden : public testing::TestWithParam<const char*> {};

TEST_P(Golden, ReproduzCadaByte) {
  const fs::path caso = dados_testes() / "golden" / GetParam();
  DiretorioTrabalho dir;
  dir.copia_de(caso / "input");
  instala_plotter(dir, plotter_copia);

  Execucao r = dir.executa();

  EXPECT_EQ(std::to_string(r.status) + "\n", le_arquivo(caso / "expected/status"));
  EXPECT_EQ(r.saida, le_arquivo(caso / "expected/stdout"));
  EXPECT_EQ(r.erro, "");
  // A core narrow for its throat or whose mass flux passes the erosive
  // limit is said on standard error, and so is a thrust-curve file without
  // the empty mass, which none of these runs is given; no other warning is
  // due. Each runs in the case file's model, and has its note.
  const std::string avisos =
      sem_linhas_com(r.avisos, {"aviso: o fluxo de massa na saida da alma",
                                "aviso: a area da alma", ".eng sem a massa do motor vazio: "});
  EXPECT_EQ(avisos, "");
  EXPECT_EQ(r.notas, "nota: " + nota_modelo_do_caso() + "\n");
  for (const auto& e : fs::directory_iterator(caso / "expected/output")) {
    const std::string nome = e.path().filename().string();
    ASSERT_TRUE(dir.existe("output/" + nome)) << nome;
    EXPECT_TRUE(dir.le("output/" + nome) == le_arquivo(e.path())) << nome << " differs";
  }
  if (fs::exists(caso / "expected/frames")) {
    for (const auto& e : fs::directory_iterator(caso / "expected/frames")) {
      const std::string nome = e.path().filename().string();
      ASSERT_TRUE(dir.existe("capturados/" + nome)) << nome;
      EXPECT_TRUE(dir.le("capturados/" + nome) == le_arquivo(e.path())) << nome << " differs";
    }
  }
  for (const auto& e : fs::directory_iterator(dir.caminho() / "temp"))
    EXPECT_NE(e.path().extension(), ".txt") << e.path() << " left in temp/";
}

INSTANTIATE_TEST_SUITE_P(Execucoes, Golden,
                         testing::Values("bates-knsu", "endburner-table", "tube-all",
                                         "cylinder-powder", "four-segments", "two-segments",
                                         "activation"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           std::string nome = info.param;
                           for (char& c : nome)
                             if (c == '-') c = '_';
                           return nome;
                         });

}  // namespace
