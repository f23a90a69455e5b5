#pragma once
// What a dispersion study says of each figure over its samples: the mean,
// the standard deviation and percentiles, and the share of samples past a
// limit with its confidence interval.

#include <array>
#include <cstdint>
#include <vector>

namespace tavrum {

// The percentiles written, by nearest rank.
inline constexpr std::array<int64_t, 5> percentis = {1, 5, 50, 95, 99};

struct ResumoFigura {
  int64_t validas = 0;  // samples whose figure is a finite number; the rest are left out
  double media = 0.0;
  double desvio = 0.0;  // sample standard deviation (n - 1)
  std::array<double, percentis.size()> percentil{};
};

// The summary of the figure's values, given in sample order (the order of
// the sums, so that the result never depends on how the samples were run).
ResumoFigura resume_figura(std::vector<double> valores);

// The P-th percentile by nearest rank of `ordenados` (ascending, not empty):
// the value of rank ceil(P n / 100), at least 1.
double percentil_posto(const std::vector<double>& ordenados, int64_t P);

// The z of a two-sided 95 % interval.
inline constexpr double z_95 = 1.959964;

// A share k of n and its Wilson score interval at z_95.
struct Proporcao {
  double p = 0.0;
  double baixo = 0.0;
  double alto = 0.0;
};
Proporcao wilson(int64_t k, int64_t n);

}  // namespace tavrum
