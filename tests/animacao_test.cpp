// The burn-front animation of the activation-front grain: its script, when
// it is written at all, and the clean-up of ./temp at the end of the run.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/avisos.h"
#include "execucao.h"
#include "simulacao_teste.h"

using namespace tavrum;

namespace fs = std::filesystem;

namespace {

// A type-4 grain of 401 cells that the run stops after 12 steps, long before
// it burns out.
CasoTeste caso_frente() {
  CasoTeste caso;
  caso.titulo = "'anim'";
  caso.Dg = "0.006";
  caso.De = "0.030";
  caso.Di = "0.010";
  caso.L = "0.1";
  caso.grao = "4";
  caso.freq = "5";
  caso.tx_ativ = "0.25";
  caso.dt = "1.0e-3";
  caso.npassos = "12";
  return caso;
}

const std::string cabecalho =
    " set terminal gif animate delay 10 size 1280, 720\r\n"
    " set out './output/animprogresso.gif'\r\n"
    " set style data lines\r\n"
    " set grid\r\n"
    " set xlabel 'x (m)'\r\n"
    " set ylabel 'r (m)'\r\n"
    "set xrange [      -0.0010:       0.1010]\r\n"
    "set yrange [      -0.0010:       0.0160]\r\n";

std::string quadro(const char* nome) {
  return std::string(" plot './temp/") + nome +
         ".txt' using 1:2 title 'Frente de chama' \\\r\n"
         " , './temp/grao.txt' using 1:2 title 'Gr\xE3o-propelente' lw 2 \r\n";
}

// Files and folders left in temp/, by name, sorted.
std::string conteudo_temp(const DiretorioTrabalho& dir) {
  std::vector<std::string> nomes;
  for (const auto& e : fs::directory_iterator(dir.caminho() / "temp"))
    nomes.push_back(e.path().filename().string());
  std::sort(nomes.begin(), nomes.end());
  std::string r;
  for (const std::string& n : nomes) r += n + "\n";
  return r;
}

std::size_t linhas(const std::string& texto) {
  return static_cast<std::size_t>(std::count(texto.begin(), texto.end(), '\n'));
}

// Frames at steps 5 and 10: one plot command of two records each.
TEST(Animacao, ScriptPlaysEveryFrameOverTheOutline) {
  DiretorioTrabalho dir;
  prepara_caso(dir, caso_frente());
  Execucao r = dir.executa();
  ASSERT_EQ(r.status, 0) << r.erro;
  EXPECT_EQ(dir.le("output/animplot_gif.gnu"), cabecalho + quadro("00001") + quadro("00002"));
  // Seven plots and the animation, none of which could be started.
  EXPECT_EQ(linhas(r.erro), 8u) << r.erro;
}

// The range records: the grain's length and outer radius plus a margin of
// 1 mm, in fields of 13 columns.
TEST(Animacao, RangeRecords) {
  const struct {
    const char* L;
    const char* xrange;
  } casos[] = {
      {"0.1", "set xrange [      -0.0010:       0.1010]"},
      {"99999999.0", "set xrange [      -0.0010:99999999.0010]"},
      {"1.0e8", "set xrange [      -0.0010:*************]"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.L);
    DiretorioTrabalho dir;
    CasoTeste caso = caso_frente();
    caso.L = c.L;
    caso.tx_ativ = c.L;  // keeps the grain at 1001 cells
    prepara_caso(dir, caso);
    ASSERT_EQ(dir.executa().status, 0);
    const std::string script = dir.le("output/animplot_gif.gnu");
    EXPECT_NE(script.find(std::string("\r\n") + c.xrange + "\r\nset yrange [      -0.0010:" +
                          "       0.0160]\r\n"),
              std::string::npos)
        << script;
  }
}

// A step limit below the frame frequency: the outline and the heading, but
// no frame to play.
TEST(Animacao, BurnEndingBeforeTheFirstFrame) {
  DiretorioTrabalho dir;
  CasoTeste caso = caso_frente();
  caso.freq = "50";
  prepara_caso(dir, caso);
  ASSERT_EQ(dir.executa().status, 0);
  EXPECT_EQ(dir.le("output/animplot_gif.gnu"), cabecalho);
}

// One frame, 00001.txt, at step 10.
CasoTeste caso_um_quadro() {
  CasoTeste caso = caso_frente();
  caso.freq = "10";
  return caso;
}

// The user's own files in temp/, which the clean-up must leave: names close
// to the run's own, a folder and a link named like frames the run does not
// write.
void arquivos_do_usuario(const fs::path& temp) {
  for (const char* nome : {"notas.txt", "1234.txt", "123456.txt", "00001.txt.bak", "0000a.txt",
                           "GRAO.txt", "00003.TXT"})
    std::ofstream(temp / nome) << "do usuario\r\n";
  fs::create_directory(temp / "00002.txt");
  fs::create_symlink("notas.txt", temp / "00009.txt");
}
const std::string deixados_pelo_usuario =
    "00001.txt.bak\n00002.txt\n00003.TXT\n00009.txt\n0000a.txt\n1234.txt\n123456.txt\nGRAO.txt\n"
    "notas.txt\n";

// The clean-up removes the frames and the outline the run wrote, after the
// animation has been played, and nothing else.
TEST(Animacao, CleanUpRemovesOnlyWhatTheRunWrote) {
  DiretorioTrabalho dir;
  prepara_caso(dir, caso_um_quadro());
  arquivos_do_usuario(dir.caminho() / "temp");
  // A stand-in plotter that lists temp/ each time it is run.
  instala_plotter(dir,
                  "#!/bin/sh\n"
                  "/bin/cat >/dev/null\n"
                  "echo -- >> lista.txt\n"
                  "/bin/ls temp >> lista.txt\n");

  Execucao r = dir.executa();
  ASSERT_EQ(r.status, 0) << r.erro;
  // The animation, the last run, sees the frames and the outline.
  const std::string lista = dir.le("lista.txt");
  EXPECT_EQ(lista.substr(lista.rfind("--\n") + 3),
            "00001.txt\n00001.txt.bak\n00002.txt\n00003.TXT\n00009.txt\n0000a.txt\n1234.txt\n"
            "123456.txt\nGRAO.txt\ngrao.txt\nnotas.txt\n")
      << lista;
  std::size_t execucoes = 0;
  for (std::size_t k = 0; (k = lista.find("--\n", k)) != std::string::npos; k += 3) ++execucoes;
  EXPECT_EQ(execucoes, 8u);
  EXPECT_EQ(conteudo_temp(dir), deixados_pelo_usuario);
  EXPECT_EQ(dir.le("temp/notas.txt"), "do usuario\r\n");
}

// temp/ a link to a folder of the user's: the run's frames go there and are
// removed from there, and the user's files stay.
TEST(Animacao, CleanUpThroughATempThatIsALink) {
  DiretorioTrabalho dir;
  prepara_caso(dir, caso_um_quadro());
  fs::create_directory(dir.caminho() / "documentos");
  arquivos_do_usuario(dir.caminho() / "documentos");
  fs::remove(dir.caminho() / "temp");
  fs::create_directory_symlink("documentos", dir.caminho() / "temp");

  Execucao r = dir.executa();
  ASSERT_EQ(r.status, 0) << r.erro;
  EXPECT_TRUE(fs::is_symlink(dir.caminho() / "temp"));
  EXPECT_EQ(conteudo_temp(dir), deixados_pelo_usuario);
  EXPECT_EQ(dir.le("documentos/00003.TXT"), "do usuario\r\n");
}

// Without frames there is nothing to animate, but the clean-up still runs:
// it leaves the user's files.
TEST(Animacao, NoFramesWhenFreqIsZero) {
  DiretorioTrabalho dir;
  CasoTeste caso = caso_frente();
  caso.freq = "0";
  prepara_caso(dir, caso);
  dir.escreve("temp/velho.txt", "de outra corrida\r\n");
  dir.escreve("temp/manter.dat", "fica\r\n");
  Execucao r = dir.executa();
  ASSERT_EQ(r.status, 0) << r.erro;
  EXPECT_FALSE(dir.existe("output/animplot_gif.gnu"));
  EXPECT_EQ(conteudo_temp(dir), "manter.dat\nvelho.txt\n");
  EXPECT_EQ(linhas(r.erro), 7u) << "no animation to plot: " << r.erro;
}

// Other grain types have no animation, whatever freq says, and leave temp/
// as it was.
TEST(Animacao, OtherGrainTypesLeaveTempAlone) {
  DiretorioTrabalho dir;
  CasoTeste caso = caso_frente();
  caso.grao = "1";
  prepara_caso(dir, caso);
  dir.escreve("temp/velho.txt", "de outra corrida\r\n");
  Execucao r = dir.executa();
  ASSERT_EQ(r.status, 0) << r.erro;
  EXPECT_FALSE(dir.existe("output/animplot_gif.gnu"));
  EXPECT_EQ(conteudo_temp(dir), "velho.txt\n");
  EXPECT_EQ(dir.le("temp/velho.txt"), "de outra corrida\r\n");
  EXPECT_EQ(linhas(r.erro), 7u) << r.erro;
}

// A case of a few hundred bytes that would fill a disk: a million cells
// (frames of 48 MiB) and a frame every step. Before the run a warning gives
// the estimate and a freq that keeps the frames under 1 GiB; the run itself
// is stopped here at its first frame by a limit on the size of a file.
TEST(Animacao, FramesThatWouldFillADiskAreWarnedOf) {
  DiretorioTrabalho dir;
  CasoTeste caso = caso_frente();
  caso.L = "1.0";
  caso.tx_ativ = "1.0";
  caso.dt = "1.0e-6";
  caso.freq = "1";
  caso.npassos = "100000";
  prepara_caso(dir, caso);
  AmbienteProcesso ambiente;
  ambiente.arquivo = std::size_t{1} << 20;

  const Execucao r = executa_em(dir.caminho(), ambiente);

  EXPECT_EQ(r.status, 38);
  EXPECT_NE(r.avisos.find("aviso: os quadros da animacao podem ocupar 4657 GiB em temp/: ate 99999 "
                          "quadros (npassos/freq, no maximo 99999) de 47.7 MiB cada (1000002 "
                          "linhas); use freq = 4546 ou maior (agora 1) para ficar abaixo de 1 "
                          "GiB, ou freq = 0 para nenhum quadro\n"),
            std::string::npos)
      << r.avisos;
}

// The estimate against 1 GiB, and the freq offered: with it the frames fit.
TEST(Animacao, FrameEstimateAndTheFreqOffered) {
  const struct {
    int32_t celulas, freq, npassos;
    const char* aviso;  // a distinctive part, or nullptr for none
  } casos[] = {
      {1000001, 4545, 100000, "ate 22 quadros"},   // 22 frames of 50,000,100 bytes
      {1000001, 4546, 100000, nullptr},            // 21: the freq offered above
      {1000001, 0, 100000, nullptr},               // no frames at all
      {201, 1, 100000, nullptr},                   // 99999 frames of 10 kB
      {400, 1, 53553, nullptr},                    // 1,073,737,650 bytes: within 1 GiB
      {400, 1, 53554, "podem ocupar mais de 1 GiB"},  // 15,876 bytes past it
      {30000000, 1000, 100000, "um so quadro passa de 1 GiB: use freq = 0"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::to_string(c.celulas) + " cells, freq " + std::to_string(c.freq));
    Caso caso = tubo_referencia();
    caso.grao = 4;
    caso.freq = c.freq;
    caso.npassos = c.npassos;
    const GeometriaGrao g = frente_de(c.celulas);
    std::string quadros;
    for (const std::string& a : avisos_do_caso(caso, sim(caso), g))
      if (a.find("quadros da animacao") != std::string::npos) quadros += a;
    if (c.aviso)
      EXPECT_NE(quadros.find(c.aviso), std::string::npos) << quadros;
    else
      EXPECT_EQ(quadros, "");
  }
}

}  // namespace
