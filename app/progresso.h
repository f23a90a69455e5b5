#pragma once
// The progress line: while a run computes, and only when standard error is a
// terminal, one line there shows the time, pressure and thrust of the step
// and how much of the grain has burnt, rewritten in place a few times a
// second. It is erased before anything else reaches the terminal, so files
// and pipes see nothing of it, and a terminal keeps only the program's lines.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/registro.h"
#include "models/grao.h"
#include "reports/saida_linhas.h"

namespace tavrum {

struct Progresso {
  bool terminal = false;      // standard error is a terminal: otherwise nothing is shown
  std::size_t largura = 0;    // characters of the line on the screen, 0 when none is
  int32_t ate_o_relogio = 0;  // steps left before the clock is read again
  std::chrono::steady_clock::time_point proxima{};  // when the line is due again

  Progresso();
  Progresso(const Progresso&) = delete;
  Progresso& operator=(const Progresso&) = delete;
  // Erases the line: a fatal error's message then starts on a clean line.
  ~Progresso();
};

enum class Fase { queima, despressurizacao };

// After each row: shows it when the line is due. The clock is read only every
// so many steps, so a step costs a counter and a test.
void mostra_progresso(Progresso& pr, const RegistroPasso& s, const GeometriaGrao& g, Fase fase);

// The line for a row in at most `largura` characters. On a narrow terminal
// the time, the thrust and then the pressure are left out before the share
// of the grain burnt, which is shortened last.
std::string linha_progresso(const RegistroPasso& s, const GeometriaGrao& g, Fase fase,
                            std::size_t largura);

// After each sample of a dispersion study: "amostra j de N", when the line
// is due. A sample takes milliseconds, so the clock is read every time.
// The samples' count as it fits in `largura` columns: shortened, never cut,
// since a number cut from the right reads wrong; the share done, last.
struct ContagemAmostras {
  int64_t feitas;
  int64_t total;
};
std::string linha_amostras(ContagemAmostras c, std::size_t largura);
void mostra_amostras(Progresso& pr, int64_t feitas, int64_t total);

// Erases the line, if one is shown.
void apaga_progresso(Progresso& pr);

// The line as one of the run's row outputs; erased at the run's end.
class ProgressoLinhas final : public SaidaLinhas {
 public:
  void linha(const LinhaCorrida& l) override {
    mostra_progresso(pr, l.s, l.g,
                     l.etapa == Etapa::queima ? Fase::queima : Fase::despressurizacao);
  }
  void fim() override { apaga_progresso(pr); }
  Progresso pr;
};

}  // namespace tavrum
