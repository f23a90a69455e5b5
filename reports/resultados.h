#pragma once
// The results summary ./output/T_resultados.txt: the case echoed with its
// labels, the masses, the impulse class and the run's overall figures.

#include <string>

#include "engine/desfecho.h"
#include "models/motor.h"

namespace tavrum {

// The case as read, but for the burn-rate law: the one in force at the end of
// the run, from the totals; then the run's figures.
void grava_resultados(const Simulacao& s, const Desfecho& d);

// The class text: the class name, " - " and the mean thrust in a fixed field
// 15.2, trimmed; only the mean thrust when the total impulse (N s) matches no
// class.
std::string classe_impulso(double It, double Fd_med);

}  // namespace tavrum
