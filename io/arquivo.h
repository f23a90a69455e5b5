#pragma once
// Opening the program's files, with the fatal errors every file shares.
//
// Output files go through ArquivoSaida: bytes are gathered in a buffer and
// handed to the system in large writes; any failed write, flush or close ends
// the run with the write error, so no file is ever left truncated while the
// run reports success.

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace tavrum {

// Opens the input file `caminho` for reading in binary mode. An absent file
// is created empty first, so that the first read of it fails with end of
// file, and `criado` then says so; but only when its name is relative with
// no ".." and no symbolic link on its way: a name from a shared folder must
// not create a file elsewhere (an empty /etc/nologin locks users out). Else
// the not-found error (29), with a second line saying why it was not
// created. A FIFO or a socket is the open failure (30).
std::FILE* abre_entrada(const std::string& caminho, bool& criado);
// Opens for reading, in binary mode, an input file whose absence the caller
// has already ruled out (an optional file, such as the settings file, is
// never created). Anything but a regular file behind the name is an open
// failure: a folder cannot be read, and a FIFO or a socket would hang the run.
std::FILE* abre_entrada_existente(const std::string& caminho);

// Checks, before another program writes `caminho` for the run (the
// plotter's pictures), that nothing but a regular file of the run's stands
// there: absent, or a regular file that is not a link. The open failure
// (30) otherwise.
void confere_destino(const std::string& caminho);

class ArquivoSaida {
 public:
  // Creates or replaces the file `caminho` (binary: the program writes its
  // own CR LF record ends). A link, a FIFO, a device or a folder in its
  // place is the open failure (30) and is left as it is. While a set of
  // output files is open (io/conjunto_saida.h), a file of output/ is written
  // under a temporary name and takes its place when the set is confirmed.
  explicit ArquivoSaida(const std::string& caminho);
  // Standard output: the console. Its write errors are not fatal.
  ArquivoSaida();
  ~ArquivoSaida();
  ArquivoSaida(const ArquivoSaida&) = delete;
  ArquivoSaida& operator=(const ArquivoSaida&) = delete;

  void escreve(std::string_view bytes) { escreve(bytes.data(), bytes.size()); }
  void escreve(const char* bytes, std::size_t n) {
    if (n <= sizeof(buffer_) - usado_) {
      for (std::size_t k = 0; k < n; ++k) buffer_[usado_ + k] = bytes[k];
      usado_ += n;
    } else {
      escreve_longo(bytes, n);
    }
  }
  // Room for n bytes (at most 64 KiB) in the buffer, for a record built in
  // place; `escrito(n)` then takes the n bytes filled in.
  char* lugar(std::size_t n) {
    if (n > sizeof(buffer_) - usado_) descarrega();
    return buffer_ + usado_;
  }
  void escrito(std::size_t n) { usado_ += n; }
  // Hands every buffered byte to the system.
  void descarrega();
  // Flushes and closes; a failure is the write error.
  void fecha();
  const std::string& caminho() const { return caminho_; }

 private:
  void escreve_longo(const char* bytes, std::size_t n);
  std::FILE* arquivo_;
  std::string caminho_;
  bool console_;
  std::size_t usado_ = 0;
  char buffer_[1 << 16];
};

}  // namespace tavrum
