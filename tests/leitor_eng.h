#pragma once
// A strict reader of the thrust-curve file, for the tests: it takes the file
// as any simulator should and reports the first thing one could trip on.
// Only printable ASCII in lines ended by CR LF; comments, then the header
// line (required), then the points.

#include <string>
#include <string_view>
#include <vector>

#include "reports/eng.h"

namespace tavrum {

struct LeituraEng {
  std::string erro;                      // the first fault, empty when none
  std::vector<std::string> comentarios;  // comment lines, without ';' and CR LF
  std::vector<std::string> cabecalho;    // the seven fields
  std::vector<Ponto> pontos;             // as parsed
};

LeituraEng le_eng(std::string_view bytes);

// The fault of a designation for the summary's class text (what follows
// "CLASSE: "), empty when there is none: the designation must be the class
// with its blanks removed, followed by a whole number of newtons within half a
// newton, plus the text's own rounding to 0.01, of the text's mean thrust.
std::string confere_designacao(std::string_view designacao, std::string_view classe);

}  // namespace tavrum
