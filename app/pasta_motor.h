#pragma once
// A motor folder made from nothing: the command file, the case file, the
// settings file (and a burn-rate table when there is one), output/ and
// temp/, ready for "tavrum PASTA". --novo and --importa-ric make theirs
// through it.

#include <string>
#include <string_view>
#include <vector>

#include "input/caso.h"

namespace tavrum {

// A file of the folder: its name there and its bytes.
struct ArquivoNovo {
  std::string nome;
  std::string bytes;
};

// What the case file says beside its values where something else replaces
// them (the settings file's propellant, a table): empty for the usual text.
struct NotasCaso {
  std::string queima;      // beside a, n and tab_pq
  std::string propelente;  // beside prop
};

// The name of the case file in a folder made here.
inline constexpr const char* nome_caso_novo = "caso.txt";

// The case file: one value a record, each followed by a plain-ASCII comment
// that names it and its unit; CR LF record ends, as the bundled examples.
std::string texto_caso(const Caso& caso, const NotasCaso& notas = {});

// The command file naming nome_caso_novo.
std::string texto_comando();

// A title from the folder's last name: letters, digits, '-', '_' and '.'
// kept, every other byte '_', at most 128 characters; "motor" when nothing
// is left.
std::string titulo_da_pasta(std::string_view pasta);

// Makes `pasta` (absent, or an empty folder) with output/, temp/ and the
// files. A folder that exists and holds anything, or a file in its place,
// is refused (status 2) untouched; a failure on the way removes what was
// made and ends with the error of the file at fault.
void cria_pasta_motor(const std::string& pasta, const std::vector<ArquivoNovo>& arquivos);

// How the shell that started `programa` runs the folder: "programa PASTA",
// each quoted where the shell would split or expand it.
std::string comando_que_roda(std::string_view programa, std::string_view pasta);

// A double as the shortest text that reads back as it, with a decimal point
// or an exponent (the case file's reals, TOML's floats).
std::string real_curto(double v);

}  // namespace tavrum
