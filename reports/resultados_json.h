#pragma once
// The run's results for other tools, ./output/T_resultados.json (UTF-8):
// the inputs (the case's values, the flow model, the propellant, the nozzle,
// the grain), the figures each with its unit, the warnings said by kind and
// text, and the files of output/ the run wrote. Figures in SI units, but
// the class and the designation; a figure that is not a finite number, or
// that the run does not give, is null.

#include <optional>
#include <string>
#include <vector>

#include "engine/desfecho.h"
#include "io/avisa.h"
#include "models/motor.h"

namespace tavrum {

// What the file says besides the motor and the outcome.
struct DadosJson {
  std::vector<AvisoDito> avisos;
};

// The document's bytes; `arquivos` the paths of output/ the run wrote, as
// the program names them ("./output/T.txt").
std::string texto_json(const Simulacao& s, const Desfecho& d, const DadosJson& dados,
                       const std::vector<std::string>& arquivos);

// Writes ./output/T_resultados.json; its list of files is the run's set of
// output files (io/conjunto_saida.h) as it stands, this file included.
void grava_json(const Simulacao& s, const Desfecho& d, const DadosJson& dados);

}  // namespace tavrum
