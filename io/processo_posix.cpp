#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "io/processo.h"
#include "io/texto.h"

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

namespace {

// The plotter a bare name stands for: the first executable regular file of
// that name in a folder of the PATH. Relative folders of the PATH ("." or an
// empty entry among them) are passed over: the run works in the motor's
// folder, where they would find a program that came with it.
std::string acha_no_path(const std::string& nome) {
  const char* path = std::getenv("PATH");
  std::string_view resto = path ? path : "/usr/bin:/bin";
  while (true) {
    const std::size_t fim = resto.find(':');
    const std::string_view pasta = resto.substr(0, fim);
    if (!pasta.empty() && pasta.front() == '/') {
      std::string candidato(pasta);
      candidato += '/';
      candidato += nome;
      struct stat st {};
      if (stat(candidato.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
          access(candidato.c_str(), X_OK) == 0)
        return candidato;
    }
    if (fim == std::string_view::npos) return "";
    resto.remove_prefix(fim + 1);
  }
}

// Writes all of `texto` on descriptor `fd`, as far as it takes it.
void escreve_tudo(int fd, std::string_view texto) {
  while (!texto.empty()) {
    const ssize_t n = write(fd, texto.data(), texto.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    texto.remove_prefix(static_cast<std::size_t>(n));
  }
}

// Passes on what the plotter has written to its standard error, made plain
// ASCII: it echoes script lines, and with them the title's bytes. At its
// end the pipe is closed.
void repassa_erro(ExecucaoPlotador& e) {
  char bloco[4096];
  const ssize_t n = read(e.erro, bloco, sizeof bloco);
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
  if (n <= 0) {
    (void)close(e.erro);
    e.erro = -1;
    return;
  }
  escreve_tudo(STDERR_FILENO,
               ascii_visivel(std::string_view(bloco, static_cast<std::size_t>(n)), true));
}

// Writes `texto` to the plotter's input, reading its standard error
// whenever it has something, so that a plotter that writes much before it
// reads never waits on the program while the program waits on it.
void escreve_ao_plotador(ExecucaoPlotador& e, std::string_view texto) {
  // A plotter that stops reading early must not take the run down with it.
  struct sigaction ignora {
  }, antes{};
  ignora.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignora, &antes);
  while (!texto.empty() && e.entrada >= 0) {
    pollfd fds[2] = {{e.entrada, POLLOUT, 0}, {e.erro, POLLIN, 0}};
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (fds[1].revents != 0) repassa_erro(e);
    if (fds[0].revents == 0) continue;
    const ssize_t n = write(e.entrada, texto.data(), texto.size());
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) {
      (void)close(e.entrada);  // the plotter stopped reading
      e.entrada = -1;
      break;
    }
    texto.remove_prefix(static_cast<std::size_t>(n));
  }
  sigaction(SIGPIPE, &antes, nullptr);
}

bool sem_bloqueio(int fd) {
  const int flags = fcntl(fd, F_GETFL);
  return flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

}  // namespace

ExecucaoPlotador inicia_plotador(const Plotador& plotador, const std::string& script,
                                 std::string_view /*titulo*/) {
  ExecucaoPlotador e;
  e.script = script;
  const std::string nome = plotador.programa.empty() ? "gnuplot" : plotador.programa;
  const std::string programa = nome.find('/') != std::string::npos ? nome : acha_no_path(nome);
  auto nao_iniciou = [&](int erro) {
    (void)std::fprintf(stderr, "%s: nao foi possivel iniciar o programa: %s\n",
                       ascii_visivel(nome).c_str(), std::strerror(erro));
    return e;
  };
  if (programa.empty()) return nao_iniciou(ENOENT);

  int entrada[2], erro[2];
  if (pipe2(entrada, O_CLOEXEC) != 0) return nao_iniciou(errno);
  if (pipe2(erro, O_CLOEXEC) != 0) {
    const int codigo = errno;
    (void)close(entrada[0]);
    (void)close(entrada[1]);
    return nao_iniciou(codigo);
  }
  posix_spawn_file_actions_t acoes;
  posix_spawn_file_actions_init(&acoes);
  // The other ends close on exec.
  posix_spawn_file_actions_adddup2(&acoes, entrada[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&acoes, erro[1], STDERR_FILENO);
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
  char* argv[] = {const_cast<char*>(programa.c_str()), nullptr};
  (void)std::fflush(stdout);
  (void)std::fflush(stderr);
  pid_t pid = -1;
  const int falha = posix_spawn(&pid, programa.c_str(), &acoes, &atributos, argv, environ);
  posix_spawnattr_destroy(&atributos);
  posix_spawn_file_actions_destroy(&acoes);
  (void)close(entrada[0]);
  (void)close(erro[1]);
  if (falha != 0 || !sem_bloqueio(entrada[1]) || !sem_bloqueio(erro[0])) {
    (void)close(entrada[1]);
    (void)close(erro[0]);
    if (falha == 0) {
      (void)kill(pid, SIGKILL);
      while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
      }
    }
    return nao_iniciou(falha != 0 ? falha : errno);
  }
  e.ativa = true;
  e.pid = pid;
  e.entrada = entrada[1];
  e.erro = erro[0];
  return e;
}

void envia_ao_plotador(ExecucaoPlotador& e, std::string_view bytes) {
  if (!e.ativa || e.entrada < 0 || bytes.empty()) return;
  std::string linhas;
  linhas.reserve(bytes.size() + 1);
  if (e.cr_pendente && bytes.front() != '\n') linhas.push_back('\r');
  e.cr_pendente = false;
  for (std::size_t k = 0; k < bytes.size(); ++k) {
    if (bytes[k] != '\r') {
      linhas.push_back(bytes[k]);
    } else if (k + 1 == bytes.size()) {
      e.cr_pendente = true;  // whether it ends a line, the next piece says
    } else if (bytes[k + 1] != '\n') {
      linhas.push_back('\r');  // inside a line (a title's): part of it
    }
  }
  escreve_ao_plotador(e, linhas);
}

int termina_plotador(ExecucaoPlotador& e) {
  if (!e.ativa) return -1;
  if (e.cr_pendente) escreve_ao_plotador(e, "\r");
  e.cr_pendente = false;
  if (e.entrada >= 0) (void)close(e.entrada);
  e.entrada = -1;
  while (e.erro >= 0) {
    pollfd fd = {e.erro, POLLIN, 0};
    if (poll(&fd, 1, -1) < 0 && errno != EINTR) {
      (void)close(e.erro);
      e.erro = -1;
      break;
    }
    repassa_erro(e);
  }
  e.ativa = false;
  int status = 0;
  while (waitpid(static_cast<pid_t>(e.pid), &status, 0) < 0) {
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
