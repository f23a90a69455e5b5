/*
 * Reads a thrust-curve file strictly and checks a designation against a class text. le_eng splits
 * the bytes into CR LF lines, refuses any byte outside printable ASCII, gathers the leading ';'
 * comment lines, then checks the seven-field header and each point line in turn. It returns at the
 * first fault, carrying whatever was read before it. campos and numero serve both functions:
 * confere_designacao uses numero to read both the class's mean thrust and the number in the
 * designation.
 */
#include "leitor_eng.h"

#include <charconv>
#include <cmath>

namespace tavrum {

namespace {

// The text's fields between single blanks; an empty one shows a doubled,
// leading or trailing blank.
std::vector<std::string_view> campos(std::string_view l) {
  std::vector<std::string_view> c;
  // Each blank ends a field, so "a  b" gives "a", "", "b", and an empty line gives one empty
  // field.
  for (std::size_t fim; (fim = l.find(' ')) != std::string_view::npos; l.remove_prefix(fim + 1))
    c.push_back(l.substr(0, fim));
  c.push_back(l);
  return c;
}

// Points that every simulator reads, the final zero included.
constexpr std::size_t max_pontos = 32;

// A whole decimal number, no exponent, no sign but '-', finite.
bool numero(std::string_view s, double& v) {
  const char* fim = s.data() + s.size();
  // The fixed format refuses an exponent, and from_chars refuses a leading '+'. Requiring ptr to
  // reach the end refuses trailing bytes, and isfinite refuses any infinite or NaN result.
  const auto r = std::from_chars(s.data(), fim, v, std::chars_format::fixed);
  return r.ec == std::errc() && r.ptr == fim && std::isfinite(v);
}

// r is taken by value, so the comments and header read so far go back together with the message.
LeituraEng falha(LeituraEng r, std::string erro) {
  r.erro = std::move(erro);
  return r;
}

}  // namespace

LeituraEng le_eng(std::string_view b) {
  LeituraEng r;
  std::vector<std::string_view> linhas;
  while (!b.empty()) {
    const std::size_t fim = b.find("\r\n");
    // A bare LF stays inside its line here; the byte check below then refuses it as a control
    // byte.
    if (fim == std::string_view::npos) return falha(r, "last line not ended by CR LF");
    linhas.push_back(b.substr(0, fim));
    b.remove_prefix(fim + 2);
  }
  // A bare CR or LF, a tab: each splits a line or a field in some reader.
  // A byte above 0x7E stops a reader that decodes the file as UTF-8.
  for (std::size_t k = 0; k < linhas.size(); ++k) {
    for (char ch : linhas[k]) {
      const auto b = static_cast<unsigned char>(ch);
      if (b < 0x20) return falha(r, "control byte in line " + std::to_string(k + 1));
      if (b > 0x7E) return falha(r, "byte outside printable ASCII in line " + std::to_string(k + 1));
    }
  }

  // k is shared by the comment, header and point stages, each going on from where the last one
  // stopped.
  std::size_t k = 0;
  for (; k < linhas.size() && linhas[k].starts_with(';'); ++k)
    r.comentarios.emplace_back(linhas[k].substr(1));
  if (k == linhas.size()) return falha(r, "no header");

  for (std::string_view c : campos(linhas[k])) r.cabecalho.emplace_back(c);
  if (r.cabecalho.size() != 7)
    return falha(r, "header of " + std::to_string(r.cabecalho.size()) + " fields");
  const char* nomes[] = {"designation",     "diameter",   "length", "delays",
                         "propellant mass", "total mass", "maker"};
  double v[7];
  for (int c = 0; c < 7; ++c) {
    if (r.cabecalho[c].empty()) return falha(r, std::string("empty ") + nomes[c]);
    // The designation, delays and maker fields (0, 3, 6) need only be non-empty. Every other field
    // must be a non-negative number, so v[4] and v[5] are set before the mass check.
    if (c == 0 || c == 3 || c == 6) continue;
    if (!numero(r.cabecalho[c], v[c]) || v[c] < 0)
      return falha(r, std::string(nomes[c]) + " not a non-negative number: " + r.cabecalho[c]);
  }
  if (v[5] < v[4]) return falha(r, "total mass below the propellant mass");

  for (++k; k < linhas.size(); ++k) {
    const std::string linha = "point line " + std::to_string(k + 1);
    const std::vector<std::string_view> c = campos(linhas[k]);
    Ponto p{};
    if (c.size() != 2 || !numero(c[0], p.t) || !numero(c[1], p.Fd))
      return falha(r, linha + " is not two numbers: " + std::string(linhas[k]));
    // Readers supply (0, 0) themselves, so writing it out is refused.
    if (p.t == 0 && p.Fd == 0) return falha(r, linha + " is the implied (0, 0)");
    // The first time must be above zero, and each later time above the one before it.
    if (!(p.t > (r.pontos.empty() ? 0.0 : r.pontos.back().t)))
      return falha(r, linha + ": time not above the one before");
    if (p.Fd < 0) return falha(r, linha + ": negative thrust");
    r.pontos.push_back(p);
  }
  // An empty point list is refused here, as is one longer than max_pontos, which counts the final
  // zero.
  if (r.pontos.empty() || r.pontos.size() > max_pontos)
    return falha(r, std::to_string(r.pontos.size()) + " points");
  if (r.pontos.back().Fd != 0) return falha(r, "last thrust not 0");
  return r;
}

// For example, the class "E 12 - 9.87" gives nome "E12" and media "9.87", and "E1210" then passes
// because |10 - 9.87| <= 0.505. With no " - " in the class, nome stays empty and the whole class
// is read as the mean.
std::string confere_designacao(std::string_view designacao, std::string_view classe) {
  std::string nome;
  std::string_view media = classe;
  const std::size_t traco = classe.find(" - ");
  if (traco != std::string_view::npos) {
    for (char ch : classe.substr(0, traco))
      if (ch != ' ') nome += ch;
    media = classe.substr(traco + 3);
  }
  if (!designacao.starts_with(nome)) return "designation does not start with the class " + nome;
  const std::string_view numero_texto = designacao.substr(nome.size());
  double Fd_med = 0;
  // When the class has no readable mean, only a designation with nothing after the class passes.
  if (!numero(media, Fd_med) || Fd_med < 0)
    return numero_texto.empty() ? "" : "a number for a mean thrust of " + std::string(media);
  double n = 0;
  // The digit check refuses the '-' and '.' that numero alone would accept.
  if (numero_texto.empty() ||
      numero_texto.find_first_not_of("0123456789") != std::string_view::npos ||
      !numero(numero_texto, n))
    return "no whole number after the class: " + std::string(designacao);
  // Half a newton, and half a hundredth for the text's own rounding.
  if (std::fabs(n - Fd_med) > 0.5 + 0.005) return "number far from " + std::string(media);
  return "";
}

}  // namespace tavrum
