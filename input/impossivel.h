#pragma once
// Motors that cannot exist: a throat, a density or a grain with no size, a
// core as wide as its grain, a grain with no propellant. Such a case used to
// run on to a negative propellant mass and replace a good summary and
// thrust curve; it now ends the run (status 71) before any file is written.

#include "input/caso.h"
#include "models/grao.h"

namespace tavrum {

// The smallest propellant mass a grain may hold (kg): 1 ug.
inline constexpr double massa_propelente_minima = 1e-9;

// Checks the case as read, before the table and the settings: the throat
// diameter (unless `garganta_livre`, for a design tool that chooses the
// throat itself), the density, and for grain types 1 to 8 the outer
// diameter, the length and, for the cored types, the core against the
// outer diameter. Throws ErroFatal naming the first value at fault.
void recusa_caso_impossivel(const Caso& caso, bool garganta_livre = false);

// Checks the grain as set up, settings included: its propellant mass must
// be at least massa_propelente_minima. Grain codes with no known volume are
// left as they run.
void recusa_grao_sem_propelente(const GeometriaGrao& g, double rho_p);

}  // namespace tavrum
