// File names made from the title: each '/' and '\' written as '-', so that
// whatever the title, every file of the run lands in output/ or temp/.

#include "io/caminhos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "execucao.h"

using namespace tavrum;

namespace fs = std::filesystem;

namespace {

TEST(Caminhos, SlashesOfTheTitleBecomeDashes) {
  EXPECT_EQ(caminho_saida("KNSu 65/35", ".txt"), "./output/KNSu 65-35.txt");
  EXPECT_EQ(caminho_saida("../..\\x", "_forca.png"), "./output/..-..-x_forca.png");
  EXPECT_EQ(caminho_saida("", "_resultados.txt"), "./output/_resultados.txt");
  EXPECT_EQ(caminho_temp("00001.txt"), "./temp/00001.txt");
}

// Every file under `raiz`, by its path relative to it.
std::vector<std::string> arvore(const fs::path& raiz) {
  std::vector<std::string> r;
  for (const auto& e : fs::recursive_directory_iterator(raiz))
    if (!e.is_directory()) r.push_back(fs::relative(e.path(), raiz).string());
  std::sort(r.begin(), r.end());
  return r;
}

// An activation-front grain, so that temp/ is written too, run two folders
// below a scratch folder: a title that climbed out of output/ would leave
// its files in one of them.
TEST(Caminhos, NoTitleWritesOutsideOutputAndTemp) {
  const struct {
    std::string titulo;  // as read, between apostrophes
    std::string T;       // in the file names
  } casos[] = {
      {"../../escaped", "..-..-escaped"},
      {"KNSu 65/35", "KNSu 65-35"},
      {"a\\b", "a-b"},
      {"..", ".."},
      {"/", "-"},
      {"/etc/x", "-etc-x"},
      {".", "."},
      {"", ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.titulo);
    DiretorioTrabalho raiz(false);
    const fs::path dir = raiz.caminho() / "a" / "b";
    fs::create_directories(dir / "output");
    fs::create_directories(dir / "temp");
    CasoTeste caso = caso_frente();
    caso.titulo = "'" + c.titulo + "'";
    caso.npassos = "20";
    raiz.escreve("a/b/tavrum_1p4.in", "'caso.txt'\r\n");
    raiz.escreve("a/b/caso.txt", caso.texto());

    const Execucao r = executa_em(dir);

    EXPECT_EQ(r.status, 0) << r.erro;
    std::vector<std::string> esperado = {"a/b/caso.txt", "a/b/tavrum_1p4.in"};
    for (const char* cauda : {".txt", "_resultados.txt", ".eng", "_forca.gnu", "_pressao.gnu", "_Kn.gnu",
                              "_fm.gnu", "_ve.gnu", "plot_gif.gnu"})
      esperado.push_back("a/b/output/" + c.T + cauda);
    std::sort(esperado.begin(), esperado.end());
    EXPECT_EQ(arvore(raiz.caminho()), esperado);
    // The summary shows the title as read.
    EXPECT_NE(raiz.le("a/b/output/" + c.T + "_resultados.txt")
                  .find("\r\n'" + c.titulo + "' :: Titulo"),
              std::string::npos);
  }
}

}  // namespace
