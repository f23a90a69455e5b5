#pragma once
// The grain of one run: its segments, each a shape (models/forma.h) with its
// own regression distance, and the chamber they leave, as the surfaces
// recede. Built anew for each run from the motor's description, since a
// shape may keep state from step to step.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "models/forma.h"
#include "models/motor.h"

namespace tavrum {

// The grain code of a cylinder burnt by an activation front along its
// length, in cells.
inline constexpr int32_t tipo_ativacao = 4;

struct Segmento {
  std::unique_ptr<Forma> forma;
  double x = 0.0;   // regression distance (m)
  double Ab = 0.0;  // burning area at x, as the set-up or the last advance computed it (m2)
};

struct GeometriaGrao {
  std::vector<Segmento> segmentos;
  // A stack: the segments' areas and burnt propellant are added. Otherwise
  // the grain is its one segment's shape, which computes the chamber alone.
  bool pilha = false;
  // A stack with a segment whose shape is not bates: its port is judged
  // segment by segment.
  bool formas = false;
  double V0 = 0.0;  // free volume at the start (m3)
  double Ab = 0.0;  // burning area (m2)
  double Vc = 0.0;  // free chamber volume (m3)
};

// The grain of the description ready to burn, or why it cannot be formed (an
// activation front without a valid cell count, or without memory for its
// cells). `dt` sets the activation front's cells. Writes nothing: the
// driver says what went wrong, a design tool counts the run as failed.
struct GraoPreparado {
  GeometriaGrao g;
  const char* motivo = nullptr;
};
GraoPreparado monta_grao(const DescricaoGrao& d, double dt);

// The segments of a stack: the description's, or when it carries none (one
// built without the settings file's reader), one segment of the case's De,
// Di and L with no inhibited face, as the reader gives for a case file
// whose settings name no segments.
std::vector<DescricaoSegmento> segmentos_da_pilha(const DescricaoGrao& d);

// Step i: every segment recedes by dx; sets Ab and Vc. True only when an
// activation front has burnt out in this step: the step then ends without a
// solve or a row.
bool avanca_grao(GeometriaGrao& g, double dx, int32_t i);
// The same with each segment receding by its own dx[k] (as many as the
// segments); with every dx[k] equal, the same bits as the one dx.
bool avanca_grao(GeometriaGrao& g, const std::vector<double>& dx, int32_t i);

// The end test after each burning step's row; `tol` is the solver's
// tolerance, which a grain may read as its smallest area worth burning.
FimQueima fim_de_queima(const GeometriaGrao& g, double tol);

// The distance the burning surfaces recede before the grain is consumed (m),
// and the share of the grain burnt so far (0 to 1).
double espessura_queima(const GeometriaGrao& g);
double parcela_queimada(const GeometriaGrao& g);

// The port at the aft end, where the gas of the whole grain leaves for the
// nozzle: its area (m2) now and at ignition; 0 for grains without a core.
double area_porta(const GeometriaGrao& g);
double area_porta_inicial(const GeometriaGrao& g);

// The widest throat the grain lets through (m): the narrowest port's.
double garganta_maxima(const GeometriaGrao& g);
double garganta_maxima(const DescricaoGrao& d);
// Whether the description's grain has a core; whether it is the case file's
// own grain of its De, Di and L (not a stack, not a code that names none).
bool tem_alma(const DescricaoGrao& d);
bool grao_do_caso(const DescricaoGrao& d);

// How the messages name that limit: the case's key of a grain that is not a
// stack ("Di"), or what it is for a stack.
const char* chave_garganta_maxima(const DescricaoGrao& d);

// Length end to end and outer diameter (m): the casing must hold them.
double comprimento_grao(const GeometriaGrao& g);
double diametro_grao(const GeometriaGrao& g);

// Volume of propellant loaded (m3); none for codes that name no grain.
std::optional<double> volume_propelente(const GeometriaGrao& g);
// Mass of propellant loaded (kg), rho_p times that volume; 0 without one.
double massa_propelente(const GeometriaGrao& g, double rho_p);

// A short plain-ASCII name of the grain; null for a code that names none.
const char* nome_grao(const GeometriaGrao& g);

// The one shape of a grain that is not a stack, which the questions below
// are put to; a stack answers as its segments do.
bool tem_alma(const GeometriaGrao& g);
bool alma_so_volume(const GeometriaGrao& g);
bool tol_como_area(const GeometriaGrao& g);
bool despressuriza(const GeometriaGrao& g);
const FrenteCelulas* celulas(const GeometriaGrao& g);

}  // namespace tavrum
