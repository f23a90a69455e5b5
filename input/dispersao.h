#pragma once
// The spread of a motor's inputs for a dispersion study: how many samples,
// the seed, and the relative standard deviation of each input (0: not
// dispersed), in the order each sample draws them.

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

}  // namespace tavrum
