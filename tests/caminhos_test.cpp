// File names made from the title: each '/' and '\' written as '-', so that
// whatever the title, every file of the run lands in output/ or temp/.

#include "io/caminhos.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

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

// Every file the run writes in output/ or temp/, and every picture the
// plotter will write there, with something planted under its name by a
// folder from someone else: a link to a file of the user's (the way a
// crafted title, echoed in the summary, once reached ~/.bashrc), a dangling
// link, a hard link, a FIFO (which once hung the run, and under a script's
// name once fed the plotter a command), a socket. The run ends with the open
// failure naming that file, writes nothing through it, leaves every file
// outside output/ and temp/ as it was, and runs nothing: the real plotter is
// on the PATH when there is one.
TEST(Caminhos, NothingPlantedUnderAnOutputNameIsWrittenThrough) {
  enum Planta { link_para_arquivo, link_pendente, link_fisico, fifo, soquete };
  const struct {
    const char* arquivo;
    bool frente;
  } arquivos[] = {
      {"output/teste.txt", false},
      {"output/teste_resultados.txt", false},
      {"output/teste.eng", false},
      {"output/teste_forca.gnu", false},
      {"output/teste_forca.png", false},  // a picture: checked before the plotter runs
      {"output/testeve.png", false},
      {"temp/00001.txt", true},
      {"temp/grao.txt", true},
      {"output/frenteplot_gif.gnu", true},
      {"output/frenteprogresso.gif", true},
  };
  const std::string pasta_gnuplot = "/usr/bin";
  for (const Planta planta : {link_para_arquivo, link_pendente, link_fisico, fifo, soquete}) {
    for (const auto& a : arquivos) {
      SCOPED_TRACE(std::string(a.arquivo) + " planted " + std::to_string(planta));
      DiretorioTrabalho fora(false);  // the user's files
      const std::string bashrc = "# the user's shell start-up\nalias ll='ls -l'\n";
      fora.escreve(".bashrc", bashrc);
      DiretorioTrabalho dir;
      CasoTeste caso = a.frente ? caso_frente() : CasoTeste{};
      caso.npassos = "20";
      prepara_caso(dir, caso);
      const fs::path alvo = dir.caminho() / a.arquivo;
      int ouvinte = -1;
      switch (planta) {
        case link_para_arquivo:
          fs::create_symlink(fora.caminho() / ".bashrc", alvo);
          break;
        case link_pendente:
          fs::create_symlink(fora.caminho() / "novo", alvo);
          break;
        case link_fisico:
          fs::create_hard_link(fora.caminho() / ".bashrc", alvo);
          break;
        case fifo:
          ASSERT_EQ(mkfifo(alvo.c_str(), 0644), 0);
          break;
        case soquete: {
          ouvinte = socket(AF_UNIX, SOCK_STREAM, 0);
          sockaddr_un endereco{};
          endereco.sun_family = AF_UNIX;
          const std::string nome = alvo.string();
          ASSERT_LT(nome.size(), sizeof endereco.sun_path);
          std::copy(nome.begin(), nome.end(), endereco.sun_path);
          ASSERT_EQ(bind(ouvinte, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco), 0);
          break;
        }
      }

      const Execucao r = dir.executa(pasta_gnuplot + ":/bin");
      if (ouvinte >= 0) close(ouvinte);

      EXPECT_EQ(r.status, 30);
      EXPECT_EQ(r.erro.substr(r.erro.find("erro fatal")),
                "erro fatal (30): falha ao abrir o arquivo, arquivo " +
                    (fs::canonical(dir.caminho()) / a.arquivo).string() + "\n");
      EXPECT_EQ(fora.le(".bashrc"), bashrc);
      EXPECT_FALSE(fs::exists(fora.caminho() / "novo"));
      std::vector<std::string> esperado = {".bashrc"};
      EXPECT_EQ(arvore(fora.caminho()), esperado);
      for (const auto& e : fs::recursive_directory_iterator(dir.caminho()))
        EXPECT_EQ(e.path().filename().string().find("PWNED"), std::string::npos) << e.path();
    }
  }
}

// output/ and temp/ themselves may be links to folders: a user may keep the
// results on another disk.
TEST(Caminhos, OutputAndTempMayBeLinksToFolders) {
  DiretorioTrabalho dir;
  prepara_caso(dir, caso_frente());
  for (const char* pasta : {"output", "temp"}) {
    fs::remove(dir.caminho() / pasta);
    fs::create_directory(dir.caminho() / (std::string("disco_") + pasta));
    fs::create_directory_symlink(std::string("disco_") + pasta, dir.caminho() / pasta);
  }
  const Execucao r = dir.executa();
  EXPECT_EQ(r.status, 0) << r.erro;
  EXPECT_TRUE(dir.existe("disco_output/frente_resultados.txt"));
  EXPECT_TRUE(dir.existe("disco_output/frenteplot_gif.gnu"));
}

// An input file that is a FIFO (or a socket) would hold the run forever
// waiting for a writer: the open failure, at once, naming it.
TEST(Caminhos, FifoOrSocketInputIsAnOpenFailure) {
  const struct {
    const char* arquivo;
    bool soquete;
  } casos[] = {
      {"tavrum_1p4.in", false},
      {"caso.txt", false},
      {"tabela_pq.txt", false},
      {"caso.txt", true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.arquivo) + (c.soquete ? " (socket)" : ""));
    DiretorioTrabalho dir;
    CasoTeste caso;
    caso.tab_pq = "1";
    prepara_caso(dir, caso);
    dir.escreve("tabela_pq.txt", "p n a\r\n1e9 0.319 1.007e-4\r\n");
    const fs::path alvo = dir.caminho() / c.arquivo;
    fs::remove(alvo);
    int ouvinte = -1;
    if (c.soquete) {
      ouvinte = socket(AF_UNIX, SOCK_STREAM, 0);
      sockaddr_un endereco{};
      endereco.sun_family = AF_UNIX;
      const std::string nome = alvo.string();
      std::copy(nome.begin(), nome.end(), endereco.sun_path);
      ASSERT_EQ(bind(ouvinte, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco), 0);
    } else {
      ASSERT_EQ(mkfifo(alvo.c_str(), 0644), 0);
    }

    const Execucao r = dir.executa();
    if (ouvinte >= 0) close(ouvinte);

    EXPECT_EQ(r.status, 30);
    EXPECT_EQ(r.erro, "erro fatal (30): falha ao abrir o arquivo, arquivo " +
                          (fs::canonical(dir.caminho()) / c.arquivo).string() + "\n");
    EXPECT_TRUE(fs::is_empty(dir.caminho() / "output"));
  }
}

// A case file named by an absolute path or through a dangling link is not
// created: as root, an empty /etc/nologin would lock users out.
TEST(Caminhos, AbsentInputIsCreatedOnlyInsideTheWorkingDirectory) {
  DiretorioTrabalho fora(false);
  const fs::path nologin = fora.caminho() / "nologin";
  const struct {
    const char* nome;
    std::string comando;  // the command file
    bool link;            // caso.txt a dangling link to `nologin`
  } casos[] = {
      {"absolute name", "'" + nologin.string() + "'\r\n", false},
      {"dangling link", "'caso.txt'\r\n", true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    DiretorioTrabalho dir;
    dir.escreve("tavrum_1p4.in", c.comando);
    if (c.link) fs::create_symlink(nologin, dir.caminho() / "caso.txt");

    const Execucao r = dir.executa();

    EXPECT_EQ(r.status, 29);
    EXPECT_NE(r.erro.find("erro fatal (29): arquivo nao encontrado"), std::string::npos);
    EXPECT_NE(r.erro.find("\n  o arquivo nao existe e nao foi criado vazio, pois "),
              std::string::npos)
        << r.erro;
    EXPECT_FALSE(fs::exists(nologin));
    EXPECT_TRUE(fs::is_empty(fora.caminho()));
  }
}

}  // namespace
