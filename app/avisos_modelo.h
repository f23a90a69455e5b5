#pragma once
// Warnings of the chamber and the nozzle, in either flow model, before and
// during the run: a core too narrow for the throat (erosive burning), a
// nozzle exit that cannot be used, a mass flux through the core that erodes
// the propellant. Those after the run are the outcome's (app/avisos.h).

#include <optional>
#include <string>
#include <vector>

#include "engine/registro.h"
#include "models/motor.h"
#include "models/grao.h"

namespace tavrum {

// Before the run: the core's area over the throat's, a nozzle exit no larger
// than the throat.
std::vector<std::string> avisos_do_modelo(const Simulacao& s, const GeometriaGrao& g);

// The note of every run in the case file's model (Escoamento::gas): its
// pressures are about half a real motor's, and how to choose the two-phase
// model. A note, not a warning: it is said of the model, not of the run.
std::string nota_modelo_do_caso();

// Before --alvo (alvo true) or --dispersao starts in the case file's model:
// what that model's low pressures do to the tool's answer.
std::string aviso_ferramenta_no_modelo_do_caso(bool alvo);

// During the run, once: the mass flux through the core has passed
// fluxo_erosivo (the totals' largest so far, at its time).
// With erosive burning on, the warning says that the model has it.
bool fluxo_erosivo_passou(const TotaisCorrida& t);
std::string aviso_fluxo(const TotaisCorrida& t, bool erosiva = false);

}  // namespace tavrum
