#pragma once
// The case file as text, for a copy of the case with another throat.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tavrum {

// The case file as text: its records (lines, without their line ends) and
// which of them holds the throat diameter Dg, for a copy of the case with
// another throat.
struct TextoCaso {
  std::string nome;                    // the case file's name, from the command file
  std::vector<std::string> registros;  // bytes as in the file
  int64_t registro_Dg = 0;             // from 1
  bool cortado = false;                // the file went on past bytes_texto_caso
};

// The most of the case file's text kept: a case file is a few hundred
// bytes, and a huge one must not be held whole.
inline constexpr std::size_t bytes_texto_caso = std::size_t{1} << 20;

}  // namespace tavrum
