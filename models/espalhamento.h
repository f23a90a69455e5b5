#pragma once
// The spread of a motor's inputs for a dispersion study: how many samples,
// the seed, and the relative standard deviation of each input (0: not
// dispersed), in the order each sample draws them.

#include <array>
#include <cstddef>
#include <cstdint>

namespace tavrum {

struct Dispersao {
  int64_t amostras = 1000;
  uint32_t semente = 1;
  double a = 0.0;
  double n = 0.0;
  double rho_p = 0.0;
  double Dg = 0.0;
  double De = 0.0;
  double Di = 0.0;
  double L = 0.0;
  double Et = 0.0;
  double Cd = 0.0;
  double eficiencia_bocal = 0.0;
};

// The inputs a study can spread, in the order each sample draws them.
enum class Entrada : std::size_t { a, n, rho_p, Dg, De, Di, L, Et, Cd, eficiencia_bocal };
inline constexpr std::size_t numero_entradas = 10;

// Their names, as the settings file and the study's files write them.
inline constexpr std::array<const char*, numero_entradas> nomes_entradas = {
    "a", "n", "rho_p", "Dg", "De", "Di", "L", "Et", "Cd", "eficiencia_bocal"};

// The relative standard deviation of each input, in drawing order.
inline std::array<double, numero_entradas> sigmas(const Dispersao& d) {
  return {d.a, d.n, d.rho_p, d.Dg, d.De, d.Di, d.L, d.Et, d.Cd, d.eficiencia_bocal};
}

}  // namespace tavrum
