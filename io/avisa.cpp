#include "io/avisa.h"

#include <cstdio>
#include <string>

#include "io/texto.h"

namespace tavrum {

namespace {

void escreve_linha(const char* rotulo, std::string_view texto) {
  const std::string linha = rotulo + ascii_visivel(texto) + "\n";
  // Standard error is the terminal's or a log's: a failure to write it is
  // not the run's failure.
  (void)std::fwrite(linha.data(), 1, linha.size(), stderr);
  (void)std::fflush(stderr);
}

}  // namespace

void avisa(std::string_view texto) { escreve_linha("aviso: ", texto); }

void anota(std::string_view texto) { escreve_linha("nota: ", texto); }

}  // namespace tavrum
