// JSON written by hand: every string escaped so that a strict reader takes
// it back byte for byte, numbers that read back to the same double, the
// case file's Windows-1252 made UTF-8.

#include "io/json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "leitor_json.h"

using namespace tavrum;

TEST(Json, TextIsMadeUtf8FromEitherEncoding) {
  const struct {
    const char* nome;
    std::string bytes;
    std::string utf8;
  } casos[] = {
      {"ASCII", "KNSu 65/35", "KNSu 65/35"},
      {"UTF-8 kept",
       "A\xC3\xA7\xC3\xBA"
       "car \xE2\x82\xAC",
       "A\xC3\xA7\xC3\xBA"
       "car \xE2\x82\xAC"},
      {"Latin-1 letters", "Propuls\xE3o n\xBA 1", "Propuls\xC3\xA3o n\xC2\xBA 1"},
      {"Windows-1252 signs", "\x80 \x93x\x94 \x99",
       "\xE2\x82\xAC \xE2\x80\x9Cx\xE2\x80\x9D \xE2\x84\xA2"},
      {"undefined byte as its C1 control", "a\x81", "a\xC2\x81"},
      {"a UTF-8 lead byte cut short", "a\xC3", "a\xC3\x83"},
      {"an overlong form is not UTF-8", "\xC0\xAF", "\xC3\x80\xC2\xAF"},
      {"a surrogate is not UTF-8", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
  };
  for (const auto& c : casos) EXPECT_EQ(texto_utf8(c.bytes), c.utf8) << c.nome;
}

// Each string read back by a strict reader gives the same bytes; the
// escapes are the short ones where JSON has them.
TEST(Json, StringsAreEscapedAndReadBack) {
  const struct {
    std::string utf8;
    std::string json;
  } casos[] = {
      {"d'Ana \"X\"", "\"d'Ana \\\"X\\\"\""},
      {"C:\\motor\\", "\"C:\\\\motor\\\\\""},
      {"a\tb\r\nc", "\"a\\tb\\r\\nc\""},
      {std::string("\x00\x01\x1F\x7F", 4), "\"\\u0000\\u0001\\u001f\\u007f\""},
      {"\xC2\x85 fim", "\"\\u0085 fim\""},
      {"Propuls\xC3\xA3o \xE2\x82\xAC \xF0\x9F\x9A\x80",
       "\"Propuls\xC3\xA3o \xE2\x82\xAC \xF0\x9F\x9A\x80\""},
  };
  for (const auto& c : casos) {
    const std::string json = json_texto(c.utf8);
    EXPECT_EQ(json, c.json);
    const LeituraJson lido = le_json(json);
    ASSERT_TRUE(lido.valor) << lido.erro;
    EXPECT_EQ(lido.valor->s, c.utf8);
  }
}

TEST(Json, NumbersAreShortestExactOrNull) {
  const double valores[] = {0.0,       -0.0,     1.0,
                            0.1,       1e-5,     6.02e23,
                            -1.5e-300, 4.9e-324, std::numeric_limits<double>::max(),
                            2.0 / 3.0};
  for (double v : valores) {
    const std::string texto = json_numero(v);
    const LeituraJson lido = le_json(texto);
    ASSERT_TRUE(lido.valor) << texto << ": " << lido.erro;
    EXPECT_EQ(lido.valor->n, v) << texto;
    EXPECT_EQ(std::signbit(lido.valor->n), std::signbit(v)) << texto;
  }
  EXPECT_EQ(json_numero(0.1), "0.1");
  EXPECT_EQ(json_numero(std::nan("")), "null");
  EXPECT_EQ(json_numero(std::numeric_limits<double>::infinity()), "null");
  EXPECT_EQ(json_numero(-std::numeric_limits<double>::infinity()), "null");
}

// Nested objects and lists, empty ones too, come out as one strict
// document in the order given.
TEST(Json, TheDocumentIsNestedInOrder) {
  Json j;
  j.objeto();
  j.texto("t\"itulo", "x");
  j.medida("p", 2.5e6, "Pa");
  j.lista("vazia");
  j.fecha();
  j.objeto("nada");
  j.fecha();
  j.lista("l");
  j.inteiro({}, -3);
  j.booleano({}, true);
  j.nulo({});
  j.objeto();
  j.numero("n", std::nan(""));
  j.fecha();
  j.fecha();
  j.fecha();
  const std::string& b = j.bytes();
  EXPECT_EQ(b.substr(b.size() - 3), "}\r\n");
  const LeituraJson lido = le_json(b);
  ASSERT_TRUE(lido.valor) << lido.erro << "\n" << b;
  const ValorJson& v = *lido.valor;
  ASSERT_EQ(v.membros.size(), 5u);
  EXPECT_EQ(v.membros[0].first, "t\"itulo");
  EXPECT_EQ(v["p"]["valor"].n, 2.5e6);
  EXPECT_EQ(v["p"]["unidade"].s, "Pa");
  EXPECT_EQ(v["vazia"].tipo, ValorJson::lista);
  EXPECT_TRUE(v["vazia"].itens.empty());
  EXPECT_EQ(v["nada"].tipo, ValorJson::objeto);
  ASSERT_EQ(v["l"].itens.size(), 4u);
  EXPECT_EQ(v["l"].itens[0].n, -3.0);
  EXPECT_TRUE(v["l"].itens[1].b);
  EXPECT_EQ(v["l"].itens[2].tipo, ValorJson::nulo);
  EXPECT_EQ(v["l"].itens[3]["n"].tipo, ValorJson::nulo);
}

// The tests' own reader refuses what is not JSON, so that its yes means
// something.
TEST(Json, TheTestReaderRefusesWhatIsNotJson) {
  for (const char* texto : {"{\"a\": 1,}", "[1 2]", "\"a\tb\"", "NaN", "{\"a\" 1}", "01",
                            "\"\\x41\"", "[1] x", "\"\\ud800\""})
    EXPECT_FALSE(le_json(texto).valor) << texto;
}
