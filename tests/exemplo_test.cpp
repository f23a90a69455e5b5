// ./executa_exemplo.sh, run on an example folder that a hostile hand has
// filled: a title and planted file names made to break out of a shell's or
// the plotter's quotes. The script runs nothing of them, draws the curve and
// lists the folder in plain text. It runs here in a copy of the repository's
// top with the build stubbed out and the program already built in its place,
// and the real plotter.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "execucao.h"

namespace fs = std::filesystem;

namespace {

// The directory of an executable gnuplot on this process's PATH, or empty.
std::string pasta_do_gnuplot() {
  for (const char* pasta : {"/usr/bin", "/usr/local/bin", "/bin"})
    if (access((std::string(pasta) + "/gnuplot").c_str(), X_OK) == 0) return pasta;
  return "";
}

void executavel(const fs::path& p, const std::string& texto) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << texto;
  fs::permissions(p, fs::perms::owner_all);
}

TEST(Exemplo, HostileTitleAndFileNamesRunNothing) {
  const std::string gnuplot = pasta_do_gnuplot();
  if (gnuplot.empty()) GTEST_SKIP() << "gnuplot is not installed (apt-get install -y gnuplot-nox)";
  const fs::path repositorio = dados_testes().parent_path();
  DiretorioTrabalho raiz(false);
  const fs::path& r = raiz.caminho();
  fs::copy_file(repositorio / "executa_exemplo.sh", r / "executa_exemplo.sh");
  executavel(r / "instala_dependencias.sh", "#!/bin/sh\nexit 0\n");
  executavel(r / "stubs/cmake", "#!/bin/sh\nexit 0\n");
  fs::create_directories(r / "build-release");
  fs::create_symlink(TAVRUM_BIN, r / "build-release/tavrum");

  const fs::path exemplo = r / "examples/hostil";
  fs::create_directories(exemplo / "output");
  fs::create_directories(exemplo / "temp");
  CasoTeste caso;
  caso.titulo = "'x\"; touch PWNED; \"'';system(''touch PWNED'');''$(touch PWNED)`touch PWNED`'";
  caso.npassos = "400";
  raiz.escreve("examples/hostil/tavrum_1p4.in", "'caso.txt'\r\n");
  raiz.escreve("examples/hostil/caso.txt", caso.texto());
  // Files another run (or another hand) left in output/.
  for (const std::string nome :
       {"\"; touch PWNED; \".eng", "a'; system('touch PWNED'); '.eng", "$(touch PWNED).eng",
        "-rf .eng", "x\n\x1b]0;PWNED\x07\x1b[2J.eng", "`touch PWNED`.txt"})
    raiz.escreve("examples/hostil/output/" + nome, "; comment\nH1 29 100 P 0.1 0.2 x\n0.1 10\n");

  const fs::path saida = r.string() + ".saida", erro = r.string() + ".erro";
  const pid_t pid = fork();
  if (pid == 0) {
    const int o = open(saida.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int e = open(erro.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(o, 1);
    dup2(e, 2);
    if (chdir(r.c_str()) != 0) _exit(127);
    setenv("PATH", ((r / "stubs").string() + ":" + gnuplot + ":/usr/bin:/bin").c_str(), 1);
    execl("/bin/sh", "sh", "executa_exemplo.sh", "hostil", static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  const std::string console = le_arquivo(saida), mensagens = le_arquivo(erro);
  fs::remove(saida);
  fs::remove(erro);

  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << mensagens;
  for (const auto& e : fs::recursive_directory_iterator(r)) {
    const std::string nome = e.path().filename().string();
    if (nome.find("PWNED") == std::string::npos) continue;
    EXPECT_EQ(e.path().parent_path(), exemplo / "output") << e.path();  // only the run's own names
  }
  EXPECT_FALSE(fs::exists(r / "PWNED"));
  EXPECT_FALSE(fs::exists(exemplo / "PWNED"));
  const std::string figura = le_arquivo(r / "examples/hostil_curva_eng.png");
  EXPECT_EQ(figura.substr(0, 4), "\x89PNG");
  // The listing is plain text: the planted escape sequence shows as ?.
  for (char b : console)
    EXPECT_TRUE((b >= 0x20 && b <= 0x7E) || b == '\n' || b == '\r') << static_cast<int>(b);
  EXPECT_NE(console.find("Curva de empuxo e pontos do .eng: "), std::string::npos) << console;
}

}  // namespace
