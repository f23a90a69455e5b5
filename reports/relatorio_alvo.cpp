/*
 * Writes T_alvo.txt for a throat-diameter search: the target, each trial's Dg and figure, a mark
 * on trials with unsolved steps, and the Dg found. Then the case file's records are copied with
 * the Dg record's first token replaced. troca_primeiro_token does that replacement with the 17
 * digits of Dg_exato. Every line ends in CR LF.
 */
#include "reports/relatorio_alvo.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <string>

#include "io/arquivo.h"
#include "io/caminhos.h"
#include "io/texto.h"
#include "models/constantes.h"

namespace tavrum {

namespace {

constexpr std::string_view crlf = "\r\n";

// What ends the first token; a comma or slash also stands for a null value in the record.
bool separa(char c) { return c == ' ' || c == '\t' || c == ',' || c == '/'; }

}  // namespace

const char* nome_figura(FiguraAlvo figura) {
  // Any figure other than pressao_maxima is named "pressao media".
  return figura == FiguraAlvo::pressao_maxima ? "pressao maxima" : "pressao media";
}

std::string Dg_exato(double Dg) { return formata_numero("%.17g", Dg); }

// Example: "  0,0065 / Dg" with "0.0071": inicio 2, the token "0" stops at the comma, the comma
// rule carries it to the blank, and the result is "  0.0071 / Dg".
std::string troca_primeiro_token(std::string_view registro, std::string_view valor) {
  std::size_t inicio = 0;
  while (inicio < registro.size() && (registro[inicio] == ' ' || registro[inicio] == '\t'))
    ++inicio;
  std::size_t fim = inicio;
  while (fim < registro.size() && !separa(registro[fim])) ++fim;
  // A decimal comma after whole digits ("0,0065", read as 0 with a warning)
  // goes with the value it was meant to be part of.
  const auto digito = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
  // A nonempty token of digits only, with at most a leading sign; an empty token is never whole.
  bool inteiro = fim > inicio;
  for (std::size_t k = inicio; k < fim; ++k)
    inteiro = inteiro &&
              (digito(registro[k]) || (k == inicio && (registro[k] == '-' || registro[k] == '+')));
  // fim + 1 < size keeps registro[fim + 1] in range before the digit test.
  if (inteiro && fim + 1 < registro.size() && registro[fim] == ',' && digito(registro[fim + 1])) {
    ++fim;
    while (fim < registro.size() && !separa(registro[fim])) ++fim;
  }
  std::string r(registro.substr(0, inicio));
  r += valor;
  // Example: ",3" gives "valor ,3". An all-blank record gets no blank after the value.
  if (fim == inicio && fim < registro.size()) r += ' ';
  r += registro.substr(fim);
  return r;
}

void confere_saida_alvo(const std::string& titulo) {
  confere_destino(caminho_saida(titulo, "_alvo.txt"));
}

void grava_alvo(const std::string& titulo, Alvo alvo, const BuscaAlvo& busca,
                const TextoCaso& texto) {
  ArquivoSaida f(caminho_saida(titulo, "_alvo.txt"));
  auto linha = [&](const std::string& l) {
    f.escreve(l);
    f.escreve(crlf);
  };
  const std::string figura = nome_figura(alvo.figura);
  linha("::: DIAMETRO DA GARGANTA PARA O ALVO :::");
  linha("");
  linha("Alvo: " + figura + " = " + formata_numero("%.17g", alvo.valor) + " Pa (" +
        formata_numero("%.6g", alvo.valor / pascal_por_bar) + " bar)");
  linha("Tolerancia: 1e-4 do alvo, ou o intervalo de Dg mais estreito que 1e-9 Dg");
  linha("");
  linha("Tentativas (cada uma, uma corrida inteira):");
  // The header's fields take 62 characters; snprintf cuts anything past 127.
  char s[128];
  (void)std::snprintf(s, sizeof s, "%10s  %24s  %24s", "tentativa", "Dg (m)",
                      (figura + " (Pa)").c_str());
  linha(s);
  // A trial with unsolved rows is marked after its figure, which those rows
  // make doubtful; a table without any keeps its plain rows.
  int k = 0;
  // Only whether it is nonzero is used, to add the footnote.
  int64_t marcadas = 0;
  for (const TentativaAlvo& t : busca.tentativas) {
    (void)std::snprintf(s, sizeof s, "%10d  %24.17g  %24.17g", ++k, t.Dg, t.figura);
    std::string l = s;
    if (t.nao_resolvidos > 0) {
      ++marcadas;
      l += "  * " + std::to_string(t.nao_resolvidos) +
           (t.nao_resolvidos == 1 ? " passo nao resolvido" : " passos nao resolvidos");
    }
    linha(l);
  }
  if (marcadas > 0)
    linha("* tentativa com passos cuja pressao o solver nao resolveu (chutes esgotados ou sem "
          "numero): sua figura e duvidosa");
  linha("");
  linha("Dg para o alvo = " + Dg_exato(busca.Dg) + " m, com " + figura + " = " +
        formata_numero("%.17g", busca.figura) + " Pa (" + formata_numero("%.6g", busca.figura / pascal_por_bar) +
        " bar)");
  linha("");
  linha("::: ARQUIVO DO CASO " + texto.nome + " COM ESTE Dg :::");
  for (std::size_t r = 0; r < texto.registros.size(); ++r) {
    // registro_Dg counts from 1, hence r + 1; a value below 1 or past the last record leaves every
    // record unchanged.
    const bool de_Dg = static_cast<int64_t>(r) + 1 == texto.registro_Dg;
    linha(de_Dg ? troca_primeiro_token(texto.registros[r], Dg_exato(busca.Dg))
                : texto.registros[r]);
  }
  f.fecha();
}

}  // namespace tavrum
