#pragma once
// The burn-front animation of the activation-front grain: a frame file of the
// front profile every `freq` steps in ./temp, and at the end an animated GIF
// of every frame over the grain outline, then the clean-up of ./temp.

#include <cstdint>
#include <string>

#include "io/processo.h"
#include "models/grao.h"
#include "models/motor.h"
#include "reports/saida_linhas.h"

namespace tavrum {

// The frames written so far.
struct Animacao {
  int32_t nquadros = 0;      // frame files written so far
  char nome_quadro[6] = {};  // digits of the newest frame file's name
};

// True when step i of an activation front gets a frame (every freq steps).
bool quadro_devido(const GeometriaGrao& g, int32_t freq, int32_t i);

// The next frame file, ./temp/NNNNN.txt, of the current fronts: one record
// per cell (its axial position and front radius), and one closing the
// profile at the grain's end.
void grava_quadro(Animacao& animacao, const GeometriaGrao& g);

// The frames as one of the run's row outputs: a frame every freq burning
// steps of an activation front.
class QuadrosLinhas final : public SaidaLinhas {
 public:
  explicit QuadrosLinhas(int32_t freq) : freq(freq) {}
  void linha(const LinhaCorrida& l) override {
    if (l.etapa == Etapa::queima && quadro_devido(l.g, freq, l.s.i)) grava_quadro(animacao, l.g);
  }
  Animacao animacao;

 private:
  int32_t freq;
};

// Five-digit name of frame j; frames from 100000 on reuse 99999.
void nome_do_quadro(int32_t j, char nome[6]);

// The grain's half-section outline, ./temp/grao.txt.
void grava_contorno(const DescricaoGrao& d);

// Bytes of one frame file of the grain: a record of two free-form doubles
// (and its CR LF) per cell, and one that closes the profile.
uint64_t bytes_do_quadro(const GeometriaGrao& g);

// Checks, before the run writes anything, the places of the animation's
// script and picture, when the motor makes them.
void confere_animacao(const std::string& titulo, const Motor& motor);

// The outline and the animation script; once the run's files are in place,
// its plotter run (when there are frames to make), then the clean-up of
// ./temp. Does nothing for a grain without an activation front. The
// plotter gets the title record of `rotulo` before the script.
void grava_animacao(const std::string& titulo, const Motor& motor, const GeometriaGrao& g,
                    const Animacao& animacao, const Plotador& plotador, const std::string& rotulo);

}  // namespace tavrum
