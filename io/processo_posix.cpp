#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "io/caminhos.h"
#include "io/processo.h"
#include "io/script_seguro.h"

extern char** environ;

namespace tavrum {

void prepara_processo() {
  // A console that cannot be written (a pipe whose reader has gone) must not
  // end the run: its writes then fail, and the console's failures are not
  // the run's.
  (void)std::signal(SIGPIPE, SIG_IGN);
  // A file that reaches the size limit of the process is a write error that
  // names the file, as a full disk is, not a death by signal.
  (void)std::signal(SIGXFSZ, SIG_IGN);
  // Started with a standard descriptor closed, the program would hand its
  // number to the first file it opens, and the console lines or a message
  // would land in that file; the plotter, started the same way, would open
  // its picture there and write its own messages into it.
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
    const int nulo = open("/dev/null", O_RDWR);
    if (nulo >= 0 && nulo != fd) {
      (void)dup2(nulo, fd);
      (void)close(nulo);
    }
  }
}

int executa_gnuplot(const std::string& script, std::string_view titulo) {
  const char* local = "./gnuplot/gnuplot";
  const bool tem_local = access(local, X_OK) == 0;
  const char* programa = tem_local ? local : "gnuplot";
  LeitorScriptSeguro leitor(script, titulo_no_caminho(titulo));

  int tubo[2];
  if (pipe(tubo) != 0) return -1;
  posix_spawn_file_actions_t acoes;
  posix_spawn_file_actions_init(&acoes);
  posix_spawn_file_actions_adddup2(&acoes, tubo[0], STDIN_FILENO);
  // With our own standard input closed the pipe's read end may already be
  // descriptor 0: closing it then would leave the plotter without its script.
  if (tubo[0] != STDIN_FILENO) posix_spawn_file_actions_addclose(&acoes, tubo[0]);
  // The plotter must not hold the write end, or it would never see the end
  // of the script.
  posix_spawn_file_actions_addclose(&acoes, tubo[1]);
  // The program ignores SIGPIPE and SIGXFSZ; the plotter gets the usual
  // defaults.
  posix_spawnattr_t atributos;
  posix_spawnattr_init(&atributos);
  sigset_t padrao;
  sigemptyset(&padrao);
  sigaddset(&padrao, SIGPIPE);
  sigaddset(&padrao, SIGXFSZ);
  posix_spawnattr_setsigdefault(&atributos, &padrao);
  posix_spawnattr_setflags(&atributos, POSIX_SPAWN_SETSIGDEF);
  char* argv[] = {const_cast<char*>(programa), nullptr};
  (void)std::fflush(stdout);
  pid_t pid;
  int erro = tem_local ? posix_spawn(&pid, programa, &acoes, &atributos, argv, environ)
                       : posix_spawnp(&pid, programa, &acoes, &atributos, argv, environ);
  posix_spawnattr_destroy(&atributos);
  posix_spawn_file_actions_destroy(&acoes);
  close(tubo[0]);
  if (erro != 0) {
    close(tubo[1]);
    (void)std::fprintf(stderr, "%s: nao foi possivel iniciar o programa: %s\n", programa,
                       std::strerror(erro));
    return -1;
  }

  // A plotter that stops reading early must not take the run down with it.
  struct sigaction ignora {
  }, antes{};
  ignora.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignora, &antes);
  std::string pedaco;
  bool escreve = true;
  while (escreve && leitor.proximo(pedaco)) {
    const char* p = pedaco.data();
    std::size_t falta = pedaco.size();
    while (falta > 0) {
      ssize_t n = write(tubo[1], p, falta);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        escreve = false;  // the plotter stopped reading
        break;
      }
      p += n;
      falta -= static_cast<std::size_t>(n);
    }
  }
  close(tubo[1]);
  sigaction(SIGPIPE, &antes, nullptr);

  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

namespace {

// A name the run gives a file of ./temp: five digits and ".txt" (a frame), or
// the grain outline.
bool arquivo_da_corrida(const std::string& nome) {
  if (nome == "grao.txt") return true;
  constexpr std::size_t digitos = 5;
  constexpr std::string_view extensao = ".txt";
  if (nome.size() != digitos + extensao.size() || nome.substr(digitos) != extensao) return false;
  for (std::size_t k = 0; k < digitos; ++k)
    if (nome[k] < '0' || nome[k] > '9') return false;
  return true;
}

}  // namespace

void apaga_quadros() {
  // Only what the run wrote: temp/ may hold the user's own files, or be a
  // link to a folder of them. A link named like a frame is not removed.
  std::error_code ec;
  for (std::filesystem::directory_iterator it("./temp", ec), fim; !ec && it != fim;
       it.increment(ec)) {
    std::error_code ec2;
    if (arquivo_da_corrida(it->path().filename().string()) && it->is_regular_file(ec2) &&
        !it->is_symlink(ec2))
      std::filesystem::remove(it->path(), ec2);
  }
}

}  // namespace tavrum
