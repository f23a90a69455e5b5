#pragma once
// The burn-rate table "tabela_pq.txt": bands of chamber pressure, each with
// its own exponent and coefficient of r = a p^n.

#include <cstddef>
#include <vector>

#include "models/lei_queima.h"

namespace tavrum {

struct TabelaQueima {
  std::size_t N = 0;          // rows: as many as memory holds
  std::vector<double> p_tab;  // column 1: the row's pressure (Pa)
  std::vector<double> n_tab;  // column 2: exponent
  std::vector<double> a_tab;  // column 3: coefficient (m/s/Pa^n)
};

inline constexpr const char* arquivo_tabela = "tabela_pq.txt";

// Reads the table: a heading record, then one row of pressure, exponent and
// coefficient per record, every record after the heading counting as a row.
// A table with no rows stops the run with the end-of-file error; one too
// large for memory throws std::bad_alloc, as any lack of memory does.
TabelaQueima le_tabela();

// The row in force at pressure p: the first row whose pressure is at least p,
// or the last row above them all. A step function, not an interpolation.
LeiQueima consulta_tabela(const TabelaQueima& tabela, double p);

}  // namespace tavrum
