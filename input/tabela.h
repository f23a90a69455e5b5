#pragma once
// The burn-rate table "tabela_pq.txt": bands of chamber pressure, each with
// its own exponent and coefficient of r = a p^n.

#include "models/tabela_queima.h"

namespace tavrum {

inline constexpr const char* arquivo_tabela = "tabela_pq.txt";

// Reads the table: a heading record, then one row of pressure, exponent and
// coefficient per record, every record after the heading counting as a row.
// A table with no rows stops the run with the end-of-file error; one too
// large for memory throws std::bad_alloc, as any lack of memory does.
TabelaQueima le_tabela();

}  // namespace tavrum
