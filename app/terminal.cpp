/*
 * Tells whether standard output is a terminal and writes UTF-8 text there after the console's
 * buffered records. On Windows the text's line ends become CR LF and the code page is switched
 * only for the write.
 */
#include "app/terminal.h"

#include <cstdio>
#include <string>

#ifdef _WIN32
#include <io.h>
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <unistd.h>
#endif

#include "io/arquivo.h"

namespace tavrum {

bool saida_e_terminal() {
#ifdef _WIN32
  return _isatty(_fileno(stdout)) != 0;
#else
  return isatty(STDOUT_FILENO) == 1;
#endif
}

void escreve_utf8(ArquivoSaida& console, std::string_view texto) {
  console.descarrega();
#ifdef _WIN32
  const UINT antes = GetConsoleOutputCP();
  // The code page is switched only for a console whose page is known and not UTF-8. troca records
  // success, so the old page is restored only then.
  const bool troca = saida_e_terminal() && antes != 0 && antes != CP_UTF8 &&
                     SetConsoleOutputCP(CP_UTF8) != 0;
  // Standard output is binary here: the line ends a console expects.
  std::string crlf;
  for (char c : texto) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  console.escreve(crlf);
  console.descarrega();
  if (troca) (void)SetConsoleOutputCP(antes);
#else
  console.escreve(texto);
  console.descarrega();
#endif
}

}  // namespace tavrum
