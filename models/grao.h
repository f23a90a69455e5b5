#pragma once
// Grain geometry: burning area and free chamber volume of each grain type as
// the surfaces recede, and the end of the burn.

#include <cstdint>
#include <optional>
#include <vector>

#include "input/caso.h"

namespace tavrum {

// Grain type codes of the case. A code outside 1 to 9 still runs: it keeps
// its starting area and volume, and its burn ends when x passes L.
enum class TipoGrao : int32_t {
  cilindrico = 1,        // end burner: the cross-section burns, nothing else
  tubular_interna = 2,   // tube burning on its core
  tubular_toda = 3,      // tube burning on its core, outside and both ends
  ativacao = 4,          // activation-front grain (frente.h)
  cilindro_externo = 5,  // solid cylinder burning on its outside and both ends
  tubular_coroas = 6,    // tube burning on its core and both ends
  quatro_segmentos = 7,  // four type-6 tubes of L/4
  dois_segmentos = 8,    // two type-6 tubes of L and L/2; the short one burns through first
  bates = 9,             // a stack of BATES segments, each of its own size (caso.modelo.segmentos)
};

// A short plain-ASCII description of the grain type; null for an unknown
// code.
const char* nome_grao(TipoGrao tipo);

struct GeometriaGrao {
  TipoGrao tipo{};
  double Re = 0.0;     // outer radius (m)
  double Ri = 0.0;     // core radius (m)
  double L = 0.0;      // grain length as read (m)
  double L_fim = 0.0;  // distance at which "x > L_fim" ends the burn: the web for types 2 and 3 (m)
  double At = 0.0;     // throat area (m2)
  double V0 = 0.0;     // initial free volume, core times the length (m3)
  double Ab = 0.0;     // burning area (m2)
  double Vc = 0.0;     // free chamber volume (m3)

  // Type 9 only: the stack, forward to aft. V0 is then the sum of the
  // segments' cores.
  std::vector<Segmento> segmentos;

  // Type 4 only: the grain in `ativacao` axial cells of `delta_grao`; the
  // front radius of cell j is frente[j - 1]; cells 1 to n_queimadas are burnt
  // through.
  int32_t ativacao = 0;
  double delta_grao = 0.0;
  double pi_delta = 0.0;  // pi times delta_grao, formed once
  std::vector<double> frente;
  int32_t n_queimadas = 0;
};

// Radii, throat area, free volume and the end distance from the case. A
// type-4 grain gets its cells from inicia_frente; a type-9 grain copies its
// segments from the case.
GeometriaGrao inicia_grao(const Caso& caso);

// Sets Ab and Vc for the regression distance x (already advanced by dx in
// step i). True only when a type-4 grain has burnt out in this step: the step
// then ends without a solve or a row.
bool avanca_grao(GeometriaGrao& g, double x, double dx, int32_t i);

// How the burn ended, if it did. Type 6 says which of its two limits was
// reached, for the console.
enum class FimQueima {
  continua,
  acabou,
  alma_atingiu_externo,   // type 6: x >= Re - Ri
  metade_do_comprimento,  // type 6: x > L/2
};

// The end test after each burning step's row, at distance x; `tol` is the solver's
// tolerance, which type 5 uses as its smallest area worth burning.
FimQueima fim_de_queima(const GeometriaGrao& g, double x, double tol);

// The distance the burning surfaces recede before the grain is consumed (m):
// the distance at which its end test stops the burn, or for type 5, whose
// burn stops on its area, the distance at which that area vanishes. For how
// much of a run is done; type 4 counts its cells instead.
double espessura_queima(const GeometriaGrao& g);

// Area of the core's cross-section at its aft end at distance x (m2), where
// the gas of the whole grain leaves for the nozzle; 0 for grains without a
// core.
double area_porta(const GeometriaGrao& g, double x);

// Length of the grain end to end (m): L, but L + L/2 for type 8, whose two
// segments are L and L/2 long, and the sum of the segments' lengths for
// type 9.
double comprimento_grao(const GeometriaGrao& g);

// Outer diameter of the grain (m): the case's De, but the largest segment's
// for type 9. The casing must hold it.
double diametro_grao(const GeometriaGrao& g, const Caso& caso);

// The segments of a type-9 grain: the case's, or when the case carries none
// (one built without the settings file's reader), one segment of the case's
// De, Di and L with no inhibited face, as the reader gives for a case file
// whose settings name no segments.
std::vector<Segmento> segmentos_do_caso(const Caso& caso);

// Volume of propellant loaded (m3); none for unknown codes.
std::optional<double> volume_propelente(const GeometriaGrao& g, const Caso& caso);

// Mass of propellant loaded (kg), rho_p times that volume; 0 for unknown codes.
double massa_propelente(const GeometriaGrao& g, const Caso& caso);

}  // namespace tavrum
