#pragma once
// The thrust-curve header's casing values: what the command line gives,
// else what tavrum.toml's [involucro] gives, else the file's own defaults.

#include "input/ajustes.h"
#include "reports/eng.h"

namespace tavrum {

// Each value of the command line (`linha`) overrides the settings file's.
// The rated pressure is no header value and stays in the settings.
DadosMotor dados_motor(const Involucro& inv, const DadosMotor& linha);

}  // namespace tavrum
