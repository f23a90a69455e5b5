#include "reports/campos.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "io/arquivo.h"

namespace tavrum {

namespace {

// Right-aligns the n characters of s in w columns, or fills them with
// asterisks when they do not fit.
void alinha(char* destino, const char* s, int n, int w) {
  if (n > w) {
    std::memset(destino, '*', static_cast<std::size_t>(w));
    return;
  }
  std::memset(destino, ' ', static_cast<std::size_t>(w - n));
  std::memcpy(destino + (w - n), s, static_cast<std::size_t>(n));
}

bool nao_finito(char* destino, double v, int w) {
  if (std::isnan(v)) {
    alinha(destino, "NaN", 3, w);
  } else if (std::isinf(v)) {
    if (v < 0) {
      alinha(destino, "-Infinity", 9, w);
    } else {
      alinha(destino, "Infinity", 8, w);
    }
  } else {
    return false;
  }
  return true;
}

}  // namespace

void formata_inteiro(char* destino, int64_t v, int w) {
  char s[24];
  char* c = s + sizeof s;
  uint64_t u = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
  do {
    *--c = static_cast<char>('0' + u % 10);
    u /= 10;
  } while (u > 0);
  if (v < 0) *--c = '-';
  alinha(destino, c, static_cast<int>(s + sizeof s - c), w);
}

void formata_fixo(char* destino, double v, int w, int d) {
  if (nao_finito(destino, v, w)) return;
  char s[400];
  int n = std::snprintf(s, sizeof s, "%.*f", d, v);
  alinha(destino, s, n, w);
}

void formata_cientifico_ref(char* destino, double v, int w, int d) {
  if (nao_finito(destino, v, w)) return;
  char s[64];
  int n = std::snprintf(s, sizeof s, "%.*E", d, v);
  // printf writes at least two exponent digits after E and its sign; a
  // three-digit exponent drops the E.
  char* e = std::strchr(s, 'E');
  if (std::strlen(e + 2) == 3) {
    std::memmove(e, e + 1, std::strlen(e + 1) + 1);
    --n;
  }
  alinha(destino, s, n, w);
}

namespace {

// Powers of ten exact in a double: 10^0 to 10^22.
constexpr double p10_exato[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr uint32_t p10_inteiro[] = {1,      10,      100,      1000,      10000,
                                    100000, 1000000, 10000000, 100000000, 1000000000};

// The decade boundaries 10^j, j from p10_min, as the nearest doubles: they
// place a value in its decade, and the scaling below catches the rare value
// that lies between a boundary and its double.
constexpr int p10_min = -21;
constexpr double p10_perto[] = {
    1e-21, 1e-20, 1e-19, 1e-18, 1e-17, 1e-16, 1e-15, 1e-14, 1e-13, 1e-12, 1e-11, 1e-10, 1e-9, 1e-8,
    1e-7,  1e-6,  1e-5,  1e-4,  1e-3,  1e-2,  1e-1,  1e0,   1e1,   1e2,   1e3,   1e4,   1e5,  1e6,
    1e7,   1e8,   1e9,   1e10,  1e11,  1e12,  1e13,  1e14,  1e15,  1e16,  1e17,  1e18,  1e19, 1e20,
    1e21,  1e22,  1e23,  1e24,  1e25,  1e26,  1e27,  1e28,  1e29,  1e30,  1e31,  1e32};
constexpr int p10_max = p10_min + static_cast<int>(sizeof p10_perto / sizeof p10_perto[0]) - 1;

// "00" to "99": two digits at a time.
constexpr char pares[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The two digits of v (below 100).
inline const char* par(uint32_t v) { return pares + 2 * static_cast<std::size_t>(v); }

// The digits of a, finite and not negative, rounded to d + 1 significant
// figures, as the integer n (10^d <= n < 10^(d+1); 0 for zero) and the
// decimal exponent e of its first digit. One scaling by an exact power of
// ten, so the scaled value carries a single rounding, far smaller than the
// margin kept around a tie; false when it cannot decide (a decade outside
// the exact powers, a value between a decade boundary and its double, a
// scaled value too near a tie), and the caller formats exactly instead.
inline bool digitos_rapidos(double a, int d, uint32_t& n, int& e) {
  if (a == 0.0) {
    n = 0;
    e = 0;
    return true;
  }
  uint64_t bits;
  std::memcpy(&bits, &a, sizeof bits);
  // floor(e2 log10 2), log10 2 being about 78913 / 2^18: the decimal
  // exponent of a, or one less; subnormals fall outside the table below.
  const int e2 = static_cast<int>(bits >> 52) - 1023;
  e = (e2 * 78913) >> 18;
  if (e + 1 < p10_min || e + 1 > p10_max) return false;
  if (a >= p10_perto[e + 1 - p10_min]) ++e;
  const int k = d - e;
  double m;
  if (k >= 0 && k <= 22) {
    m = a * p10_exato[k];
  } else if (k < 0 && k >= -22) {
    m = a / p10_exato[-k];
  } else {
    return false;
  }
  const double baixo = p10_inteiro[d], alto = p10_inteiro[d + 1];
  if (!(m >= baixo && m < alto)) return false;
  // m < 10^(d+1) <= 10^9: its error is below 2^-23, far inside the margin.
  n = static_cast<uint32_t>(m);
  const double frac = m - static_cast<double>(n);
  if (std::fabs(frac - 0.5) < 1e-6) return false;
  if (frac > 0.5) ++n;
  if (n == p10_inteiro[d + 1]) {  // 9.99995 rounds up to 10.0000
    n = p10_inteiro[d];
    ++e;
  }
  return true;
}

// Writes the field's text right-aligned to end at `fim`: sign, digit, point,
// d decimals, then E, sign and two exponent digits, or sign and three digits.
// Returns where the text begins.
inline char* escreve_cientifico(char* fim, bool negativo, uint32_t n, int e, int d) {
  char* c = fim - 4;
  const int ae = e < 0 ? -e : e;
  const char sinal = e < 0 ? '-' : '+';
  if (ae >= 100) {
    c[0] = sinal;
    c[1] = static_cast<char>('0' + ae / 100);
  } else {
    c[0] = 'E';
    c[1] = sinal;
  }
  std::memcpy(c + 2, par(static_cast<uint32_t>(ae % 100)), 2);
  uint32_t decimais = n % p10_inteiro[d];
  int k = d;
  for (; k >= 2; k -= 2, decimais /= 100) {
    c -= 2;
    std::memcpy(c, par(decimais % 100), 2);
  }
  if (k == 1) *--c = static_cast<char>('0' + decimais);
  *--c = '.';
  *--c = static_cast<char>('0' + n / p10_inteiro[d]);
  if (negativo) *--c = '-';
  return c;
}

// Length of the text escreve_cientifico writes.
inline int tamanho_cientifico(bool negativo, int d) { return negativo + 2 + d + 4; }

}  // namespace

void formata_cientifico(char* destino, double v, int w, int d) {
  uint32_t n;
  int e;
  if (d < 1 || d > 8 || !digitos_rapidos(std::fabs(v), d, n, e))
    return formata_cientifico_ref(destino, v, w, d);
  const bool negativo = std::signbit(v);
  if (tamanho_cientifico(negativo, d) > w) {
    std::memset(destino, '*', static_cast<std::size_t>(w));
    return;
  }
  char* c = escreve_cientifico(destino + w, negativo, n, e, d);
  std::memset(destino, ' ', static_cast<std::size_t>(c - destino));
}

void formata_cientifico_15_4(char* destino, double v) {
  constexpr int w = 15, d = 4;
  uint32_t n;
  int e;
  if (!digitos_rapidos(std::fabs(v), d, n, e)) return formata_cientifico_ref(destino, v, w, d);
  // At most 12 characters: the blanks are written whole, then the text over
  // them.
  std::memcpy(destino, "               ", w);
  escreve_cientifico(destino + w, std::signbit(v), n, e, d);
}

void formata_inteiro_8(char* destino, int64_t v) {
  constexpr int w = 8;
  if (v < 0 || v >= 100000000) return formata_inteiro(destino, v, w);
  std::memcpy(destino, "        ", w);
  char* c = destino + w;
  auto u = static_cast<uint32_t>(v);
  while (u >= 10) {
    c -= 2;
    std::memcpy(c, par(u % 100), 2);
    u /= 100;
  }
  if (u > 0 || c == destino + w) *--c = static_cast<char>('0' + u);
}

namespace {

char* lugar(RegistroFixo& r, std::size_t n) {
  if (r.texto.size() < r.col + n) r.texto.resize(r.col + n, ' ');
  char* destino = r.texto.data() + r.col;
  r.col += n;
  return destino;
}

}  // namespace

void literal(RegistroFixo& r, std::string_view t) {
  if (!t.empty()) std::memcpy(lugar(r, t.size()), t.data(), t.size());
}
void inteiro(RegistroFixo& r, int64_t v, int w) {
  formata_inteiro(lugar(r, static_cast<std::size_t>(w)), v, w);
}
void fixo(RegistroFixo& r, double v, int w, int d) {
  formata_fixo(lugar(r, static_cast<std::size_t>(w)), v, w, d);
}
void cientifico(RegistroFixo& r, double v, int w, int d) {
  formata_cientifico(lugar(r, static_cast<std::size_t>(w)), v, w, d);
}
void tab(RegistroFixo& r, int coluna) { r.col = static_cast<std::size_t>(coluna - 1); }
void pula(RegistroFixo& r, int n) { r.col += static_cast<std::size_t>(n); }

void termina(RegistroFixo& r, ArquivoSaida& saida) {
  r.texto += "\r\n";
  saida.escreve(r.texto);
  r.texto.clear();
  r.col = 0;
}

}  // namespace tavrum
