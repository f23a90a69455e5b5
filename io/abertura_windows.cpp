#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>

#include "io/abertura.h"
#include "io/erro.h"

namespace tavrum {

namespace {

[[noreturn]] void falha_abertura(const std::string& caminho, bool ausente) {
  erro_arquivo(ausente ? TipoErro::arquivo_nao_encontrado : TipoErro::falha_ao_abrir, caminho);
}

bool pasta_ausente(DWORD erro) {
  return erro == ERROR_FILE_NOT_FOUND || erro == ERROR_PATH_NOT_FOUND;
}

[[noreturn]] void recusa(HANDLE h, const std::string& caminho) {
  CloseHandle(h);
  erro_arquivo(TipoErro::falha_ao_abrir, caminho);
}

// A disk file of one name that is no reparse point (a symbolic link or a
// junction, opened as itself with FILE_FLAG_OPEN_REPARSE_POINT) and no
// folder: a device name such as CON or a pipe is no disk file.
bool regular_de_um_nome(HANDLE h) {
  BY_HANDLE_FILE_INFORMATION info{};
  return GetFileType(h) == FILE_TYPE_DISK && GetFileInformationByHandle(h, &info) &&
         (info.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) == 0 &&
         info.nNumberOfLinks <= 1;
}

constexpr DWORD compartilha = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

}  // namespace

std::FILE* abre_escrita_regular(const std::string& caminho) {
  HANDLE h = CreateFileA(caminho.c_str(), GENERIC_WRITE, compartilha, nullptr, OPEN_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (h == INVALID_HANDLE_VALUE) falha_abertura(caminho, pasta_ausente(GetLastError()));
  // Only now, the file known to be the run's own, is it cut (the position
  // is its start).
  if (!regular_de_um_nome(h) || !SetEndOfFile(h)) recusa(h, caminho);
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(h), _O_WRONLY | _O_BINARY);
  if (fd < 0) recusa(h, caminho);
  std::FILE* f = _fdopen(fd, "wb");
  if (!f) {
    (void)_close(fd);
    erro_arquivo(TipoErro::falha_ao_abrir, caminho);
  }
  return f;
}

std::FILE* abre_escrita_nova(const std::string& caminho) {
  HANDLE h = CreateFileA(caminho.c_str(), GENERIC_WRITE, compartilha, nullptr, CREATE_NEW,
                         FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    const DWORD erro = GetLastError();
    if (erro == ERROR_FILE_EXISTS || erro == ERROR_ALREADY_EXISTS) return nullptr;
    falha_abertura(caminho, pasta_ausente(erro));
  }
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(h), _O_WRONLY | _O_BINARY);
  if (fd < 0) recusa(h, caminho);
  std::FILE* f = _fdopen(fd, "wb");
  if (!f) {
    (void)_close(fd);
    erro_arquivo(TipoErro::falha_ao_abrir, caminho);
  }
  return f;
}

std::FILE* abre_leitura_existente(const std::string& caminho) {
  std::error_code ec;
  if (std::filesystem::is_directory(caminho, ec)) erro_arquivo(TipoErro::falha_ao_abrir, caminho);
  std::FILE* f = std::fopen(caminho.c_str(), "rb");
  if (!f) {
    if (errno == ENOENT) return nullptr;
    falha_abertura(caminho, errno == ENOTDIR);
  }
  // A named pipe waits for a writer as a FIFO does, and a device (CON, NUL)
  // is no file of the motor's: only a disk file is read.
  if (GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(f)))) != FILE_TYPE_DISK) {
    (void)std::fclose(f);
    erro_arquivo(TipoErro::falha_ao_abrir, caminho);
  }
  return f;
}

bool cria_vazio(const std::string& caminho) {
  const int fd =
      _open(caminho.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
  if (fd < 0) {
    if (errno == EEXIST) return false;
    falha_abertura(caminho, errno == ENOENT || errno == ENOTDIR);
  }
  (void)_close(fd);
  return true;
}

void confere_destino_regular(const std::string& caminho) {
  HANDLE h = CreateFileA(caminho.c_str(), GENERIC_WRITE, compartilha, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    // A missing folder too: opening the file then says it is missing.
    if (pasta_ausente(GetLastError())) return;
    falha_abertura(caminho, false);
  }
  if (!regular_de_um_nome(h)) recusa(h, caminho);
  CloseHandle(h);
}

}  // namespace tavrum
