#pragma once
// Outputs that take the run's rows one at a time: the time series, the
// thrust curve, the frames of an activation front, the progress line. Each
// receives every row as the march makes it, and the run's end; none keeps
// more than a bounded amount of them. A new format is one new writer of
// this kind and one line where the driver lists its outputs.

#include "engine/marcha.h"
#include "engine/registro.h"
#include "models/grao.h"

namespace tavrum {

// One row of the run, its phase, and the grain as the row's step left it.
struct LinhaCorrida {
  const RegistroPasso& s;
  Etapa etapa;
  const GeometriaGrao& g;
};

class SaidaLinhas {
 public:
  virtual ~SaidaLinhas() = default;
  virtual void linha(const LinhaCorrida& l) = 0;
  // The run's last row has been handed over.
  virtual void fim() {}
};

}  // namespace tavrum
