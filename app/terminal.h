#pragma once
// Standard output as a person's terminal: whether it is one, and text in
// UTF-8 written there (the closing summary).

#include <string_view>

namespace tavrum {

class ArquivoSaida;

// Whether standard output is a terminal (a console on Windows). A pipe or a
// file is not: what the program writes there stays the console's records.
bool saida_e_terminal();

// Writes UTF-8 text after the console's records. A Windows console shows it
// in UTF-8 for the time of the write, and then gets its code page back.
void escreve_utf8(ArquivoSaida& console, std::string_view texto);

}  // namespace tavrum
