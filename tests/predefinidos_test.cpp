// Named propellants: found by name in either case, each giving at 1 MPa the
// rate its published law gives there in mm/s (the conversion to SI), and
// KNSB's bands are the ones the olympus motor's table holds.

#include "models/predefinidos.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tavrum;

TEST(Predefinidos, NomeEmQualquerCaixa) {
  for (const char* nome : {"KNSB", "knsb", "KnSb"}) {
    const Predefinido* p = predefinido(nome);
    ASSERT_NE(p, nullptr) << nome;
    EXPECT_STREQ(p->nome, "KNSB");
  }
  for (const char* nome : {"", "KNS", "KNSBX", "KNSB "}) EXPECT_EQ(predefinido(nome), nullptr) << nome;
  EXPECT_EQ(nomes_predefinidos(), "KNSB, KNDX, KNSU e KNER");
}

TEST(Predefinidos, TaxaA1MPaEAPublicada) {
  const struct {
    const char* nome;
    double r_mm_s;  // a (mm/s/MPa^n) of the law in force at 1 MPa
  } casos[] = {{"KNSB", 8.763}, {"KNDX", 7.553}, {"KNSU", 8.26}, {"KNER", 2.903}};
  for (const auto& c : casos) {
    const Predefinido* p = predefinido(c.nome);
    ASSERT_NE(p, nullptr);
    EXPECT_NEAR(p->lei.taxa(1e6) * 1e3, c.r_mm_s, 1e-12) << c.nome;
    // The nozzle's two-phase k is below the mixture's.
    EXPECT_LT(p->k_bocal, p->k) << c.nome;
  }
}

TEST(Predefinidos, FaixasDoKnsbSaoAsDoOlympus) {
  // tests/validacao/olympus/motor/tabela_pq.txt
  const double p[] = {807000, 1.503e6, 3.792e6, 7.033e6, 1.067e7};
  const double n[] = {0.625, -0.314, -0.013, 0.535, 0.064};
  const double a[] = {1.9041815922696786e-06, 6.7089230663633392e-01, 9.3968066518244769e-03,
                      2.4090366722728096e-06, 3.9871475367110271e-03};
  const TaxaQueima& lei = predefinido("KNSB")->lei;
  ASSERT_EQ(lei.forma(), TaxaQueima::Forma::faixas);
  ASSERT_EQ(lei.pressoes().size(), std::size(p));
  for (std::size_t k = 0; k < std::size(p); ++k) {
    EXPECT_EQ(lei.pressoes()[k], p[k]);
    EXPECT_EQ(lei.leis()[k].n, n[k]);
    EXPECT_DOUBLE_EQ(lei.leis()[k].a, a[k]);
  }
}
