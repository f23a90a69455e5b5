// The plot scripts as written to output/: every record that names a file
// made from the title whole, the name between apostrophes with the title's
// own apostrophes doubled, and the date stamp under the name today's plotter
// knows; and the plotter handed those very bytes, the CR that ends each line
// left out, however the script is cut into pieces.

#include "io/script_seguro.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "execucao.h"
#include "io/processo.h"
#include "reports/graficos.h"

using namespace tavrum;

namespace fs = std::filesystem;

namespace {

TEST(ScriptSeguro, QuotedNames) {
  const struct {
    const char* caminho;
    const char* citado;
  } casos[] = {
      {"./output/motor A.txt", "'./output/motor A.txt'"},
      {"", "''"},
      {"'", "''''"},
      {"./output/x';system 'id';'_forca.png", "'./output/x'';system ''id'';''_forca.png'"},
      {"a\"b`id`;c@d!e$HOME", "'a\"b`id`;c@d!e$HOME'"},
      {"a\rb\xe3", "'a\rb\xe3'"},
  };
  for (const auto& c : casos) EXPECT_EQ(nome_citado(c.caminho), c.citado) << c.caminho;
}

// The record that titles a picture holds the title only inside one quoted
// text, its apostrophes doubled; a control byte (a line feed, which the
// case reader never gives, above all) cannot end the record.
TEST(ScriptSeguro, TitleRecord) {
  const struct {
    std::string texto;
    std::string registro;
  } casos[] = {
      {"motor A H120", " set title 'motor A H120' noenhanced\r\n"},
      {"", " set title '' noenhanced\r\n"},
      {"d'A", " set title 'd''A' noenhanced\r\n"},
      {"x';system('touch PWNED');'",
       " set title 'x'';system(''touch PWNED'');''' noenhanced\r\n"},
      {"`touch PWNED` @m $HOME \"q\" \\", " set title '`touch PWNED` @m $HOME \"q\" \\' noenhanced\r\n"},
      {"a\nsystem('touch PWNED')", " set title 'a system(''touch PWNED'')' noenhanced\r\n"},
      {std::string("a\rb\tc\x7f\xe3\0d", 9), " set title 'a b c \xe3 d' noenhanced\r\n"},
  };
  for (const auto& c : casos) EXPECT_EQ(registro_titulo(c.texto), c.registro) << c.texto;
}

// Whatever the title's length or bytes, its records are one line each: the
// free-form writer would have cut them at 80 columns, and the rest of the
// title would have been a command line of its own.
TEST(ScriptSeguro, TitleRecordsAreWholeWhateverTheTitle) {
  const std::string longo = std::string(61, 'a') + "system(\"touch PWNED\")" + std::string(46, 'z');
  const struct {
    const char* nome;
    std::string T;   // the trimmed title
    std::string no;  // as it stands inside the quoted names
  } casos[] = {
      {"short", "motor A", "motor A"},
      {"empty", "", ""},
      {"128 characters", std::string(128, 'm'), std::string(128, 'm')},
      {"a command past column 80", longo, longo},
      {"apostrophes", "x';system 'id>PWNED';print '", "x'';system ''id>PWNED'';print ''"},
      {"apostrophes around column 80",
       std::string(58, 'q') + "';!touch PWNED;'" + std::string(40, '\''),
       std::string(58, 'q') + "'';!touch PWNED;''" + std::string(80, '\'')},
      {"slashes", "../x/y\\z", "..-x-y-z"},
      {"a carriage return inside", "a\rb", "a\rb"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(script_grafico(c.T, 1),
              " set term png nocrop enhanced size 1280, 720\r\n"
              " set out './output/" +
                  c.no +
                  "_pressao.png'\r\n"
                  " set style data lines\r\n"
                  " set grid\r\n"
                  " set xlabel 't (s)'\r\n"
                  " set ylabel 'press\xE3o (bar)'\r\n"
                  " set timestamp\r\n"
                  "plot './output/" +
                  c.no + ".txt' using 2:5 notitle with lines linetype -1 linewidth 2\r\n");
  }
}

// A stand-in plotter that keeps what it reads: the bytes handed over, cut
// into pieces at the awkward places (between a CR and its LF, right after a
// lone CR), are the script's lines without the CR that ends each; a CR
// inside a line is part of it.
TEST(ScriptSeguro, PlotterGetsTheBytesWithoutTheirLineEndingCRs) {
  DiretorioTrabalho dir(false);
  const fs::path programa = dir.caminho() / "plotter";
  std::ofstream(programa) << "#!/bin/sh\n/bin/cat > '" << (dir.caminho() / "lido").string()
                          << "'\n";
  fs::permissions(programa, fs::perms::owner_all);
  const std::string script = " set out './output/a\rb.png'\r\n plot 'x' \\\r\n , 'y'\r\n\r\n";
  const std::vector<std::vector<std::string>> cortes = {
      {script},
      {" set out './output/a\r", "b.png'\r", "\n plot 'x' \\\r", "\n , 'y'\r\n\r", "\n"},
      {" set out './output/a", "\r", "b.png'", "\r", "\n", " plot 'x' \\\r\n , 'y'\r\n\r\n"},
  };
  for (const auto& pedacos : cortes) {
    ExecucaoPlotador e = inicia_plotador({.programa = programa.string()}, "script", "a\rb");
    ASSERT_TRUE(e.ativa);
    for (const std::string& p : pedacos) envia_ao_plotador(e, p);
    EXPECT_EQ(termina_plotador(e), 0);
    EXPECT_EQ(dir.le("lido"), " set out './output/a\rb.png'\n plot 'x' \\\n , 'y'\n\n");
  }
}

}  // namespace
