#pragma once
// A run of the case to its end with no file and no console: the march alone,
// keeping only the figures a design tool compares. The same march the driver
// writes, so a silent run's figures are the summary's, bit for bit.

#include <cstdint>
#include <optional>

#include "engine/desfecho.h"
#include "models/motor.h"

namespace tavrum {

// What a run would have been warned of, in groups and by kind: the warnings
// that depend on the run's outcome or on the inputs a study moves.
struct AvisosCorrida {
  bool duvida = false;    // step limit, solver out of trials, Kn < 0, more gas than propellant,
                          // a figure that is not a number
  bool erosiva = false;   // a core narrow for the throat, or a mass flux past fluxo_erosivo
  bool pressao = false;   // a peak above the casing's rating (pressao_maxima_padrao without one)
  bool descolou = false;  // the nozzle's flow separated in the burn, beyond its first rows
  bool saida_ignorada = false;  // a nozzle exit no larger than the throat
  // Each kind counted (bit k for TipoAviso k): those of the groups above and
  // a slow tail-off, unsettled erosive rates and a law extrapolated above its
  // measured pressures.
  uint32_t tipos = 0;
  bool algum() const {
    return duvida || erosiva || pressao || descolou || saida_ignorada || tipos != 0;
  }
};

struct Figuras {
  double p_max;      // peak pressure of the burn (Pa)
  double p_media;    // mean pressure of the burn, soma_pdt / t_fim (Pa)
  double It;         // total impulse (N s)
  double t_queima;   // time of the last row, t_fim (s)
  double Fd_max;     // peak thrust (N)
  double Is_massa;   // specific impulse on the loaded propellant mass (s)
  bool terminou;     // the burn ended at the grain's end, not at the step limit
  bool preparada;    // the grain could be set up; when not, every figure is NaN
  AvisosCorrida avisos;
  // Rows whose pressure was not solved: out of trials, or at a trial that
  // was not a number.
  int64_t nao_resolvidos = 0;
};

// The run to its end, its peak compared with the casing's rated pressure
// when one is given. A grain that cannot be formed (an activation front
// without valid cells) gives figures that are not numbers, with preparada
// false.
Figuras corrida_silenciosa(const Simulacao& s, std::optional<double> pressao_maxima);

// The figures of a run that has come to the outcome d: the same a silent
// run gives, for the run the driver writes.
Figuras figuras_do_desfecho(const Simulacao& s, const Desfecho& d,
                            std::optional<double> pressao_maxima);

}  // namespace tavrum
