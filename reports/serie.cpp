/*
 * Writes the time series as fixed-width text: abre_serie creates the file for the title and writes
 * its header, grava_linha formats each step's row directly into the file's buffer, and fecha_serie
 * closes it. Calls go in that order; fecha_serie also drops the file, so no row may follow it.
 */
#include "reports/serie.h"

#include "io/caminhos.h"
#include "io/texto.h"
#include "models/constantes.h"
#include "reports/campos.h"

namespace tavrum {

Serie abre_serie(const std::string& titulo) {
  Serie serie;
  serie.arquivo = std::make_unique<ArquivoSaida>(caminho_saida(titulo, ".txt"));
  struct Titulo {
    int coluna;
    const char* texto;
  };
  // Each title is tabbed to its column and converted by cp1252, so 'iterações' is written as
  // Windows-1252 bytes.
  static const Titulo titulos[] = {
      {1, "#"},          {8, "i"},           {15, "tempo (s)"},   {30, "Fd (N)"},
      {45, "r (mm/s)"},  {60, "p (bar)"},    {75, "K (adim.)"},   {90, "fmt (kg/s)"},
      {105, "Ve (m/s)"}, {120, "x (mm)"},    {135, "Cf (adim.)"}, {150, "Is (s)"},
      {165, "dp (Pa)"},  {175, "iterações"}, {190, "a"},          {205, "n"},
  };
  RegistroFixo r;
  for (const Titulo& t : titulos) {
    tab(r, t.coluna);
    literal(r, cp1252(t.texto));
  }
  termina(r, *serie.arquivo);
  return serie;
}

std::array<double, 11> colunas_reais(const RegistroPasso& s) {
  return {s.t,  s.Fd,             s.r * mm_por_m, s.p / pascal_por_bar,
          s.Kn, s.fmt * g_por_kg, s.Ve,           s.x * mm_por_m,
          s.Cf, s.Is,             s.dp};
}

// Fills all largura_linha + 2 bytes and no more: 8 + 11 × 15 + 8 + 2 × 15 = 211 field characters,
// then CR at linha[211] and LF at linha[212], with no NUL after them.
void formata_linha(const RegistroPasso& s, char linha[largura_linha + 2]) {
  constexpr int w = 15;
  char* c = linha;
  formata_inteiro_8(c, s.i);
  c += 8;
  for (double v : colunas_reais(s)) {
    formata_cientifico_15_4(c, v);
    c += w;
  }
  formata_inteiro_8(c, s.iteracoes);
  c += 8;
  formata_cientifico_15_4(c, s.a);
  c += w;
  formata_cientifico_15_4(c, s.n);
  c += w;
  c[0] = '\r';
  c[1] = '\n';
}

void grava_linha(Serie& serie, const RegistroPasso& s) {
  // Formatted straight into the file's buffer.
  constexpr std::size_t n = largura_linha + 2;
  ArquivoSaida& arquivo = *serie.arquivo;
  formata_linha(s, arquivo.lugar(n));
  arquivo.escrito(n);
}

void fecha_serie(Serie& serie) {
  serie.arquivo->fecha();
  serie.arquivo.reset();
}

}  // namespace tavrum
