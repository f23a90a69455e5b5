#pragma once
// Warnings of the chamber and the nozzle, in either flow model: a core too
// narrow for the throat (erosive burning), a mass flux through the core that
// erodes the propellant, a peak pressure beyond the casing's, a nozzle exit
// that cannot be used, a flow that separated in the nozzle.

#include <optional>
#include <string>
#include <vector>

#include "engine/registro.h"
#include "input/caso.h"
#include "models/grao.h"

namespace tavrum {

// Before the run: the core's area over the throat's, a nozzle exit no larger
// than the throat.
std::vector<std::string> avisos_do_modelo(const Caso& caso, const GeometriaGrao& g);

// During the run, once: the mass flux through the core has passed
// fluxo_erosivo (the totals' largest so far, at its time).
bool fluxo_erosivo_passou(const TotaisCorrida& t);
std::string aviso_fluxo(const TotaisCorrida& t);

// After the run: the peak pressure beyond the casing's rating (or
// pressao_maxima_padrao when none is given), rows whose nozzle flow
// separated.
std::vector<std::string> avisos_da_camara(const TotaisCorrida& t,
                                          std::optional<double> pressao_maxima);

}  // namespace tavrum
