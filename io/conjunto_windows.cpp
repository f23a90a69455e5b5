/*
 * Windows side of the output set: a console control handler that deletes the pending temporary
 * files and exits, a named mutex per output folder as the run's lock, and the rename and delete
 * calls. The critical section renomeando is shared by the handler and
 * segura_interrupcao/libera_interrupcao, so the handler, running on its own thread, waits while a
 * rename or removal loop holds it. instala_interrupcao must run first: until then the section is
 * uninitialized and both hold calls do nothing.
 */
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "io/conjunto_plataforma.h"
#include "io/erro.h"

namespace tavrum {

namespace {

// The console's handler runs in a thread of its own: it waits for a rename
// of the set to end.
CRITICAL_SECTION renomeando;
// Set only after the critical section is initialized, and checked before every Enter and Leave on
// it.
bool renomeando_pronta = false;

void escreve_erro(const char* texto) {
  DWORD escritos = 0;
  (void)WriteFile(GetStdHandle(STD_ERROR_HANDLE), texto, static_cast<DWORD>(std::strlen(texto)),
                  &escritos, nullptr);
}

BOOL WINAPI interrompido(DWORD evento) {
  // Other console events get FALSE, so the next handler in the chain deals with them.
  if (evento != CTRL_C_EVENT && evento != CTRL_BREAK_EVENT && evento != CTRL_CLOSE_EVENT)
    return FALSE;
  if (renomeando_pronta) EnterCriticalSection(&renomeando);
  bool removeu = false;
  for (std::size_t k = 0; k < static_cast<std::size_t>(temporarios.n); ++k) {
    if (!temporarios.pendente[k]) continue;
    temporarios.pendente[k] = 0;
    if (DeleteFileA(temporarios.nome[k])) removeu = true;
  }
  escreve_erro("tavrum: interrompido");
  escreve_erro(removeu ? "; nada mudou em output/: os arquivos que esta execucao escrevia foram "
                         "descartados, e os da execucao anterior ficam como estavam\r\n"
                       : "\r\n");
  // Exits with 130 for each event it handles, the close event included.
  ExitProcess(130);
}

// The mutex's name from the folder's full path: the path's bytes hashed
// (FNV-1a), since a name may hold no backslash and is short.
std::string nome_da_trava(const std::string& pasta) {
  std::error_code ec;
  std::string caminho = std::filesystem::weakly_canonical(pasta, ec).string();
  // When canonicalizing fails, the absolute path is hashed instead, so a name is still made.
  if (ec) caminho = std::filesystem::absolute(pasta, ec).string();
  uint64_t h = 14695981039346656037ull;
  for (char c : caminho) {
    const unsigned char b = static_cast<unsigned char>(c);
    // Windows names are the same in either case.
    h ^= (b >= 'a' && b <= 'z') ? b - 'a' + 'A' : (b == '/' ? '\\' : b);
    h *= 1099511628211ull;
  }
  char nome[64];
  (void)std::snprintf(nome, sizeof nome, "Local\\tavrum-saida-%016llx",
                      static_cast<unsigned long long>(h));
  return nome;
}

}  // namespace

unsigned long numero_do_processo() { return static_cast<unsigned long>(GetCurrentProcessId()); }

std::intptr_t trava_pasta(const std::string& pasta) {
  std::error_code ec;
  if (!std::filesystem::is_directory(pasta, ec)) return -1;
  HANDLE h = CreateMutexA(nullptr, FALSE, nome_da_trava(pasta).c_str());
  if (!h) return -1;
  // The mutex is never waited on: ERROR_ALREADY_EXISTS means another process still holds a handle
  // to this name, and this run stops with kind 30.
  if (GetLastError() == ERROR_ALREADY_EXISTS) {
    CloseHandle(h);
    throw com_detalhe(falha_arquivo(TipoErro::falha_ao_abrir, pasta),
                      "  outra execucao do tavrum usa esta pasta: espere que ela termine");
  }
  // The handle stays open until solta_pasta or process exit, and that keeps the name in use.
  return reinterpret_cast<std::intptr_t>(h);
}

void solta_pasta(std::intptr_t trava) {
  if (trava != -1) CloseHandle(reinterpret_cast<HANDLE>(trava));
}

void segura_interrupcao() {
  if (renomeando_pronta) EnterCriticalSection(&renomeando);
}

void libera_interrupcao() {
  if (renomeando_pronta) LeaveCriticalSection(&renomeando);
}

bool renomeia(const char* de, const std::string& para) {
  // MOVEFILE_REPLACE_EXISTING lets the new file take the place of the previous run's.
  return MoveFileExA(de, para.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
}

bool remove_arquivo(const char* caminho) { return DeleteFileA(caminho) != 0; }

void instala_interrupcao() {
  InitializeCriticalSection(&renomeando);
  renomeando_pronta = true;
  (void)SetConsoleCtrlHandler(interrompido, TRUE);
}

}  // namespace tavrum
