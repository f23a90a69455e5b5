#pragma once
// The files of a dispersion study: ./output/T_dispersao.csv, one row per
// sample; ./output/T_dispersao.txt, what the samples say of each figure;
// and two histograms drawn by the plotter, T_dispersao_pressao.png (peak
// pressure, the casing's rating marked when given) and
// T_dispersao_impulso.png (total impulse), each from its script
// T_dispersao_pressao.gnu and T_dispersao_impulso.gnu.

#include <string>

#include "io/processo.h"

#include "estudos/amostra.h"
#include "estudos/dispersao.h"

namespace tavrum {

class ArquivoSaida;

// The CSV's path, and its header and rows. Numbers with 17 significant
// digits and a decimal point, which read back as the same doubles; NaN and
// Infinity as words. With a burn-rate table the columns of a and n hold
// their factors, which every row of the table takes.
std::string caminho_csv_dispersao(const std::string& titulo);
void grava_cabecalho_csv(ArquivoSaida& csv, bool tabela);
void grava_linha_csv(ArquivoSaida& csv, const ResultadoAmostra& r, bool tabela);

// Checks, before the samples run, every name the study writes after them
// (its summary, the histograms' scripts and pictures): nothing but a regular
// file of the run's may stand there (the open failure, 30, otherwise), so
// that a long study is not lost at its end to a planted name.
void confere_saidas_dispersao(const std::string& titulo);
void grava_resumo_dispersao(const std::string& titulo, const ResumoDispersao& r);

// Writes the two scripts and runs the plotter on each, handing it first the
// title record of `rotulo` (the title and the nominal motor's designation).
void grava_histogramas(const std::string& titulo, const ColetaDispersao& c,
                       const ResumoDispersao& r, const Plotador& plotador,
                       const std::string& rotulo);

// One number of the CSV: %.17g, or NaN, Infinity, -Infinity.
std::string numero_csv(double v);

}  // namespace tavrum
