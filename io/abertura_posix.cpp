#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "io/abertura.h"
#include "io/erro.h"

namespace tavrum {

namespace {

// "Not found" when the folder is missing (or a part of the path is not a
// folder), "open failure" for every other cause: a link refused by
// O_NOFOLLOW (ELOOP), a FIFO without a reader (ENXIO), a folder (EISDIR).
[[noreturn]] void falha_abertura(const std::string& caminho, int erro) {
  if (erro == ENOENT || erro == ENOTDIR) erro_arquivo(TipoErro::arquivo_nao_encontrado, caminho);
  erro_arquivo(TipoErro::falha_ao_abrir, caminho);
}

[[noreturn]] void recusa(int fd, const std::string& caminho) {
  (void)close(fd);
  erro_arquivo(TipoErro::falha_ao_abrir, caminho);
}

// A regular file with no other name: a hard link would have the run write
// over the file it shares its bytes with, wherever that is.
bool regular_de_um_nome(int fd) {
  struct stat st {};
  return fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink <= 1;
}

// O_NONBLOCK only kept the open from waiting; reads and writes block.
bool bloqueante(int fd) {
  const int flags = fcntl(fd, F_GETFL);
  return flags >= 0 && fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

// Flags of every opening that must not follow a link nor wait: O_NOFOLLOW
// refuses a link in the file's own place (the folders on the way may be
// links); O_NONBLOCK keeps a FIFO or a device from holding the open.
constexpr int sem_seguir_nem_esperar = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;

}  // namespace

std::FILE* abre_escrita_regular(const std::string& caminho) {
  // No O_TRUNC: nothing is cut before the file is known to be the run's own.
  const int fd = open(caminho.c_str(), O_WRONLY | O_CREAT | sem_seguir_nem_esperar, 0666);
  if (fd < 0) falha_abertura(caminho, errno);
  if (!regular_de_um_nome(fd) || ftruncate(fd, 0) != 0 || !bloqueante(fd)) recusa(fd, caminho);
  std::FILE* f = fdopen(fd, "wb");
  if (!f) recusa(fd, caminho);
  return f;
}

std::FILE* abre_escrita_nova(const std::string& caminho) {
  const int fd = open(caminho.c_str(), O_WRONLY | O_CREAT | O_EXCL | sem_seguir_nem_esperar, 0666);
  if (fd < 0) {
    if (errno == EEXIST) return nullptr;
    falha_abertura(caminho, errno);
  }
  if (!bloqueante(fd)) recusa(fd, caminho);
  std::FILE* f = fdopen(fd, "wb");
  if (!f) recusa(fd, caminho);
  return f;
}

std::FILE* abre_leitura_existente(const std::string& caminho) {
  // A link is followed here: an input file may be kept elsewhere.
  const int fd = open(caminho.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return nullptr;
    falha_abertura(caminho, errno);
  }
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !bloqueante(fd))
    recusa(fd, caminho);
  std::FILE* f = fdopen(fd, "rb");
  if (!f) recusa(fd, caminho);
  return f;
}

bool cria_vazio(const std::string& caminho) {
  // O_EXCL never follows a link, dangling or not.
  const int fd = open(caminho.c_str(), O_WRONLY | O_CREAT | O_EXCL | sem_seguir_nem_esperar, 0666);
  if (fd < 0) {
    if (errno == EEXIST) return false;
    falha_abertura(caminho, errno);
  }
  (void)close(fd);
  return true;
}

void confere_destino_regular(const std::string& caminho) {
  const int fd = open(caminho.c_str(), O_WRONLY | sem_seguir_nem_esperar);
  if (fd < 0) {
    if (errno == ENOENT) return;
    falha_abertura(caminho, errno);
  }
  if (!regular_de_um_nome(fd)) recusa(fd, caminho);
  (void)close(fd);
}

}  // namespace tavrum
