/*
 * Trims the title for file names, and finds a segment's numeric key among its values, with Di
 * answered by its own field.
 */
#include "models/motor.h"

#include <limits>

#include "io/texto.h"

namespace tavrum {

std::string titulo_aparado(const Motor& motor) { return apara(motor.titulo); }

double DescricaoSegmento::valor(std::string_view chave) const {
  for (const ValorForma& v : valores)
    if (v.chave == chave) return v.valor;
  if (chave == "Di") return Di;
  return std::numeric_limits<double>::quiet_NaN();
}

}  // namespace tavrum
