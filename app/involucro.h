#pragma once
// The thrust-curve header's casing values: what the command line gives,
// else what tavrum.toml's [involucro] gives, else the file's own defaults.

#include "input/ajustes.h"
#include "reports/eng.h"

namespace tavrum {

// Each value of the command line (`linha`) overrides the settings file's.
// The rated pressure is no header value and stays in the settings.
DadosMotor dados_motor(const Involucro& inv, const DadosMotor& linha);

// Which casing sizes came from tavrum.toml rather than the command line,
// so that a warning names what the user wrote.
struct OrigemInvolucro {
  bool diametro = false;
  bool comprimento = false;
  bool massa_vazia = false;
};
OrigemInvolucro origem_involucro(const Involucro& inv, const DadosMotor& linha);

}  // namespace tavrum
