/*
 * Gives the output set its POSIX calls: an exclusive flock on the output folder, rename and
 * unlink, and a SIGINT and SIGTERM handler that unlinks each temporary still marked pending, then
 * exits with 128 plus the signal. Blocking both signals around the set's renames keeps the handler
 * from running mid-rename.
 */
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "io/conjunto_plataforma.h"
#include "io/erro.h"

namespace tavrum {

namespace {

// Loops because write may take fewer bytes than asked; an error or a zero-byte write just stops,
// since a handler has nowhere to report it.
void escreve_erro(const char* texto) {
  std::size_t n = std::strlen(texto);
  while (n > 0) {
    const ssize_t k = write(STDERR_FILENO, texto, n);
    if (k <= 0) return;
    texto += k;
    n -= static_cast<std::size_t>(k);
  }
}

// Only what a signal handler may call: unlink, write and _exit.
extern "C" void interrompido(int sinal) {
  bool removeu = false;
  for (std::size_t k = 0; k < static_cast<std::size_t>(temporarios.n); ++k) {
    if (!temporarios.pendente[k]) continue;
    temporarios.pendente[k] = 0;
    if (unlink(temporarios.nome[k]) == 0) removeu = true;
  }
  escreve_erro(sinal == SIGINT ? "tavrum: interrompido (SIGINT)" : "tavrum: terminado (SIGTERM)");
  escreve_erro(removeu ? "; nada mudou em output/: os arquivos que esta execucao escrevia foram "
                         "descartados, e os da execucao anterior ficam como estavam\n"
                       : "\n");
  // _exit skips destructors and atexit handlers, which a signal handler must not run; SIGINT (2)
  // gives status 130, SIGTERM (15) gives 143.
  _exit(128 + sinal);
}

sigset_t sinais_de_fim() {
  sigset_t s;
  sigemptyset(&s);
  sigaddset(&s, SIGINT);
  sigaddset(&s, SIGTERM);
  return s;
}

}  // namespace

unsigned long numero_do_processo() { return static_cast<unsigned long>(getpid()); }

std::intptr_t trava_pasta(const std::string& pasta) {
  // Closed on exec: the plotter must not hold the lock past the run.
  const int fd = open(pasta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return -1;
  // LOCK_NB makes a second run fail at once instead of waiting; on success the descriptor is the
  // lock, held until solta_pasta closes it.
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) return fd;
  const int erro = errno;
  (void)close(fd);
  // A file system without locks runs as before.
  if (erro != EWOULDBLOCK) return -1;
  // Only EWOULDBLOCK, a lock held by another process, reaches here and stops the run.
  throw com_detalhe(falha_arquivo(TipoErro::falha_ao_abrir, pasta),
                    "  outra execucao do tavrum usa esta pasta: espere que ela termine");
}

void solta_pasta(std::intptr_t trava) {
  if (trava >= 0) (void)close(static_cast<int>(trava));
}

void segura_interrupcao() {
  const sigset_t s = sinais_de_fim();
  (void)pthread_sigmask(SIG_BLOCK, &s, nullptr);
}

void libera_interrupcao() {
  const sigset_t s = sinais_de_fim();
  (void)pthread_sigmask(SIG_UNBLOCK, &s, nullptr);
}

bool renomeia(const char* de, const std::string& para) { return rename(de, para.c_str()) == 0; }

bool remove_arquivo(const char* caminho) { return unlink(caminho) == 0; }

void instala_interrupcao() {
  struct sigaction acao {};
  acao.sa_handler = interrompido;
  sigemptyset(&acao.sa_mask);
  // Both signals stay blocked while the handler runs, so a second one cannot interrupt its unlink
  // loop.
  sigaddset(&acao.sa_mask, SIGINT);
  sigaddset(&acao.sa_mask, SIGTERM);
  for (const int sinal : {SIGINT, SIGTERM}) {
    // A signal ignored by whoever started the program (nohup, a shell's
    // background job) stays ignored.
    struct sigaction antes {};
    if (sigaction(sinal, nullptr, &antes) == 0 && antes.sa_handler == SIG_IGN) continue;
    (void)sigaction(sinal, &acao, nullptr);
  }
}

}  // namespace tavrum
