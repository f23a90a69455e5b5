// The console: a console that cannot be written (a pipe whose reader has
// gone, a full device, a closed descriptor) never stops the run, and each
// progress line is on the console before the next phase starts.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "execucao.h"

using namespace tavrum;

namespace fs = std::filesystem;

namespace {

// What the program's standard output or error is.
enum class Destino {
  arquivo,        // a file of the test's
  tubo_fechado,   // a pipe whose read end was closed before the program started
  dispositivo_cheio,  // /dev/full
  fechado,        // no descriptor at all
};

// Starts the program in `dir` with its standard output and error as given
// (a file: saida.txt or erro.txt in dir); returns its pid.
pid_t inicia(const DiretorioTrabalho& dir, Destino saida, Destino erro, const std::string& path) {
  int tubo[2];
  if (pipe(tubo) != 0) return -1;
  close(tubo[0]);  // nobody will ever read it
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.caminho().c_str()) != 0) _exit(127);
    const int nulo = open("/dev/null", O_RDONLY);
    dup2(nulo, 0);
    const std::pair<int, Destino> destinos[] = {{1, saida}, {2, erro}};
    for (const auto& [fd, d] : destinos) {
      int novo = -1;
      switch (d) {
        case Destino::arquivo:
          novo = open(fd == 1 ? "saida.txt" : "erro.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
          break;
        case Destino::tubo_fechado:
          novo = dup(tubo[1]);
          break;
        case Destino::dispositivo_cheio:
          novo = open("/dev/full", O_WRONLY);
          break;
        case Destino::fechado:
          break;
      }
      if (novo >= 0) {
        dup2(novo, fd);
        close(novo);
      } else {
        close(fd);
      }
    }
    close(tubo[1]);
    // A test runner that ignores SIGPIPE would hide the fault.
    signal(SIGPIPE, SIG_DFL);
    const fs::path plotter = pasta_do_plotter(dir.caminho());
    setenv("PATH", (fs::exists(plotter) ? plotter.string() + ":" + path : path).c_str(), 1);
    execl(TAVRUM_BIN, "tavrum", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(tubo[1]);
  return pid;
}

// Exit status, or 128 + the signal that ended it.
int espera(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A stand-in plotter that takes its script and notes, for each run, whether
// it has a standard error and whether it was started with SIGPIPE ignored
// (bit 12 of the mask of ignored signals).
constexpr const char* plotter_observador =
    "#!/bin/sh\n"
    "/bin/cat >/dev/null\n"
    "if [ -e /proc/$$/fd/2 ]; then e=erro; else e=sem-erro; fi\n"
    "m=$(/bin/sed -n 's/^SigIgn:[[:space:]]*//p' /proc/$$/status)\n"
    "if [ $(( 0x$m & 0x1000 )) -ne 0 ]; then p=ignora-sigpipe; else p=sigpipe; fi\n"
    "echo \"$e $p\" >>plotter.txt\n";

// The reference activation-front grain cut at 20 steps: series, summary,
// thrust curve, five plot scripts, frames, the animation script; eight
// plotter runs (seven pictures against time and the animation).
CasoTeste caso_curto() {
  CasoTeste c = caso_frente();
  c.npassos = "20";
  return c;
}

TEST(Console, ThatCannotBeWrittenNeverStopsTheRun) {
  DiretorioTrabalho referencia;
  prepara_caso(referencia, caso_curto());
  instala_plotter(referencia, plotter_observador);
  ASSERT_EQ(espera(inicia(referencia, Destino::arquivo, Destino::arquivo, "/usr/bin:/bin")), 0);
  const auto esperados = arquivos(referencia, "output");
  ASSERT_EQ(esperados.size(), 9u);  // series, summary, thrust curve, six scripts
  std::string oito_execucoes;
  for (int k = 0; k < 8; ++k) oito_execucoes += "erro sigpipe\n";
  ASSERT_EQ(referencia.le("plotter.txt"), oito_execucoes);

  const struct {
    const char* nome;
    Destino saida, erro;
  } casos[] = {
      {"output to a pipe nobody reads", Destino::tubo_fechado, Destino::arquivo},
      {"output to a full device", Destino::dispositivo_cheio, Destino::arquivo},
      {"output and error to pipes nobody reads", Destino::tubo_fechado, Destino::tubo_fechado},
      {"output closed", Destino::fechado, Destino::arquivo},
      {"output and error closed", Destino::fechado, Destino::fechado},
      {"error to a full device", Destino::arquivo, Destino::dispositivo_cheio},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    DiretorioTrabalho dir;
    prepara_caso(dir, caso_curto());
    instala_plotter(dir, plotter_observador);

    EXPECT_EQ(espera(inicia(dir, c.saida, c.erro, "/usr/bin:/bin")), 0);

    EXPECT_TRUE(arquivos(dir, "output") == esperados);
    EXPECT_TRUE(arquivos(dir, "temp").empty());
    // The plotter ran eight times, with a standard error of its own and the
    // usual SIGPIPE.
    EXPECT_EQ(le_arquivo(dir.caminho() / "plotter.txt"), oito_execucoes);
  }
}

// When the plotter runs, the console already holds every line of the run:
// the stand-in reads the console file it shares with the program.
TEST(Console, LinesAreOnTheConsoleBeforeThePlotterRuns) {
  DiretorioTrabalho dir;
  prepara_caso(dir, caso_curto());
  instala_plotter(dir,
                  "#!/bin/sh\n"
                  "/bin/cat >/dev/null\n"
                  "/bin/cat </dev/stdout >>visto.txt\n");
  const Execucao r = dir.executa("/usr/bin:/bin");
  ASSERT_EQ(r.status, 0);
  const std::string console =
      " delta_grao =   2.487562189054727E-004\r\n"
      " ativacao =          201\r\n"
      " ::: INCIANDO CALCULOS :::\r\n"
      " ::: DESPRESSURIZOU :::\r\n\r\n\r\n"
      " ::: FIM DOS CALCULOS :::\r\n";
  EXPECT_EQ(r.saida, console);
  std::string oito;
  for (int k = 0; k < 8; ++k) oito += console;
  EXPECT_EQ(dir.le("visto.txt"), oito);
}

// A long burn: " ::: INCIANDO CALCULOS :::" is on the console while the burn
// goes on. A type-4 grain of a million cells takes milliseconds a step and
// would burn for hours; the test stops it once it has seen the line.
TEST(Console, StartLineIsOnTheConsoleWhileTheBurnGoesOn) {
  DiretorioTrabalho dir;
  CasoTeste caso = caso_frente();
  caso.L = "1.0";
  caso.tx_ativ = "1.0";
  caso.dt = "1.0e-6";
  caso.freq = "0";
  caso.npassos = "2000000";
  prepara_caso(dir, caso);
  const pid_t pid = inicia(dir, Destino::arquivo, Destino::arquivo, "/nonexistent");
  ASSERT_GT(pid, 0);
  const std::string inicio = " ::: INCIANDO CALCULOS :::\r\n";
  bool visto = false, correndo = false;
  std::string console;
  for (int k = 0; k < 6000 && !visto; ++k) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    console = le_arquivo(dir.caminho() / "saida.txt");
    visto = console.find(inicio) != std::string::npos;
    int status = 0;
    correndo = waitpid(pid, &status, WNOHANG) == 0;
    if (!correndo) break;
  }
  if (correndo) kill(pid, SIGKILL);
  espera(pid);
  EXPECT_TRUE(visto) << console;
  EXPECT_TRUE(correndo) << "the burn ended before the line was seen";
  EXPECT_EQ(console.find("DESPRESSURIZOU"), std::string::npos) << console;
}

}  // namespace
