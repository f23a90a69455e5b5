// Memory that runs out: wherever an allocation fails, the run ends with one
// clean line on standard error and status 1, never an abort, and the files
// written before it stay as written.

#include <gtest/gtest.h>

#include <string>

#include "execucao.h"

using namespace tavrum;

namespace {

// A type-4 grain of 2^28 + 1 cells (2 GiB of fronts) under a limit of 1 GiB:
// the cells cannot be allocated, and the run stops at grain setup with the
// line that names the case values.
TEST(Memoria, CellsThatCannotBeAllocatedStopAtGrainSetup) {
  if (com_sanitizer) GTEST_SKIP() << "not under the address sanitizer";
  DiretorioTrabalho dir;
  CasoTeste caso = caso_frente();
  caso.L = "1.0";
  caso.tx_ativ = "1.0";
  caso.dt = "3.725290298461914e-9";  // 2^-28
  prepara_caso(dir, caso);

  AmbienteProcesso ambiente;
  ambiente.memoria = std::size_t{1} << 30;
  const Execucao r = executa_em(dir.caminho(), ambiente);

  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.saida, "");
  EXPECT_EQ(r.erro,
            "erro fatal: grao tipo 4 sem numero de celulas valido (sem memoria para as celulas): "
            "L = 1, tx_ativ = 1, dt = 3.7252902984619141e-09\n");
  EXPECT_TRUE(arquivos(dir, "output").empty());
}

// Any other allocation that fails: the buffer of the time series (64 KiB),
// the burn-rate table's columns, which grow with its rows (past 131072 bytes
// each for 20000 rows): a table has no row limit, only memory's.
TEST(Memoria, AnyAllocationThatFailsEndsWithOneLine) {
  if (com_sanitizer) GTEST_SKIP() << "not under the address sanitizer";
  std::string tabela = "p n a\r\n";
  for (int k = 0; k < 20000; ++k) tabela += std::to_string(1e5 * (k + 1)) + " 0.319 1.007e-4\r\n";
  const struct {
    const char* nome;
    const char* maxima;  // the largest allocation that succeeds
    bool com_tabela;
  } casos[] = {
      {"the series' buffer", "60000", false},
      {"the table's columns", "70000", true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    DiretorioTrabalho dir;
    CasoTeste caso;
    caso.npassos = "50";
    if (c.com_tabela) {
      caso.tab_pq = "1";
      dir.escreve("tabela_pq.txt", tabela);
    }
    prepara_caso(dir, caso);

    AmbienteProcesso ambiente;
    ambiente.variaveis = {{"LD_PRELOAD", TAVRUM_FALHA_ALOCACAO},
                          {"TAVRUM_TESTE_ALOCACAO_MAXIMA", c.maxima}};
    const Execucao r = executa_em(dir.caminho(), ambiente);

    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.erro, "erro fatal: memoria insuficiente\n");
    EXPECT_TRUE(arquivos(dir, "output").empty());
  }
}

}  // namespace
