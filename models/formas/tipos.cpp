/*
 * Finds the activation front's cell count from L, tx_ativ and dt, or the reason it cannot be
 * formed.
 */
#include "models/formas/tipos.h"

#include <cmath>
#include <limits>

namespace tavrum {

CelulasFrente celulas_frente(double L, double tx_ativ, double dt) {
  if (!(tx_ativ > 0.0)) return {.motivo = "tx_ativ deve ser positiva"};
  if (!(dt > 0.0)) return {.motivo = "dt deve ser positivo"};
  const double quociente = (L / tx_ativ) / dt;
  const double inteiro = std::trunc(quociente);
  // The quotient may be infinite or NaN, and it must leave room for the + 1. For example, L = 0.1,
  // tx_ativ = 0.01 and dt = 0.001 give 10000, so N = 10001.
  if (!std::isfinite(quociente) || inteiro < 0.0 ||
      inteiro + 1.0 > static_cast<double>(std::numeric_limits<int32_t>::max()))
    return {.motivo = "(L / tx_ativ) / dt fora de 0 a 2147483646"};
  return {.N = static_cast<int32_t>(inteiro) + 1};
}

}  // namespace tavrum
