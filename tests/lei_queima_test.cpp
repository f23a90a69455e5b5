// The burn law as a value: a measured table through two points of a power
// law is that law; bands are looked up exactly as the burn-rate table is;
// a measured table passes through its points and goes on beyond its ends
// with the end interval's law.

#include "models/lei_queima.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "input/tabela.h"

using namespace tavrum;

TEST(LeiQueima, DuasLinhasSaoALeiDePotenciaPorElas) {
  const struct {
    double a, n;
  } leis[] = {{1.0069e-4, 0.319}, {2.4090e-6, 0.535}, {6.7089e-1, -0.314}, {5.0e-3, 0.0}};
  for (const auto& l : leis) {
    SCOPED_TRACE(l.n);
    const auto r = [&](double p) { return l.a * std::pow(p, l.n); };
    const TaxaQueima t = TaxaQueima::medida({{1e6, r(1e6)}, {8e6, r(8e6)}});
    // Between the rows and beyond both ends.
    for (double p : {1e5, 1e6, 2.5e6, 8e6, 3e7}) {
      EXPECT_NEAR(t.taxa(p) / r(p), 1.0, 1e-13) << p;
      EXPECT_NEAR(t.em(p).n, l.n, 1e-13) << p;
      EXPECT_NEAR(t.em(p).a * std::pow(p, t.em(p).n) / r(p), 1.0, 1e-12) << p;
    }
  }
}

TEST(LeiQueima, TabelaMedidaPassaPelosPontosEContinuaNasPontas) {
  const std::vector<PontoTaxa> pontos = {{1e5, 3.08e-3}, {9.8e5, 5.37e-3}, {1e6, 5.73e-3},
                                         {5.1e6, 7.25e-3}, {5.12e6, 7.64e-3}, {1.038e7, 8.76e-3}};
  const TaxaQueima t = TaxaQueima::medida(pontos);
  for (const PontoTaxa& pt : pontos) EXPECT_DOUBLE_EQ(t.taxa(pt.p), pt.r) << pt.p;
  // Within an interval the rate lies between its ends' rates.
  for (std::size_t k = 0; k + 1 < pontos.size(); ++k) {
    const double p = std::sqrt(pontos[k].p * pontos[k + 1].p);
    const double r = t.taxa(p);
    EXPECT_GT(r, std::min(pontos[k].r, pontos[k + 1].r)) << p;
    EXPECT_LT(r, std::max(pontos[k].r, pontos[k + 1].r)) << p;
    // The geometric mean of the pressures gives the geometric mean of the rates.
    EXPECT_NEAR(r / std::sqrt(pontos[k].r * pontos[k + 1].r), 1.0, 1e-13) << p;
  }
  // Beyond the ends, the end interval's exponent.
  const auto expoente = [](const PontoTaxa& a, const PontoTaxa& b) {
    return std::log(b.r / a.r) / std::log(b.p / a.p);
  };
  EXPECT_NEAR(t.taxa(1e4) / (3.08e-3 * std::pow(0.1, expoente(pontos[0], pontos[1]))), 1.0, 1e-13);
  EXPECT_NEAR(t.taxa(2e7) / (8.76e-3 * std::pow(2e7 / 1.038e7, expoente(pontos[4], pontos[5]))),
              1.0, 1e-13);
  EXPECT_EQ(t.p_maxima(), 1.038e7);
  // The two-phase generation term: a factor times the rate.
  EXPECT_EQ(t.vezes_taxa(3.5, 2e6), 3.5 * t.taxa(2e6));
}

// The bands of the burn-rate table give the row that consulta_tabela gives,
// in increasing order (searched by halves) or not (scanned), at the rows'
// own pressures, between and beyond them, and at a pressure that is no number.
TEST(LeiQueima, FaixasDaoALinhaDaTabela) {
  const TabelaQueima tabelas[] = {
      {.N = 5,
       .p_tab = {807000, 1.503e6, 3.792e6, 7.033e6, 1.067e7},
       .n_tab = {0.625, -0.314, -0.013, 0.535, 0.064},
       .a_tab = {1.9e-6, 6.7e-1, 9.4e-3, 2.4e-6, 3.99e-3}},
      {.N = 4,
       .p_tab = {3e6, 1e6, 1e6, 5e6},
       .n_tab = {0.1, 0.2, 0.3, 0.4},
       .a_tab = {1e-3, 2e-3, 3e-3, 4e-3}},
      {.N = 1, .p_tab = {1e6}, .n_tab = {0.3}, .a_tab = {1e-4}},
  };
  for (const TabelaQueima& tab : tabelas) {
    std::vector<LeiQueima> leis;
    for (std::size_t i = 0; i < tab.N; ++i) leis.push_back({.a = tab.a_tab[i], .n = tab.n_tab[i]});
    const TaxaQueima t = TaxaQueima::faixas(tab.p_tab, leis);
    std::vector<double> pressoes = {0.0, 101325.0, std::numeric_limits<double>::quiet_NaN(), 1e9};
    for (double p : tab.p_tab) pressoes.insert(pressoes.end(), {p, std::nextafter(p, 0.0), p * 1.01});
    for (double p : pressoes) {
      const LeiQueima a = consulta_tabela(tab, p), b = t.em(p);
      EXPECT_EQ(a.a, b.a) << p;
      EXPECT_EQ(a.n, b.n) << p;
      if (!std::isnan(p)) {
        EXPECT_EQ(t.taxa(p), a.a * std::pow(p, a.n)) << p;
      }
    }
  }
}

// The dispersion's sample: coefficients or measured rates times fa, every
// exponent times fn.
TEST(LeiQueima, AmostraEscalaALei) {
  const TaxaQueima f = TaxaQueima::faixas({1e6, 5e6}, {{1e-3, 0.1}, {2e-4, 0.3}});
  const TaxaQueima fe = f.escalada(1.1, 0.9);
  EXPECT_EQ(fe.em(2e6).a, 2e-4 * 1.1);
  EXPECT_EQ(fe.em(2e6).n, 0.3 * 0.9);
  const TaxaQueima m = TaxaQueima::medida({{1e6, 5e-3}, {5e6, 7e-3}});
  const TaxaQueima me = m.escalada(1.1, 1.0);
  for (double p : {5e5, 2e6, 9e6}) EXPECT_NEAR(me.taxa(p) / m.taxa(p), 1.1, 1e-15) << p;
}
