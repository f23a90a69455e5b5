/*
 * Builds each form of the burn-rate law and answers it at a pressure: em and taxa take the fixed
 * law, a band found by faixa, or a measured interval found by intervalo, whose exponents medida
 * computes once; escalada copies the law with coefficients and exponents scaled.
 */
#include "models/lei_queima.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tavrum {

TaxaQueima TaxaQueima::fixa(LeiQueima lei) {
  TaxaQueima t;
  t.forma_ = Forma::fixa;
  t.leis_ = {lei};
  return t;
}

TaxaQueima TaxaQueima::faixas(std::vector<double> p, std::vector<LeiQueima> leis) {
  TaxaQueima t;
  t.forma_ = Forma::faixas;
  t.p_ = std::move(p);
  t.leis_ = std::move(leis);
  // Band pressures out of order are not searched by halves but scanned row by row in faixa.
  t.crescente_ = std::is_sorted(t.p_.begin(), t.p_.end());
  return t;
}

TaxaQueima TaxaQueima::medida(const std::vector<PontoTaxa>& pontos) {
  TaxaQueima t;
  t.forma_ = Forma::medida;
  for (const PontoTaxa& ponto : pontos) {
    t.p_.push_back(ponto.p);
    t.r_.push_back(ponto.r);
  }
  for (std::size_t k = 0; k + 1 < pontos.size(); ++k)
    t.m_.push_back(std::log(t.r_[k + 1] / t.r_[k]) / std::log(t.p_[k + 1] / t.p_[k]));
  return t;
}

std::size_t TaxaQueima::faixa(double p) const {
  // The first row whose pressure is at least p, else the last: a pressure
  // that is not a number takes the last row too.
  const std::size_t ultima = p_.size() - 1;
  const auto abaixo = [p](double pk) { return !(pk >= p); };
  if (crescente_) {
    // Above every row partition_point gives the end, which the min turns into the last row.
    const auto i = std::partition_point(p_.begin(), p_.end(), abaixo);
    return std::min(static_cast<std::size_t>(i - p_.begin()), ultima);
  }
  std::size_t i = 0;
  while (i < ultima && abaixo(p_[i])) ++i;
  return i;
}

std::size_t TaxaQueima::intervalo(double p) const {
  // The last interval whose lower point is at or below p, the first below
  // them all.
  const auto fim = p_.end() - 1;
  // Searching only the inner points sends a pressure below them all to interval 0 and one above
  // them all to the last; with points at 1, 2 and 4 MPa, 3 MPa gives interval 1.
  return static_cast<std::size_t>(std::upper_bound(p_.begin() + 1, fim, p) - (p_.begin() + 1));
}

LeiQueima TaxaQueima::em(double p) const {
  switch (forma_) {
    case Forma::fixa:
      return leis_[0];
    case Forma::faixas:
      return leis_[faixa(p)];
    case Forma::medida:
      break;
  }
  const std::size_t k = intervalo(p);
  // With a = r_k / p_k^m_k, a p^m equals the interval's r_k (p/p_k)^m_k.
  return {.a = r_[k] / std::pow(p_[k], m_[k]), .n = m_[k]};
}

double TaxaQueima::taxa(double p) const {
  if (forma_ != Forma::medida) {
    const LeiQueima lei = em(p);
    return lei.a * std::pow(p, lei.n);
  }
  const std::size_t k = intervalo(p);
  return r_[k] * std::pow(p / p_[k], m_[k]);
}

double TaxaQueima::vezes_taxa(double fator, double p) const {
  if (forma_ != Forma::medida) {
    const LeiQueima lei = em(p);
    return fator * lei.a * std::pow(p, lei.n);
  }
  return fator * taxa(p);
}

TaxaQueima TaxaQueima::escalada(double fa, double fn) const {
  TaxaQueima t = *this;
  for (LeiQueima& lei : t.leis_) lei = {.a = lei.a * fa, .n = lei.n * fn};
  for (double& r : t.r_) r = r * fa;
  for (double& m : t.m_) m = m * fn;
  return t;
}

double TaxaQueima::p_maxima() const { return p_.empty() ? 0.0 : p_.back(); }

}  // namespace tavrum
