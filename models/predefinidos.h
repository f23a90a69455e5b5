#pragma once
// Named propellants: the published constants and burn laws of the KN-sugar
// propellants amateurs cast, for [propelente] nome in tavrum.toml.

#include <string>
#include <string_view>
#include <vector>

#include "models/lei_queima.h"

namespace tavrum {

struct Predefinido {
  const char* nome;        // as nome names it, in capitals
  const char* composicao;  // "KNO3/sorbitol 65/35"
  double densidade;        // typical as cast (kg/m3)
  double k;                // ratio of specific heats of the mixture: mass flow and c*
  double k_bocal;          // two-phase ratio for the nozzle's expansion
  double massa_molar;      // kg/kmol of gas
  double temperatura;      // adiabatic flame temperature (K), before Et
  double fracao_condensada;
  TaxaQueima lei;
};

// Every preset, in the order the README lists them.
const std::vector<Predefinido>& predefinidos();

// The preset of that name, in any case of its letters ("knsb" is KNSB);
// null when there is none.
const Predefinido* predefinido(std::string_view nome);

// The presets' names for a message: "KNSB, KNDX, KNSU e KNER".
std::string nomes_predefinidos();

}  // namespace tavrum
