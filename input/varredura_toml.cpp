#include "input/varredura_toml.h"

#include <vector>

namespace tavrum {

namespace {

// The line and the column (in characters) of byte `pos`.
ExcessoToml em(std::string_view texto, std::size_t pos, std::string o_que) {
  uint32_t linha = 1, coluna = 1;
  for (std::size_t i = 0; i < pos && i < texto.size(); ++i) {
    const auto b = static_cast<unsigned char>(texto[i]);
    if (b == '\n') {
      ++linha;
      coluna = 1;
    } else if ((b & 0xC0) != 0x80) {
      ++coluna;
    }
  }
  return {.linha = linha, .coluna = coluna, .texto = std::move(o_que)};
}

ExcessoToml fora_de_texto(std::string_view texto, std::size_t pos) {
  ExcessoToml e = em(texto, pos, "");
  e.byte = pos;
  return e;
}

ExcessoToml apos_barra(std::string_view texto, std::size_t pos) {
  ExcessoToml e = fora_de_texto(texto, pos);
  e.apos_barra = true;
  return e;
}

// The reader of the text: a position and what ends where.
struct Cursor {
  std::string_view t;
  std::size_t i = 0;

  bool fim() const { return i >= t.size(); }
  char c() const { return t[i]; }
  bool em(std::string_view s) const { return t.substr(i, s.size()) == s; }

  void ate_fim_da_linha() {
    while (!fim() && c() != '\n') ++i;
  }

  // Past the string that starts here (at its quote): a multi-line one to its
  // closing triple quote, a one-line one to its quote or its line's end, as
  // far as the reader would take it. In a multi-line basic string the reader
  // asks whether the character after a backslash, and the first after a
  // line-ending backslash's blanks, is a blank: where that is past ASCII,
  // its place (the reader's test fails on some), else nothing.
  std::optional<std::size_t> pula_texto() {
    const char aspa = c();
    const bool basico = aspa == '"';
    const std::string_view tripla = basico ? "\"\"\"" : "'''";
    if (em(tripla)) {
      i += 3;
      while (!fim() && !em(tripla)) {
        if (!basico || c() != '\\') {
          ++i;
          continue;
        }
        ++i;
        if (!fim() && (c() == ' ' || c() == '\t' || c() == '\r' || c() == '\n'))
          while (!fim() && (c() == ' ' || c() == '\t' || c() == '\r' || c() == '\n')) ++i;
        if (!fim() && static_cast<unsigned char>(c()) >= 0x80) return i;
        if (!fim()) ++i;
      }
      i += 3;
      // Up to two more quotes belong to the string.
      for (int k = 0; k < 2 && !fim() && c() == aspa; ++k) ++i;
      return std::nullopt;
    }
    ++i;
    while (!fim() && c() != aspa && c() != '\n') i += (basico && c() == '\\') ? 2 : 1;
    if (!fim() && c() == aspa) ++i;
    return std::nullopt;
  }
};

bool espaco(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string partes_demais(bool cabecalho) {
  return std::string(cabecalho ? "cabecalho de tabela" : "chave") + " com mais de " +
         std::to_string(partes_maximas) +
         " partes separadas por ponto; as tabelas e chaves de tavrum.toml tem no maximo duas";
}

bool ascii(char c) { return static_cast<unsigned char>(c) < 0x80; }

// What ends a bare value for the reader, among ASCII characters.
bool termina_valor(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ']' || c == '}' || c == ',' ||
         c == '#';
}

std::string fundo_demais() {
  return "listas e tabelas em linha umas dentro das outras em mais de " +
         std::to_string(aninhamento_maximo) + " niveis";
}

}  // namespace

std::optional<ExcessoToml> excesso_toml(std::string_view texto) {
  Cursor k{.t = texto};
  // The arrays ('a') and inline tables ('t') open here, innermost last.
  std::vector<char> abertos;
  bool em_valor = false;  // else at a key (or a header, at the top)
  bool na_chave = false;  // a key has begun
  std::size_t inicio_chave = 0, partes = 0;

  const auto comeca_chave = [&] {
    em_valor = false;
    na_chave = false;
  };
  while (!k.fim()) {
    const char c = k.c();
    if (espaco(c)) {
      ++k.i;
      continue;
    }
    if (c == '#') {
      k.ate_fim_da_linha();
      continue;
    }
    if (c == '\n') {
      ++k.i;
      if (abertos.empty()) comeca_chave();
      continue;
    }
    if (!em_valor) {
      if (c == '[' && !na_chave && abertos.empty()) {
        // A table header, [a.b] or [[a.b]].
        const std::size_t inicio = k.i;
        ++k.i;
        if (!k.fim() && k.c() == '[') ++k.i;
        std::size_t n = 1;
        while (!k.fim() && k.c() != ']' && k.c() != '\n') {
          if (k.c() == '"' || k.c() == '\'') {
            if (const auto b = k.pula_texto()) return apos_barra(texto, *b);
            continue;
          }
          if (k.c() == '.' && ++n > partes_maximas) return em(texto, inicio, partes_demais(true));
          if (!ascii(k.c())) return fora_de_texto(texto, k.i);
          ++k.i;
        }
        continue;
      }
      if (c == '}' && !abertos.empty()) {  // an empty inline table, or a comma before }
        abertos.pop_back();
        em_valor = true;
        ++k.i;
        continue;
      }
      if (!na_chave) {
        na_chave = true;
        inicio_chave = k.i;
        partes = 1;
      }
      if (c == '"' || c == '\'') {
        if (const auto b = k.pula_texto()) return apos_barra(texto, *b);
        continue;
      }
      if (c == '.' && ++partes > partes_maximas)
        return em(texto, inicio_chave, partes_demais(false));
      if (c == '=') {
        em_valor = true;
        na_chave = false;
      }
      if (!ascii(c)) return fora_de_texto(texto, k.i);
      ++k.i;
      continue;
    }
    // In a value.
    if (c == '"' || c == '\'') {
      if (const auto b = k.pula_texto()) return apos_barra(texto, *b);
      continue;
    }
    if (c == '[' || c == '{') {
      if (abertos.size() >= aninhamento_maximo) return em(texto, k.i, fundo_demais());
      abertos.push_back(c == '[' ? 'a' : 't');
      ++k.i;
      if (c == '{') comeca_chave();
      continue;
    }
    if ((c == ']' || c == '}') && !abertos.empty()) {
      abertos.pop_back();
      ++k.i;
      continue;
    }
    if (c == ',' && !abertos.empty() && abertos.back() == 't') {
      ++k.i;
      comeca_chave();
      continue;
    }
    if (termina_valor(c)) {  // a stray ] } or , the reader refuses
      ++k.i;
      continue;
    }
    // A bare value (a number, a date, true): the reader looks ahead over
    // it to its end, testing each character for a blank, past a quote too.
    // A well-formed one is ASCII to its end.
    for (; !k.fim() && !termina_valor(k.c()); ++k.i)
      if (!ascii(k.c())) return fora_de_texto(texto, k.i);
  }
  return std::nullopt;
}

}  // namespace tavrum
