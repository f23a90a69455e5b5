// The series as CSV: a row holds the series' values, in its units, with
// every digit, and what is not a number as a CSV reader takes it.

#include "reports/serie_csv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using namespace tavrum;

TEST(SerieCsv, ARowIsTheSeriesRowWithEveryDigit) {
  const double inf = std::numeric_limits<double>::infinity();
  const RegistroPasso s{.i = 12,
                        .t = 0.006,
                        .Fd = 123.456789012345,
                        .r = 0.0078125,  // m/s: 7.8125 mm/s
                        .p = 3.5e6,      // Pa: 35 bar
                        .Kn = 250.0,
                        .fmt = 0.015625,  // kg/s: 15.625 g/s
                        .Ve = -0.0,
                        .x = 0.0009765625,  // m: 0.9765625 mm
                        .Cf = std::nan(""),
                        .Is = inf,
                        .dp = -inf,
                        .iteracoes = 3000000000,
                        .a = 1.007e-4,
                        .n = 0.319};
  EXPECT_EQ(linha_csv(s),
            "12,0.006,123.456789012345,7.8125,35,250,15.625,-0,0.9765625,nan,inf,-inf,3000000000,"
            "0.0001007,0.319\r\n");
  // A NaN with its sign bit set is still written plain.
  RegistroPasso negativo = s;
  negativo.Cf = -std::nan("");
  EXPECT_NE(linha_csv(negativo).find(",nan,"), std::string::npos);
}
