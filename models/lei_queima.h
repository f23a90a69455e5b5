#pragma once
// The burn-rate law r(p) as a value: one power law at every pressure, a
// table of pressure bands each with its own power law, or a table of
// measured rates interpolated in log-log. The steps and the solver ask it
// for the rate at a pressure and never ask which form it has.

#include <cstddef>
#include <vector>

#include "models/tabela_queima.h"

namespace tavrum {

// One measured rate.
struct PontoTaxa {
  double p;  // chamber pressure (Pa)
  double r;  // burn rate (m/s)
};

class TaxaQueima {
 public:
  enum class Forma { fixa, faixas, medida };

  // One power law at every pressure.
  static TaxaQueima fixa(LeiQueima lei);
  // Bands: row k's law holds from the previous row's pressure up to p[k];
  // the first row whose pressure is at least p is in force, the last above
  // them all. A step function, as the burn-rate table is read.
  static TaxaQueima faixas(std::vector<double> p, std::vector<LeiQueima> leis);
  // Measured rates, at least 2, pressures strictly increasing, rates
  // positive (the reader checks them): between points k and k+1 the rate is
  // r_k (p/p_k)^m_k with m_k = ln(r_k+1/r_k)/ln(p_k+1/p_k); beyond either
  // end, the end interval's law.
  static TaxaQueima medida(const std::vector<PontoTaxa>& pontos);

  Forma forma() const { return forma_; }

  // The power law in force at p: for a measured table, the interval's law
  // written as a p^m.
  LeiQueima em(double p) const;
  // The rate at p (m/s).
  double taxa(double p) const;
  // fator times the rate at p, a power law's as fator * a * p^n in that
  // order: the two-phase balance's generation term keeps its bits so.
  double vezes_taxa(double fator, double p) const;

  // The law of a sample of the dispersion study: every coefficient (or
  // measured rate) times fa, every exponent times fn.
  TaxaQueima escalada(double fa, double fn) const;

  // Rows as given: the bands' upper pressures and laws, or the measured
  // points (with the interval's exponents, one fewer).
  const std::vector<double>& pressoes() const { return p_; }
  const std::vector<LeiQueima>& leis() const { return leis_; }
  const std::vector<double>& taxas() const { return r_; }
  // The highest pressure the law was measured at (Pa); 0 for a fixed law,
  // which has no range.
  double p_maxima() const;

 private:
  std::size_t faixa(double p) const;
  std::size_t intervalo(double p) const;

  Forma forma_ = Forma::fixa;
  std::vector<double> p_;         // bands: upper pressures; measured: the points' pressures
  std::vector<LeiQueima> leis_;   // fixed: one; bands: one a row; measured: none
  std::vector<double> r_, m_;     // measured: rates and the intervals' exponents
  bool crescente_ = true;         // bands in increasing pressure: searched by halves
};

}  // namespace tavrum
