#pragma once
// The time series for other tools, ./output/T.csv: UTF-8, comma-separated,
// one header row of names with units, then one row per row of the series
// (T.txt), with the same columns in the same units. Numbers are written in
// their shortest form that reads back to the same double; one that is not
// finite as nan, inf or -inf. Records end in CR LF.

#include <memory>
#include <string>

#include "engine/registro.h"
#include "io/arquivo.h"
#include "reports/saida_linhas.h"

namespace tavrum {

// The header row, CR LF included.
std::string cabecalho_csv();

// One row's bytes, CR LF included.
std::string linha_csv(const RegistroPasso& s);

// The CSV as one of the run's row outputs: created with its header when
// asked for, closed at the run's end; nothing at all when not.
class SerieCsv final : public SaidaLinhas {
 public:
  SerieCsv(const std::string& titulo, bool ligada);
  void linha(const LinhaCorrida& l) override;
  void fim() override;

 private:
  std::unique_ptr<ArquivoSaida> arquivo_;
};

}  // namespace tavrum
