#include "reports/serie_csv.h"

#include <charconv>
#include <cmath>

#include "io/caminhos.h"
#include "reports/serie.h"

namespace tavrum {

namespace {

// The series' columns by name and unit, UTF-8; the mass flow is in g/s, as
// the series' values are.
constexpr const char* nomes[] = {
    "i",         "tempo (s)", "Fd (N)",    "r (mm/s)",     "p (bar)",
    "K (adim.)", "fmt (g/s)", "Ve (m/s)",  "x (mm)",       "Cf (adim.)",
    "Is (s)",    "dp (Pa)",   "iterações", "a (m/s/Pa^n)", "n (adim.)",
};

void poe_real(std::string& s, double v) {
  if (std::isnan(v)) {
    s += "nan";  // without the sign a NaN may carry
    return;
  }
  char b[32];
  const auto r = std::to_chars(b, b + sizeof b, v);
  s.append(b, r.ptr);
}

}  // namespace

std::string cabecalho_csv() {
  std::string s;
  for (const char* nome : nomes) {
    if (!s.empty()) s += ',';
    s += nome;
  }
  return s + "\r\n";
}

std::string linha_csv(const RegistroPasso& s) {
  std::string l = std::to_string(s.i);
  for (double v : colunas_reais(s)) {
    l += ',';
    poe_real(l, v);
  }
  l += ',' + std::to_string(s.iteracoes) + ',';
  poe_real(l, s.a);
  l += ',';
  poe_real(l, s.n);
  return l + "\r\n";
}

SerieCsv::SerieCsv(const std::string& titulo, bool ligada) {
  if (!ligada) return;
  arquivo_ = std::make_unique<ArquivoSaida>(caminho_saida(titulo, ".csv"));
  arquivo_->escreve(cabecalho_csv());
}

void SerieCsv::linha(const LinhaCorrida& l) {
  if (arquivo_) arquivo_->escreve(linha_csv(l.s));
}

void SerieCsv::fim() {
  if (!arquivo_) return;
  arquivo_->fecha();
  arquivo_.reset();
}

}  // namespace tavrum
