#pragma once
// The tail-off: after burnout the chamber empties through the nozzle, step by
// step, until the thrust has fallen to 0.3 N or the step limit is reached.

#include "engine/estado.h"
#include "engine/registro.h"
#include "models/constantes.h"
#include "models/grao.h"
#include "models/lei_queima.h"
#include "models/motor.h"

namespace tavrum {

// Tail-off step e.i, from the state of the step before it. The chamber keeps
// the volume the last burning step started from (e.Vc_ant, which no tail-off
// step changes); nothing burns, so the row has no rate and no Kn, the
// distance of burnout, and its specific impulse as it comes, 0/0 included.
RegistroPasso passo_despressurizacao(EstadoPasso& e, const Simulacao& s, const GeometriaGrao& g,
                                     const TaxaQueima& lei, TotaisCorrida& totais);

}  // namespace tavrum
