#pragma once
// A burn-rate table: bands of chamber pressure, each with its own exponent
// and coefficient of r = a p^n. input/ reads it from "tabela_pq.txt".

#include <cstddef>
#include <vector>

namespace tavrum {

struct TabelaQueima {
  std::size_t N = 0;          // rows: as many as memory holds
  std::vector<double> p_tab;  // column 1: the row's pressure (Pa)
  std::vector<double> n_tab;  // column 2: exponent
  std::vector<double> a_tab;  // column 3: coefficient (m/s/Pa^n)
};

// The burn-rate law r = a p^n in force.
struct LeiQueima {
  double a;  // coefficient (m/s/Pa^n)
  double n;  // exponent
};

// The row in force at pressure p: the first row whose pressure is at least p,
// or the last row above them all. A step function, not an interpolation.
inline LeiQueima consulta_tabela(const TabelaQueima& tabela, double p) {
  std::size_t i = 0;
  const std::size_t ultima = tabela.p_tab.size() - 1;
  while (i < ultima && !(tabela.p_tab[i] >= p)) ++i;
  return {tabela.a_tab[i], tabela.n_tab[i]};
}

}  // namespace tavrum
