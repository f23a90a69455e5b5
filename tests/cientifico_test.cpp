// The time series' fields, written by integer arithmetic, against the C
// library's correctly rounded conversion on a few million values: any bit
// pattern, every power of ten and its neighbours, decimal ties exact in
// binary and the doubles next to inexact ones, subnormals, infinities and
// NaN. Then whole rows against rows made of the reference fields.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "reports/campos.h"
#include "reports/serie.h"

using namespace tavrum;

namespace {

// Counts the values compared, for the figure printed at the end.
int64_t comparados = 0;

// The series' 15.4 field, fixed and general, against the reference; every
// `geral`-th value also in a few other shapes of field.
void compara(double v, bool geral = false) {
  ++comparados;
  char fixo[15], rapido[15], exato[15];
  formata_cientifico_15_4(fixo, v);
  formata_cientifico(rapido, v, 15, 4);
  formata_cientifico_ref(exato, v, 15, 4);
  const std::string esperado(exato, 15);
  ASSERT_EQ(std::string(fixo, 15), esperado) << std::hexfloat << v;
  ASSERT_EQ(std::string(rapido, 15), esperado) << std::hexfloat << v;
  if (!geral) return;
  struct Formato {
    int w, d;
  };
  static constexpr Formato formatos[] = {{10, 1}, {12, 3}, {14, 6}, {16, 8}, {9, 4}};
  for (const Formato& f : formatos) {
    char a[32], b[32];
    formata_cientifico(a, v, f.w, f.d);
    formata_cientifico_ref(b, v, f.w, f.d);
    ASSERT_EQ(std::string(a, f.w), std::string(b, f.w))
        << std::hexfloat << v << " campo " << f.w << "." << f.d;
  }
}

double de_bits(uint64_t bits) {
  double v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

class CampoCientifico : public testing::Test {
 protected:
  void SetUp() override {
    comparados = 0;
    inicio_ = std::chrono::steady_clock::now();
  }
  void TearDown() override {
    const std::chrono::duration<double> s = std::chrono::steady_clock::now() - inicio_;
    std::printf("%lld valores comparados em %.2f s\n", static_cast<long long>(comparados),
                s.count());
  }
  std::mt19937_64 gerador_{20261213};

 private:
  std::chrono::steady_clock::time_point inicio_;
};

TEST_F(CampoCientifico, BitsAleatorios) {
  // Every exponent, sign, subnormal and NaN pattern in proportion, then the
  // magnitudes a row holds (1e-20 to 1e30), where the fast path works.
  for (int k = 0; k < 1000000; ++k) compara(de_bits(gerador_()), k % 8 == 0);
  std::uniform_int_distribution<uint64_t> expoente(1023 - 67, 1023 + 100);
  for (int k = 0; k < 1000000; ++k) {
    const uint64_t bits = (gerador_() & 0x800fffffffffffffu) | expoente(gerador_) << 52;
    compara(de_bits(bits), k % 8 == 0);
  }
  // Subnormals, and the extremes of the range.
  for (int k = 0; k < 100000; ++k) compara(de_bits(gerador_() & 0x800fffffffffffffu));
  const double especiais[] = {0.0,
                              -0.0,
                              std::numeric_limits<double>::denorm_min(),
                              std::numeric_limits<double>::min(),
                              std::numeric_limits<double>::max(),
                              -std::numeric_limits<double>::max(),
                              INFINITY,
                              -INFINITY,
                              NAN,
                              -NAN};
  for (double v : especiais) compara(v, true);
}

TEST_F(CampoCientifico, PotenciasDeDezEVizinhas) {
  // 10^j as read, and the 64 doubles on either side: where the exponent
  // changes and where 9.99995 carries into the next decade.
  for (int j = -323; j <= 308; ++j) {
    char texto[16];
    std::snprintf(texto, sizeof texto, "1e%d", j);
    const double p = std::strtod(texto, nullptr);
    double abaixo = p, acima = p;
    compara(p, true);
    compara(-p, true);
    for (int k = 0; k < 64; ++k) {
      abaixo = std::nextafter(abaixo, 0.0);
      acima = std::nextafter(acima, INFINITY);
      compara(abaixo, true);
      compara(acima, true);
    }
    // The last value of the decade that keeps its exponent, and its
    // neighbours: 9.99995 x 10^(j-1) is the field's carry.
    std::snprintf(texto, sizeof texto, "9.99995e%d", j - 1);
    double v = std::strtod(texto, nullptr);
    compara(v, true);
    compara(std::nextafter(v, 0.0), true);
    compara(std::nextafter(v, INFINITY), true);
  }
}

TEST_F(CampoCientifico, EmpatesExatosEVizinhos) {
  // Six significant digits ending in 5, exact in binary: t = 5^s u with u
  // odd is u / 2^s times a power of ten. To nearest, ties to even.
  std::uniform_int_distribution<int> escala(0, 15);
  int64_t cinco_s = 1;
  for (int s = 0; s <= 8; ++s, cinco_s *= 5) {
    const int64_t u_min = (100005 + cinco_s - 1) / cinco_s, u_max = 999995 / cinco_s;
    if (u_min > u_max) continue;
    std::uniform_int_distribution<int64_t> u_de(u_min, u_max);
    for (int k = 0; k < 40000; ++k) {
      int64_t u = u_de(gerador_) | 1;
      if (u > u_max) u -= 2;
      if ((u * cinco_s) % 10 != 5) continue;
      const double v = std::ldexp(static_cast<double>(u) * std::pow(10.0, escala(gerador_)), -s);
      compara(v);
      compara(-v);
      compara(std::nextafter(v, 0.0));
      compara(std::nextafter(v, INFINITY));
    }
  }
  // Decimal ties that no double holds: the doubles nearest them, on either
  // side, over every decade a row meets and beyond.
  std::uniform_int_distribution<int> mantissa(10000, 99999);
  std::uniform_int_distribution<int> expoente(-40, 40);
  for (int k = 0; k < 200000; ++k) {
    char texto[48];
    std::snprintf(texto, sizeof texto, "%d5e%d", mantissa(gerador_), expoente(gerador_));
    const double v = std::strtod(texto, nullptr);
    compara(v, k % 8 == 0);
    compara(std::nextafter(v, 0.0));
    compara(std::nextafter(v, INFINITY));
  }
}

TEST(CampoInteiro, OitoColunas) {
  const int64_t valores[] = {
      0,        1,        9,         10,         99, 100,      1234567,   9999999,
      10000000, 99999999, 100000000, 2147483647, -1, -9999999, -10000000, -2147483647 - 1};
  for (int64_t v : valores) {
    char a[8], b[8];
    formata_inteiro_8(a, v);
    formata_inteiro(b, v, 8);
    EXPECT_EQ(std::string(a, 8), std::string(b, 8)) << v;
  }
  for (int64_t v = 0; v < 100000; ++v) {
    char a[8], b[8];
    formata_inteiro_8(a, v * 997);
    formata_inteiro(b, v * 997, 8);
    ASSERT_EQ(std::string(a, 8), std::string(b, 8)) << v * 997;
  }
}

// Rows of random records, burning and tail-off alike (r and Kn zero), with
// values of every sign and size, as the reference fields would write them.
TEST(LinhaSerie, IgualAosCamposDeReferencia) {
  std::mt19937_64 gerador(11);
  std::uniform_real_distribution<double> expoente(-25.0, 25.0);
  const auto valor = [&] {
    switch (gerador() % 8) {
      case 0:
        return 0.0;
      case 1:
        return -0.0;
      case 2:
        return de_bits(gerador());
      default:
        return (gerador() % 2 ? -1.0 : 1.0) * std::pow(10.0, expoente(gerador));
    }
  };
  for (int k = 0; k < 20000; ++k) {
    const RegistroPasso s{.i = static_cast<int32_t>(gerador()),
                          .t = valor(),
                          .Fd = valor(),
                          .r = valor(),
                          .p = valor(),
                          .Kn = valor(),
                          .fmt = valor(),
                          .Ve = valor(),
                          .x = valor(),
                          .Cf = valor(),
                          .Is = valor(),
                          .dp = valor(),
                          .iteracoes = static_cast<int32_t>(gerador() % 400),
                          .a = valor(),
                          .n = valor()};
    char linha[largura_linha + 2];
    formata_linha(s, linha);
    std::string esperado(largura_linha, '?');
    char* c = esperado.data();
    formata_inteiro(c, s.i, 8);
    c += 8;
    for (double v : {s.t, s.Fd, s.r * 1000.0, s.p / 1e5, s.Kn, s.fmt * 1000.0, s.Ve, s.x * 1000.0,
                     s.Cf, s.Is, s.dp}) {
      formata_cientifico_ref(c, v, 15, 4);
      c += 15;
    }
    formata_inteiro(c, s.iteracoes, 8);
    c += 8;
    formata_cientifico_ref(c, s.a, 15, 4);
    formata_cientifico_ref(c + 15, s.n, 15, 4);
    ASSERT_EQ(std::string(linha, sizeof linha), esperado + "\r\n") << "linha " << k;
  }
}

}  // namespace
