// The closing summary on standard output: its text for each model, a title
// that cannot drive the terminal, and when the program shows it.

#include "reports/resumo_tela.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/desfecho.h"
#include "engine/marcha.h"
#include "execucao.h"
#include "simulacao_teste.h"

using namespace tavrum;

namespace fs = std::filesystem;

namespace {

ResumoTela resumo_exemplo() {
  return {.titulo = "KNSu 65/35",
          .designacao = "H207",
          .classe = "H",
          .It = 218.3456,
          .t_queima = 1.0555,
          .p_max = 45.234e5,
          .p_media = 31.04e5,
          .Fd_max = 305.25,
          .Kn_inicial = 312.4,
          .Kn_max = 1345.6,
          .escoamento = Escoamento::gas,
          .arquivos = {"./output/KNSu 65-35.txt", "./output/KNSu 65-35_resultados.txt",
                       "./output/KNSu 65-35.eng", "./output/KNSu 65-35_forca.png"}};
}

TEST(ResumoTela, TextOfEachModel) {
  ResumoTela r = resumo_exemplo();
  EXPECT_EQ(texto_resumo_tela(r),
            "\n"
            "Resumo: KNSu 65/35 — H207\n"
            "  Impulso total   218.3 N·s, classe H\n"
            "  Tempo de queima 1.056 s\n"
            "  Pressão         máxima 45.23 bar, média 31.04 bar\n"
            "  Empuxo máximo   305.2 N\n"
            "  Kn              312.4 no início, 1346 no máximo\n"
            "  Modelo          do arquivo do caso: pressões cerca de metade das de um motor\n"
            "                  real; para projetar, [modelo] escoamento = \"bifasico\" em tavrum.toml\n"
            "  Arquivos        output/KNSu 65-35.txt, output/KNSu 65-35_resultados.txt,\n"
            "                  output/KNSu 65-35.eng, output/KNSu 65-35_forca.png\n");

  r.escoamento = Escoamento::bifasico;
  r.classe = "";
  r.designacao = "";
  r.arquivos.clear();
  const std::string t = texto_resumo_tela(r);
  EXPECT_NE(t.find("Resumo: KNSu 65/35\n"), std::string::npos) << t;
  EXPECT_NE(t.find("N·s, sem classe\n"), std::string::npos) << t;
  EXPECT_NE(t.find("  Modelo          bifásico ([modelo] escoamento = \"bifasico\")\n"),
            std::string::npos)
      << t;
  EXPECT_NE(t.find("  Arquivos        nenhum\n"), std::string::npos) << t;
}

// A title reaches a terminal: its escape sequences must not. UTF-8 letters
// stay, a Windows-1252 letter becomes UTF-8, every control character '?'.
TEST(ResumoTela, TitleCannotDriveTheTerminal) {
  const struct {
    std::string titulo;
    std::string mostrado;
  } casos[] = {
      {"Motor ção", "Motor ção"},
      {"Motor \xE7\xE3o", "Motor ção"},                 // Windows-1252
      {"a\x1b]0;x\x07z", "a?]0;x?z"},                 // OSC from a title
      {"a\xC2\x9B" "31mz", "a?31mz"},                 // C1 CSI in UTF-8
      {"a\x9B" "31mz", "a?31mz"},                     // C1 CSI as a lone byte
      {"tab\there", "tab?here"},
      {"\xE2\x82", "\xC3\xA2?"},                      // a cut sequence: Latin-1, then '?'
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.titulo);
    ResumoTela r = resumo_exemplo();
    r.titulo = c.titulo;
    r.designacao = "";
    const std::string t = texto_resumo_tela(r);
    EXPECT_EQ(t.substr(0, t.find('\n', 1) + 1), "\nResumo: " + c.mostrado + "\n");
  }
}

// Figures from the run's outcome: the class and the designation as the
// thrust-curve file names them, Kn from the first burning row to its peak.
TEST(ResumoTela, FromTheRun) {
  const Caso caso = tubo_referencia();
  const Simulacao s = sim(caso);
  Marcha m = inicia_marcha(s, grao_de(caso));
  double Kn_primeiro = -1.0, Kn_max = 0.0;
  for (;;) {
    const Avanco a = avanca(m);
    if (a.tipo == Avanco::Tipo::fim) break;
    if (a.tipo != Avanco::Tipo::linha || a.etapa != Etapa::queima) continue;
    if (Kn_primeiro < 0.0) Kn_primeiro = a.linha.Kn;
    Kn_max = std::max(Kn_max, a.linha.Kn);
  }
  const Desfecho d = desfecho(m);
  const ResumoTela r = resumo_tela(s, d, {"./output/teste.txt"});
  EXPECT_EQ(r.Kn_inicial, Kn_primeiro);
  EXPECT_EQ(r.Kn_max, Kn_max);
  EXPECT_GT(r.Kn_max, r.Kn_inicial);
  EXPECT_EQ(r.It, d.totais.It);
  EXPECT_EQ(r.p_max, d.totais.p_max);
  EXPECT_FALSE(r.classe.empty());
  EXPECT_EQ(r.designacao.substr(0, r.classe.size()), r.classe);
}

// Standard output on a pipe keeps the console's bytes; --resumo adds the
// summary after them, naming every file the run left in output/.
TEST(ResumoTela, OnAPipeOnlyWhenAsked) {
  DiretorioTrabalho sem, com;
  prepara_caso(sem, CasoTeste{});
  prepara_caso(com, CasoTeste{});
  const Execucao a = sem.executa();
  const Execucao b = com.executa_com({"--resumo"});
  ASSERT_EQ(a.status, 0) << a.erro;
  ASSERT_EQ(b.status, 0) << b.erro;
  EXPECT_EQ(a.saida.find("Resumo:"), std::string::npos);
  ASSERT_EQ(b.saida.substr(0, a.saida.size()), a.saida);
  const std::string resumo = b.saida.substr(a.saida.size());
  EXPECT_EQ(resumo.rfind("\nResumo: teste — ", 0), 0u) << resumo;
  EXPECT_NE(resumo.find("Modelo          do arquivo do caso"), std::string::npos) << resumo;
  int deixados = 0;
  for (const auto& e : fs::directory_iterator(com.caminho() / "output")) {
    EXPECT_NE(resumo.find("output/" + e.path().filename().string()), std::string::npos)
        << e.path().filename() << "\n" << resumo;
    ++deixados;
  }
  EXPECT_EQ(deixados, 8);
  // The files are the same bytes with and without it.
  EXPECT_TRUE(arquivos(sem, "output") == arquivos(com, "output"));
}

// On a terminal the summary comes without asking, last, after the model's
// note; standard output sent to a file from that terminal gets none.
TEST(ResumoTela, OnATerminalWithoutAsking) {
  if (std::system("command -v script >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "script (util-linux) is not installed";
  DiretorioTrabalho dir;
  prepara_caso(dir, CasoTeste{});
  const auto no_terminal = [&](const std::string& redirecao) {
    const std::string comando = "cd '" + dir.caminho().string() +
                                "' && script -q -c \"env PATH=/nonexistent '" TAVRUM_BIN "'" +
                                redirecao + "\" /dev/null </dev/null >terminal.txt 2>&1";
    EXPECT_EQ(std::system(comando.c_str()), 0);
    return dir.le("terminal.txt");
  };
  const std::string tela = no_terminal("");
  const std::size_t fim = tela.find(" ::: FIM DOS CALCULOS :::");
  const std::size_t nota = tela.find("nota: o modelo do arquivo do caso");
  const std::size_t resumo = tela.find("Resumo: teste — ");
  ASSERT_NE(resumo, std::string::npos) << tela;
  EXPECT_LT(fim, nota);
  EXPECT_LT(nota, resumo);
  EXPECT_NE(tela.find("Impulso total   ", resumo), std::string::npos) << tela;

  const std::string redirecionada = no_terminal(" >console.txt");
  EXPECT_EQ(redirecionada.find("Resumo:"), std::string::npos) << redirecionada;
  EXPECT_NE(redirecionada.find("nota: o modelo do arquivo do caso"), std::string::npos);
  const std::string console = dir.le("console.txt");
  EXPECT_EQ(console.find("Resumo:"), std::string::npos);
  EXPECT_EQ(console.substr(console.size() - 27), " ::: FIM DOS CALCULOS :::\r\n");
}

}  // namespace
