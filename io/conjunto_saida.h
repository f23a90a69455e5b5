#pragma once
// A run's files in output/ as one set: each is written under a temporary
// name beside its place and renamed into place only when the run ends well,
// so that a refusal, a fatal error or an interrupt leaves the previous set
// whole instead of a new series beside an old summary. While a set is open,
// no other run may work in the same folder: an advisory lock on output/
// (flock on POSIX, a named mutex on Windows), which leaves no file behind
// and dies with the process.
//
// The set is kept for the whole process, not in the run's records: an
// interrupt is handled outside any caller, and must find the temporary
// names to remove them.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace tavrum {

// Called once, early in main: SIGINT and SIGTERM (Ctrl-C or a closed
// console on Windows) remove the open set's temporary files, say so on
// standard error and end the program with 128 + the signal's number (130
// for an interrupt).
void prepara_interrupcao();

// The open set, from the first file the run writes to the last rename.
// Opening it takes the lock of ./output (status 30, "outra execucao do
// tavrum usa esta pasta", when another run holds it); the destructor, on
// the way out of an error, removes every file not yet renamed.
class ConjuntoSaida {
 public:
  ConjuntoSaida();
  ~ConjuntoSaida();
  ConjuntoSaida(const ConjuntoSaida&) = delete;
  ConjuntoSaida& operator=(const ConjuntoSaida&) = delete;

  // Runs what was to be written last, renames every file into place,
  // removes those the run said to remove, then runs what waited for the set
  // (the pictures, which read it). Returns the files the run left in
  // output/, in the order they were first written: the set's, then the
  // pictures the plotter drew.
  std::vector<std::string> confirma();

 private:
  std::intptr_t trava_;  // the lock's handle, or -1 when output/ could not be opened
};

// Opens for ArquivoSaida the file that will become `caminho`: nullptr when
// no set is open or the file is not in output/ (it is then written in
// place); else, once its place was checked as every output file's is (a
// link, a FIFO, a device or a folder there is the open failure, 30), a new
// file of a temporary name in output/, renamed to `caminho` by confirma().
std::FILE* abre_no_conjunto(const std::string& caminho);

// Removes the regular file `caminho` of an earlier run: at once when no set
// is open, else when the set is confirmed. Whether there was one to remove.
// Kind 38 when it cannot be removed.
bool remove_no_conjunto(const std::string& caminho);

// Runs `acao` when the set is confirmed, before any file is renamed (or at
// once when no set is open): a file that lists the set's files, written
// last. What it throws leaves the set unconfirmed, as any fault does.
void antes_de_confirmar(std::function<void()> acao);

// Runs `acao` once the set is confirmed, or at once when no set is open:
// the plotter reads the files of the set by their names.
void apos_confirmar(std::function<void()> acao);

// The final names of the files the open set holds so far, in the order
// they were opened; empty when no set is open.
std::vector<std::string> arquivos_do_conjunto();

// A picture the plotter left, not empty, at `caminho`: listed by confirma()
// when drawn while the set is confirmed.
void figura_deixada(const std::string& caminho);

// After a fatal error: the line that says what became of output/, or empty
// when the run had written nothing there.
std::string nota_de_descarte();

}  // namespace tavrum
