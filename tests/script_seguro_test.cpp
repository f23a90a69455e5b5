// What the plotter is handed of a script: line ends without CR, the records
// that hold the title joined where they wrapped, the title's apostrophes
// doubled inside the quoted names, and the date stamp under its present name.

#include "io/script_seguro.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "execucao.h"
#include "io/arquivo.h"
#include "io/escritor.h"

using namespace tavrum;

namespace {

std::string grava(const std::function<void(ArquivoSaida&)>& escreve) {
  DiretorioTrabalho dir(false);
  {
    ArquivoSaida saida((dir.caminho() / "script.gnu").string());
    escreve(saida);
    saida.fecha();
  }
  return dir.le("script.gnu");
}

const std::string plot_fim = ".txt' using 2:3 notitle with lines linetype -1 linewidth 2";

// A plot script as the program writes it for the title T: the picture's
// record through the free-form writer, the plot record as a fixed line.
std::string script_de(const std::string& T, const std::string& figura) {
  return grava([&](ArquivoSaida& f) {
    grava_livre(f, {"set term png nocrop enhanced size 1280, 720"});
    grava_livre(f, {"set out './output/" + T + figura + "'"});
    grava_livre(f, {"set grid"});
    grava_livre(f, {"set time"});
    f.escreve("plot './output/" + T + plot_fim + "\r\n");
  });
}

std::string dobra_apostrofos(const std::string& T) {
  std::string r;
  for (char c : T) r += c == '\'' ? std::string("''") : std::string(1, c);
  return r;
}

TEST(ScriptSeguro, TitlesLongShortAndHostile) {
  const std::string m128(128, 'm');
  // 18 + 61 characters of record 2 fill its first record: whatever comes
  // after the 61st character of the title starts the next one.
  const std::string comando = std::string(61, 'a') + "system(\"touch PWNED\")";
  const struct {
    const char* nome;
    std::string T;
    std::string figura;
    bool quebrado;
  } casos[] = {
      {"short", "motor A", "_forca.png", false},
      {"empty", "", "_forca.png", false},
      {"apostrophes", "x';system 'id>PWNED';print '", "_forca.png", false},
      {"only an apostrophe", "'", "ve.png", false},
      {"quotes, backquotes, semicolons", "a\"b`id`;c@d!e", "_Kn.png", false},
      // 1 + 18 + 50 + 11 = 80: the record fills its last column and the next
      // record, which also opens with a blank, is another one.
      {"record 2 exactly 80 columns", std::string(50, 'k'), "_forca.png", false},
      {"one column more", std::string(51, 'k'), "_forca.png", true},
      {"60 characters", std::string(60, 's'), "_pressao.png", true},
      {"wrapped right after the title", std::string(61, 'r'), "_forca.png", true},
      {"128 characters, over three records", m128, "_pressao.png", true},
      {"a command after column 80", comando + std::string(128 - comando.size(), 'z'), "_Kn.png",
       true},
      {"apostrophes on both sides of the wrap",
       std::string(58, 'q') + "';!touch PWNED;'" + std::string(40, '\''), "progresso.gif", true},
      {"a title that names the folder again", "./output/x'", "_fm.png", false},
      {"a carriage return inside the title", "a\rb", "_forca.png", false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    const ScriptSeguro r = script_seguro(script_de(c.T, c.figura), c.T);
    const std::string T = dobra_apostrofos(c.T);
    EXPECT_EQ(r.texto,
              " set term png nocrop enhanced size 1280, 720\n"
              " set out './output/" +
                  T + c.figura + "'\n" +
                  " set grid\n"
                  " set timestamp\n"
                  "plot './output/" +
                  T + plot_fim + "\n");
    EXPECT_EQ(r.quebrado, c.quebrado);
  }
}

// The same, byte for byte, for a 128-character title whose closing
// apostrophe was left alone on a third record.
TEST(ScriptSeguro, ClosingApostropheAloneOnItsRecord) {
  const std::string T(128, 'm');
  const std::string script = " set out './output/" + T.substr(0, 61) + "\r\n " + T.substr(61) +
                             "_pressao.png\r\n '\r\n set style data lines\r\n";
  const ScriptSeguro r = script_seguro(script, T);
  EXPECT_EQ(r.texto, " set out './output/" + T + "_pressao.png'\n set style data lines\n");
  EXPECT_TRUE(r.quebrado);
}

// The animation script holds the title in its picture's record only; the
// frame records and the ranges go through as they are.
TEST(ScriptSeguro, AnimationScript) {
  const std::string resto =
      "set xrange [      -0.0010:       0.1010]\r\n"
      " plot './temp/00001.txt' using 1:2 title 'Frente de chama' \\\r\n"
      " , './temp/grao.txt' using 1:2 title 'Gr\xE3o-propelente' lw 2 \r\n";
  std::string resto_sem_cr = resto;
  for (std::size_t k; (k = resto_sem_cr.find("\r\n")) != std::string::npos;)
    resto_sem_cr.erase(k, 1);
  const ScriptSeguro r = script_seguro(" set out './output/it'sprogresso.gif'\r\n" + resto, "it's");
  EXPECT_EQ(r.texto, " set out './output/it''sprogresso.gif'\n" + resto_sem_cr);
  EXPECT_FALSE(r.quebrado);
}

// A script file read a piece at a time gives the plotter the same bytes as
// the whole file made safe, however long its animation tail: here a title
// that wraps the picture's record, and a thousand frames.
TEST(ScriptSeguro, ReadAPieceAtATime) {
  const std::string T(70, '\'');
  const std::string script = grava([&](ArquivoSaida& f) {
    grava_livre(f, {"set terminal gif animate delay 10 size 1280, 720"});
    grava_livre(f, {"set out './output/" + T + "progresso.gif'"});
    for (const char* r :
         {"set style data lines", "set grid", "set xlabel 'x (m)'", "set ylabel 'r (m)'"})
      grava_livre(f, {r});
    f.escreve("set xrange [      -0.0010:       0.1010]\r\n");
    f.escreve("set yrange [      -0.0010:       0.0260]\r\n");
    for (int j = 1; j <= 1000; ++j) {
      grava_livre(f, {"plot './temp/00001.txt' using 1:2 title 'Frente de chama' \\"});
      grava_livre(f, {", './temp/grao.txt' using 1:2 title 'Grao-propelente' lw 2 "});
    }
  });
  DiretorioTrabalho dir(false);
  dir.escreve("script.gnu", script);
  LeitorScriptSeguro leitor((dir.caminho() / "script.gnu").string(), T);
  std::string lido, pedaco;
  int pedacos = 0;
  while (leitor.proximo(pedaco)) {
    lido += pedaco;
    ++pedacos;
  }
  const ScriptSeguro inteiro = script_seguro(script, T);
  EXPECT_EQ(lido, inteiro.texto);
  EXPECT_EQ(leitor.quebrado(), inteiro.quebrado);
  EXPECT_TRUE(inteiro.quebrado);
  EXPECT_GT(pedacos, 1000);
}

}  // namespace
