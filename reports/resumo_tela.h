#pragma once
// The closing summary of a run on standard output: a few lines in UTF-8
// that a person reads at the end of the console's lines (the title and the
// designation, the impulse and its class, the burn time, the pressures, the
// peak thrust, Kn, the model and the files written). It is shown on a
// terminal or when asked for, never to a pipe that did not ask.

#include <string>
#include <vector>

#include "engine/desfecho.h"
#include "models/motor.h"

namespace tavrum {

struct ResumoTela {
  std::string titulo;       // trimmed, bytes as read
  std::string designacao;   // as the thrust-curve file's header names the motor
  std::string classe;       // the impulse class ("H", "1/2A"); empty without one
  double It;                // total impulse (N s)
  double t_queima;          // time of the last row (s)
  double p_max, p_media;    // Pa
  double Fd_max;            // N
  double Kn_inicial, Kn_max;
  Escoamento escoamento;
  std::vector<std::string> arquivos;  // the files written, as paths from the motor's folder
};

// The summary of the run of `s` that came to `d`, which left `arquivos`.
ResumoTela resumo_tela(const Simulacao& s, const Desfecho& d, std::vector<std::string> arquivos);

// Its text: UTF-8, lines ending in LF. A title's bytes that are not
// printable UTF-8 (control characters, Windows-1252 letters) are shown as
// '?' or as their letter, so that no title can drive the terminal.
std::string texto_resumo_tela(const ResumoTela& r);

}  // namespace tavrum
