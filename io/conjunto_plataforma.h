#pragma once
// What the set of output files (io/conjunto_saida.h) needs of the system,
// one source per platform (conjunto_posix.cpp, conjunto_windows.cpp); nothing
// else includes this.

#include <csignal>
#include <cstddef>
#include <cstdint>
#include <string>

namespace tavrum {

// The temporary names of the open set, as the interrupt handler reads them:
// fixed arrays written before they are counted, so that the handler needs
// neither memory nor a lock. A name is pending from its creation until it is
// renamed into place or removed.
struct Temporarios {
  static constexpr std::size_t maximo = 64;
  static constexpr std::size_t tamanho = 64;
  char nome[maximo][tamanho];
  volatile std::sig_atomic_t pendente[maximo];
  volatile std::sig_atomic_t n;
};
extern Temporarios temporarios;

// The process's number, for the temporary names.
unsigned long numero_do_processo();

// Locks the folder `pasta` for this process: its handle; -1 when the folder
// cannot be opened (the run then meets its missing output/ as it opens its
// first file). The open failure (30) when another process holds it.
std::intptr_t trava_pasta(const std::string& pasta);
void solta_pasta(std::intptr_t trava);

// Keeps the interrupt handler away while the set is renamed, so that it never
// finds half a set renamed.
void segura_interrupcao();
void libera_interrupcao();

// Renames `de` to `para`, replacing the file there; false when it cannot.
bool renomeia(const char* de, const std::string& para);
// Removes the file `caminho`; false when it cannot.
bool remove_arquivo(const char* caminho);

// Installs the handler of SIGINT and SIGTERM (of the console's events on
// Windows).
void instala_interrupcao();

}  // namespace tavrum
