// The free-form writer, byte for byte: the 24-character double field, the
// 12-character integer field, blanks between items and the 80-column wrap.

#include "io/escritor.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "execucao.h"
#include "io/arquivo.h"

using namespace tavrum;

namespace {

// Runs `escreve` on a fresh output file and returns the bytes it left.
std::string grava(const std::function<void(ArquivoSaida&)>& escreve) {
  // The scratch directory outlives the file: `dir` is destroyed only after `dir.le` has read the
  // bytes back at the return.
  DiretorioTrabalho dir(false);
  {
    // The inner block ends the writer's life, and `fecha` closes it, before the read below, so the
    // whole file is on disk when it is read.
    ArquivoSaida saida((dir.caminho() / "saida.txt").string());
    escreve(saida);
    saida.fecha();
  }
  return dir.le("saida.txt");
}

// One value and the exact 24-character field expected for it; the test adds the CR LF that ends
// the one-item record.
struct Real {
  double v;
  const char* campo;  // the 24 characters
};

// The cases show the choice of form: a value whose 15-digit rounding lies from 0.1 up to just
// below 1e15 is fixed with 15 significant digits and trailing blanks (12.5 gives "
// 12.5000000000000     "). Anything else, zero included, takes a 16-digit mantissa and a
// three-digit exponent.
TEST(EscritorLivre, DoubleFieldForms) {
  const double inf = std::numeric_limits<double>::infinity();
  const Real casos[] = {
      {0.1, "  0.100000000000000     "},
      {1.0, "   1.00000000000000     "},
      {0.002, "  2.000000000000000E-003"},
      {-250000.0, "  -250000.000000000     "},
      {-0.1, " -0.100000000000000     "},
      {12.5, "   12.5000000000000     "},
      {-0.002, " -2.000000000000000E-003"},
      {1e-300, "  1.000000000000000E-300"},
      {1.5e300, "  1.500000000000000E+300"},
      {1e15, "  1.000000000000000E+015"},
      // Zero has no sign, whatever its sign bit.
      {0.0, "  0.000000000000000E+000"},
      {-0.0, "  0.000000000000000E+000"},
      {inf, "                Infinity"},
      {-inf, "               -Infinity"},
      {std::numeric_limits<double>::quiet_NaN(), "                     NaN"},
      // The form follows the value rounded to 15 digits: this one rounds up
      // to 0.1, so it is fixed...
      {0.09999999999999999, "  0.100000000000000     "},
      // ...and one that stays below 0.1 is not.
      {0.0999999999999999, "  9.999999999999989E-002"},
      // Rounding up to 1e15 goes the other way, into the exponent form.
      {999999999999999.9, "  9.999999999999999E+014"},
      // Fifteen integer digits leave no decimals, but the point stays.
      {999999999999999.0, "   999999999999999.     "},
      {123456789012345.6, "   123456789012346.     "},
  };
  // Each value is written alone as its own record, and the failure message names the value.
  for (const Real& c : casos)
    EXPECT_EQ(grava([&](ArquivoSaida& s) { grava_livre(s, {c.v}); }), std::string(c.campo) + "\r\n")
        << c.v;
}

// A named case: a writer call and every byte it must leave, CR LF record ends included.
struct Registro {
  const char* nome;
  std::function<void(ArquivoSaida&)> escreve;
  std::string esperado;
};

// Letters cycle from a to z, so the wrap's cut shows as a position in the alphabet.
const std::string texto100 = [] {
  std::string t;
  for (int k = 0; k < 100; ++k) t += static_cast<char>('a' + k % 26);
  return t;
}();

// Text gets one leading blank at the start of a record, and a record holds 80 columns. With 55
// characters, 1 + 55 + 24 = 80 and the double fits; with 56 it would need 81, so it starts the
// next record. Three doubles take 72 columns, and a blank plus 7 characters reaches exactly 80. A
// 100-character text splits into 1 + 79 and 1 + 21.
TEST(EscritorLivre, RecordsAndWrapping) {
  const Registro casos[] = {
      {"text then a double",
       [](ArquivoSaida& s) { grava_livre(s, {"delta_grao = ", 0.002}); },
       " delta_grao =   2.000000000000000E-003\r\n"},
      {"text then an integer",
       [](ArquivoSaida& s) { grava_livre(s, {"ativacao = ", int32_t{40}}); },
       " ativacao =           40\r\n"},
      {"two doubles, no leading blank",
       [](ArquivoSaida& s) { grava_livre(s, {0.05, 0.02}); },
       "  5.000000000000000E-002  2.000000000000000E-002\r\n"},
      {"integer extremes",
       [](ArquivoSaida& s) {
         // The int32 minimum has 11 characters, so it still fits the 12-character field with one
         // blank before it.
         grava_livre(s, {int32_t{-5}, std::numeric_limits<int32_t>::min()});
       },
       "          -5 -2147483648\r\n"},
      {"text after a number gets one blank",
       [](ArquivoSaida& s) { grava_livre(s, {int32_t{1}, "a", 1.0, "b"}); },
       "           1 a   1.00000000000000      b\r\n"},
      {"text after text joins",
       [](ArquivoSaida& s) { grava_livre(s, {"set ", "out", "'x'"}); },
       " set out'x'\r\n"},
      {"trailing blanks of a text are kept",
       [](ArquivoSaida& s) { grava_livre(s, {"a  "}); },
       " a  \r\n"},
      {"empty record", [](ArquivoSaida& s) { grava_livre(s, {}); }, "\r\n"},
      {"the fourth double starts a new record",
       [](ArquivoSaida& s) { grava_livre(s, {1.0, 2.0, 3.0, 4.0}); },
       "   1.00000000000000        2.00000000000000        3.00000000000000     \r\n"
       "   4.00000000000000     \r\n"},
      {"the seventh integer starts a new record",
       [](ArquivoSaida& s) {
         // Six 12-character fields take 72 columns and a seventh would need 84, so it opens a new
         // record. Likewise three doubles take 72 and a fourth would need 96.
         grava_livre(s, {int32_t{1}, int32_t{2}, int32_t{3}, int32_t{4}, int32_t{5},
                         int32_t{6}, int32_t{7}});
       },
       "           1           2           3           4           5           6\r\n"
       "           7\r\n"},
      {"a double that just fits",
       [](ArquivoSaida& s) { grava_livre(s, {std::string(55, 't'), 0.5}); },
       std::string(" ") + std::string(55, 't') + "  0.500000000000000     \r\n"},
      {"a double one column too wide",
       [](ArquivoSaida& s) { grava_livre(s, {std::string(56, 't'), 0.5}); },
       std::string(" ") + std::string(56, 't') + "\r\n  0.500000000000000     \r\n"},
      {"a text that just fits after three doubles",
       [](ArquivoSaida& s) { grava_livre(s, {1.0, 2.0, 3.0, "1234567"}); },
       "   1.00000000000000        2.00000000000000        3.00000000000000      1234567\r\n"},
      {"a text one column too wide goes to a new record",
       [](ArquivoSaida& s) { grava_livre(s, {1.0, 2.0, 3.0, "12345678"}); },
       "   1.00000000000000        2.00000000000000        3.00000000000000     \r\n"
       " 12345678\r\n"},
      {"79 characters fill one record",
       [](ArquivoSaida& s) { grava_livre(s, {std::string(79, 'q')}); },
       std::string(" ") + std::string(79, 'q') + "\r\n"},
      {"a 100-character text wraps into 80 and 22",
       [](ArquivoSaida& s) { grava_livre(s, {texto100}); },
       std::string(" ") + texto100.substr(0, 79) + "\r\n " + texto100.substr(79) + "\r\n"},
  };
  // The failure message names the case.
  for (const Registro& c : casos) EXPECT_EQ(grava(c.escreve), c.esperado) << c.nome;
}

// Each call to grava_livre writes one whole record; the empty call leaves a bare CR LF between the
// other two.
TEST(EscritorLivre, ConsecutiveRecordsFollowEachOther) {
  EXPECT_EQ(grava([](ArquivoSaida& s) {
              grava_livre(s, {"::: INCIANDO CALCULOS :::"});
              grava_livre(s, {});
              grava_livre(s, {int32_t{3}});
            }),
            " ::: INCIANDO CALCULOS :::\r\n\r\n           3\r\n");
}

}  // namespace
