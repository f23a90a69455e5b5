#pragma once
// The time-series file ./output/T.txt: a header record, then one 211-column
// row per step, burning and tail-off alike.

#include <array>
#include <memory>
#include <string>

#include "engine/registro.h"
#include "io/arquivo.h"
#include "reports/saida_linhas.h"

namespace tavrum {

struct Serie {
  std::unique_ptr<ArquivoSaida> arquivo;
};

// Creates the file for the trimmed title and writes its header.
Serie abre_serie(const std::string& titulo);
void grava_linha(Serie& serie, const RegistroPasso& s);
void fecha_serie(Serie& serie);

// The series as one of the run's row outputs: created with its header,
// closed at the run's end.
class SerieLinhas final : public SaidaLinhas {
 public:
  explicit SerieLinhas(const std::string& titulo) : serie(abre_serie(titulo)) {}
  void linha(const LinhaCorrida& l) override { grava_linha(serie, l.s); }
  void fim() override { fecha_serie(serie); }

 private:
  Serie serie;
};

// Columns of a row: an 8-wide step index, eleven 15-wide scientific fields,
// the 8-wide trial count, two more scientific fields.
inline constexpr int largura_linha = 8 + 11 * 15 + 8 + 2 * 15;

// The eleven real columns after the step index, in the series' units (rates
// in mm/s, pressure in bar, flow in g/s, distance in mm): the same values
// for every format of the series.
std::array<double, 11> colunas_reais(const RegistroPasso& s);

// The row's bytes (largura_linha characters, then CR LF) into `linha`.
void formata_linha(const RegistroPasso& s, char linha[largura_linha + 2]);

}  // namespace tavrum
