#pragma once
// The warnings of a run: where the case or the way the run went makes its
// results doubtful, the texts that the driver writes on standard error, one
// line each, through avisa (io/avisa.h). Each names the field or the figure
// and says what to do. They are computed here and only written by the
// driver; a warning changes no output file, no console line and no exit
// status.

#include <optional>
#include <string>
#include <vector>

#include "app/involucro.h"
#include "engine/desfecho.h"
#include "input/caso.h"
#include "io/avisa.h"
#include "models/motor.h"
#include "io/processo.h"
#include "models/grao.h"
#include "reports/eng.h"

namespace tavrum {

// The case's warnings, once it is read and its grain set up: codes that name
// nothing, dimensions and density out of the range of a small motor (a slip
// of units, most often), a burn-rate law (or table row) no real propellant
// has, a time step or solver controls that cannot give a sound run, and the
// frames of an activation-front grain that would fill a disk.
std::vector<std::string> avisos_do_caso(const Caso& caso, const Simulacao& s,
                                        const GeometriaGrao& g);

// Before the grain is set up: a time series that the step limit lets pass
// 1 GiB, and type-4 cells that would take more than 1 GiB of memory, each
// with the npassos or dt that keeps it under.
std::vector<std::string> avisos_de_tamanho(const Simulacao& s);

// A ./gnuplot/gnuplot in the motor's folder, which is never run unless the
// user names it with --plotador: said, with how to use it.
std::vector<std::string> avisos_do_plotador(const Plotador& plotador);

// What the user said of the casing, against the grain it must hold: a
// casing narrower or shorter than the grain (most often a size in metres,
// where the options take millimetres), an empty mass in grams.
// Each is named as the user gave it: the command line's option, or the key
// of tavrum.toml where `origem` says so.
std::vector<std::string> avisos_do_motor(const DadosMotor& motor, const OrigemInvolucro& origem,
                                         const GeometriaGrao& g);

// The run's warnings, after the tail-off, in the order the outcome's
// judgement gives them (estudos/julgamento.h): a burn or tail-off cut by the
// step limit, solves that ran out of trials or stopped at a trial that was
// not a number, gas ejected beyond the propellant loaded, negative burning
// areas, a burn of too few steps, a peak pressure beyond the casing's rating
// (pressao_maxima, Pa, when given), rows whose nozzle flow separated.
std::vector<std::string> avisos_da_corrida(const Simulacao& s, const Desfecho& d,
                                           const GeometriaGrao& g,
                                           std::optional<double> pressao_maxima);

// The same, each with its kind's name: the name of its TipoAviso
// (estudos/julgamento.h), "queima_no_limite" and the others.
std::vector<AvisoDito> avisos_da_corrida_por_tipo(const Simulacao& s, const Desfecho& d,
                                                  const GeometriaGrao& g,
                                                  std::optional<double> pressao_maxima);

// A run whose curve has no point: why no thrust-curve file was written, and
// that the one an earlier run left was removed. Empty when it was written.
std::string aviso_sem_curva(const GravacaoEng& eng, const std::string& titulo);

// A thrust-curve file written without the empty motor's mass (neither
// --massa-vazia nor [involucro] massa_vazia): its loaded mass is the
// propellant's alone, which flight simulators take as the motor's, and some
// refuse. Empty when the file has that mass, or was not written.
std::string aviso_sem_massa_vazia(const GravacaoEng& eng, const DadosMotor& motor,
                                  const std::string& titulo);

}  // namespace tavrum
