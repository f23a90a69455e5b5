#include "input/tabela.h"

#include <string>

#include "input/leitor.h"

namespace tavrum {

TabelaQueima le_tabela() {
  TabelaQueima t;
  {
    // Counting pass: every record after the heading is a row, blank or not.
    Leitor leitor(arquivo_tabela);
    leitor.pula_registro("linha de cabecalho");
    while (leitor.tenta_pular_registro()) ++t.N;
    // A table with only its heading has no row to look up.
    if (t.N == 0) leitor.falta("linha de dados 1");
  }

  // The columns grow with the rows read, not with the records counted: a
  // file of blank lines ends at its first row, without taking memory first.
  Leitor leitor(arquivo_tabela);
  leitor.pula_registro("linha de cabecalho");
  for (std::size_t i = 0; i < t.N; ++i) {
    double p = 0.0, n = 0.0, a = 0.0;
    leitor.le(
        {Leitor::campo(p, "coluna p"), Leitor::campo(n, "coluna n"), Leitor::campo(a, "coluna a")},
        "linha de dados " + std::to_string(i + 1));
    t.p_tab.push_back(p);
    t.n_tab.push_back(n);
    t.a_tab.push_back(a);
  }
  return t;
}

}  // namespace tavrum
