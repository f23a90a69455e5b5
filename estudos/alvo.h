#pragma once
// The throat for a target pressure: the throat diameter Dg at which the
// case's peak or mean chamber pressure takes a given value, found on whole
// silent runs. Either figure falls as the throat widens.

#include <cstdint>
#include <vector>

#include "models/motor.h"

namespace tavrum {

enum class FiguraAlvo { pressao_maxima, pressao_media };

struct Alvo {
  FiguraAlvo figura;
  double valor;  // Pa
};

// One whole run of the search.
struct TentativaAlvo {
  double Dg;       // m
  double figura;   // the target's figure there (Pa)
  // Rows of that run whose pressure was not solved, which make its figure
  // doubtful.
  int64_t nao_resolvidos = 0;
};

struct BuscaAlvo {
  std::vector<TentativaAlvo> tentativas;  // in the order they were run
  bool alcancado = false;
  // Reached but not within the tolerance: the search stopped on a trial
  // that gave no figure, or ran out of points, and took the end of the
  // bracket nearest the target.
  bool fora_da_tolerancia = false;
  // Reached, the bracket narrowed to nothing, and still 1 % or more away:
  // the figure jumps between the bracket's ends (a band edge of
  // the burn law, say), which no throat between them can meet.
  bool salto = false;
  double Dg_baixo = 0.0, Dg_alto = 0.0;
  double figura_baixo = 0.0, figura_alto = 0.0;
  // Reached: the answer and its figure. Not reached: the trial nearest the
  // target.
  double Dg = 0.0;
  double figura = 0.0;
  // The throats tried and the figures they gave, for a target out of reach.
  double Dg_min = 0.0, Dg_max = 0.0;
  double figura_min = 0.0, figura_max = 0.0;
};

// The widest throat the search tries: the core's diameter, Di (the
// narrowest core of a BATES stack), or for the solid grains 1 and 5, which
// have no core, half the grain's diameter.
double Dg_maximo(const Simulacao& s);

// The search: a bracket from the case's Dg (a quarter of the core when the
// case has none), widened by factors of 2, never past Dg_maximo; then the
// Illinois method on the bracket, until the figure is within a relative
// 1e-4 of the target or the bracket is narrower than 1e-9 Dg, when the end
// nearest the target is taken. Out of reach when the widest throat still
// gives more, or the narrowest tried still less, than the target.
BuscaAlvo busca_alvo(const Simulacao& s, Alvo alvo);

// The target's figure of a run at the throat Dg (Pa).
double figura_alvo(const Simulacao& s, FiguraAlvo figura, double Dg);

// The trial of a run at the throat Dg.
TentativaAlvo tentativa_alvo(const Simulacao& s, FiguraAlvo figura, double Dg);

}  // namespace tavrum
