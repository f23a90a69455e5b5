#pragma once
// The tube of grain types 7 and 8: a type-6 tube of length Ls, burning on
// its core and both ends, as one term of their sums. Each term is formed
// whole before the terms are added, from zero, in stack order.

#include "models/constantes.h"

namespace tavrum {

struct TuboSegmento {
  double Ls;  // length (m)

  // Core surface over the length left, and the two burning ends.
  double area(double x, double Rc, double Re) const {
    return dois_pi * Rc * (Ls - 2.0 * x) + 2.0 * pi * (Re * Re - Rc * Rc);
  }
  // The core it has freed, ends included inside the core's radius.
  double volume(double x, double Rc, double Ri) const {
    return pi * (Rc * Rc - Ri * Ri) * (Ls - 2.0 * x) + dois_pi * x * (Rc * Rc - Ri * Ri);
  }
};

}  // namespace tavrum
