#pragma once
// The tail-off: after burnout the chamber empties through the nozzle, step by
// step, until the thrust has fallen to 0.3 N or the step limit is reached.

#include "engine/estado.h"
#include "engine/registro.h"
#include "input/caso.h"
#include "models/lei_queima.h"
#include "models/grao.h"

namespace tavrum {

// Tail-off step e.i, from the state of the step before it. The chamber keeps
// the volume the last burning step started from (e.Vc_ant, which no tail-off
// step changes); nothing burns, so the row has no rate and no Kn, the
// distance of burnout, and its specific impulse as it comes, 0/0 included.
RegistroPasso passo_despressurizacao(EstadoPasso& e, const Caso& caso, const GeometriaGrao& g,
                                     const TaxaQueima& lei, TotaisCorrida& totais);

// Thrust (N) at or below which the tail-off ends, after its row.
inline constexpr double empuxo_final = 0.3;

}  // namespace tavrum
