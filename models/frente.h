#pragma once
// The activation-front grain (type 4): a tube lit one axial cell per step,
// from cell 1 on, whose cells' front radii grow from Ri until they burn
// through at Re.

#include <cstdint>

#include "input/caso.h"
#include "models/grao.h"

namespace tavrum {

// The cell count N = trunc((L / tx_ativ) / dt) + 1: one cell per step, as
// the front crosses the grain in (L / tx_ativ) / dt steps. `motivo` says why
// no valid N (1 to 2147483647) can be formed, or is null.
struct CelulasFrente {
  int32_t N = 0;
  const char* motivo = nullptr;
};
CelulasFrente celulas_frente(const Caso& caso);

// The cells of a type-4 grain: N of them, every front at Ri. Allocates the
// front array once (std::bad_alloc when it cannot).
void inicia_frente(GeometriaGrao& g, const Caso& caso, int32_t N);

// The grain of the case ready to burn: inicia_grao, and for type 4 its
// cells. `motivo` says why a type-4 grain's cells cannot be formed (no valid
// count, or no memory for them), or is null. Writes nothing: the driver says
// what went wrong, a design tool counts the run as failed.
struct GraoPreparado {
  GeometriaGrao g;
  const char* motivo = nullptr;
};
GraoPreparado prepara_geometria(const Caso& caso);

// One step: grows the fronts by dx and sets Ab and Vc. True when the burning
// area has vanished.
bool avanca_frente(GeometriaGrao& g, double dx, int32_t i);

}  // namespace tavrum
