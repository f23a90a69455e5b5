#include "models/motor.h"

#include "io/texto.h"

namespace tavrum {

std::string titulo_aparado(const Motor& motor) { return apara(motor.titulo); }

}  // namespace tavrum
