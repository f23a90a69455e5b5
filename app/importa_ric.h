#pragma once
// tavrum --importa-ric ARQUIVO PASTA: an openMotor motor file (.ric) made
// into a motor folder of this program, with a report of what was mapped and
// what was not. Nothing runs. Built where yaml-cpp is found; elsewhere the
// option says that it is missing.

#include <string_view>

#include "app/linha_comando.h"

namespace tavrum {

// Reads `criacao.ric`, makes `criacao.pasta` and writes on standard output
// what it mapped and what it could not, then the command that runs the
// folder (`programa` being the name the program was started by); warnings
// on standard error. A file that cannot be read or mapped ends with
// ErroFatal, nothing made.
void importa_ric(const Criacao& criacao, std::string_view programa);

}  // namespace tavrum
