#pragma once
// A run of the case to its end with no file and no console: the march alone,
// keeping only the figures a design tool compares. The same march the driver
// writes, so a silent run's figures are the summary's, bit for bit.

#include <optional>

#include "engine/desfecho.h"
#include "models/motor.h"

namespace tavrum {

// What a run would have been warned of, by kind: the warnings that depend
// on the run's outcome or on the inputs a study moves.
struct AvisosCorrida {
  bool duvida = false;    // step limit, solver out of trials, Kn < 0, more gas than propellant,
                          // a figure that is not a number
  bool erosiva = false;   // a core narrow for the throat, or a mass flux past fluxo_erosivo
  bool pressao = false;   // a peak above the casing's rating (pressao_maxima_padrao without one)
  bool descolou = false;  // the nozzle's flow separated in some row
  bool saida_ignorada = false;  // a nozzle exit no larger than the throat
  bool algum() const { return duvida || erosiva || pressao || descolou || saida_ignorada; }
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
