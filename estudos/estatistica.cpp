#include "estudos/estatistica.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tavrum {

ResumoFigura resume_figura(std::vector<double> valores) {
  // Non-finite values out, the rest kept in sample order.
  valores.erase(std::remove_if(valores.begin(), valores.end(),
                               [](double v) { return !std::isfinite(v); }),
                valores.end());
  ResumoFigura r;
  r.validas = static_cast<int64_t>(valores.size());
  if (valores.empty()) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    r.media = r.desvio = nan;
    r.percentil.fill(nan);
    return r;
  }
  const double n = static_cast<double>(valores.size());
  // The sum of the differences from the first value: values all alike give
  // their value and a deviation of exactly 0, and a spread small against
  // the values keeps its digits.
  const double v0 = valores.front();
  double soma = 0.0;
  for (double v : valores) soma += v - v0;
  r.media = v0 + soma / n;
  // Two passes: the squares of the deviations from the mean, which keeps
  // its digits where the sum of squares less the square of the sum loses
  // them.
  double quadrados = 0.0;
  for (double v : valores) quadrados += (v - r.media) * (v - r.media);
  r.desvio = valores.size() > 1 ? std::sqrt(quadrados / (n - 1.0))
                                 : std::numeric_limits<double>::quiet_NaN();
  std::sort(valores.begin(), valores.end());
  for (std::size_t k = 0; k < percentis.size(); ++k)
    r.percentil[k] = percentil_posto(valores, percentis[k]);
  return r;
}

double percentil_posto(const std::vector<double>& ordenados, int64_t P) {
  const auto n = static_cast<int64_t>(ordenados.size());
  const int64_t posto = std::max<int64_t>((P * n + 99) / 100, 1);
  return ordenados[static_cast<std::size_t>(posto - 1)];
}

Proporcao wilson(int64_t k, int64_t n) {
  const double z = z_95;
  if (n <= 0) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    return {.p = nan, .baixo = nan, .alto = nan};
  }
  const double N = static_cast<double>(n);
  const double p = static_cast<double>(k) / N;
  const double z2 = z * z;
  const double denominador = 1.0 + z2 / N;
  const double centro = (p + z2 / (2.0 * N)) / denominador;
  const double meia = z / denominador * std::sqrt(p * (1.0 - p) / N + z2 / (4.0 * N * N));
  // At k = 0 and k = n an end is exactly 0 or 1, which the difference
  // misses by a rounding.
  return {.p = p,
          .baixo = k == 0 ? 0.0 : std::max(centro - meia, 0.0),
          .alto = k == n ? 1.0 : std::min(centro + meia, 1.0)};
}

}  // namespace tavrum
