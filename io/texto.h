#pragma once
// Small text helpers shared by the reader and the writers.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace tavrum {

// Output files are Windows-1252 bytes. Labels are written in this source as
// UTF-8 and turned into their single-byte form when written: every accented
// letter they use lies in U+00A0 to U+00FF, where the code page's byte is the
// code point itself.
inline std::string cp1252(std::string_view utf8) {
  std::string s;
  s.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    if ((c == 0xC2 || c == 0xC3) && i + 1 < utf8.size()) {
      unsigned char d = static_cast<unsigned char>(utf8[++i]);
      s.push_back(static_cast<char>(((c & 0x1F) << 6) | (d & 0x3F)));
    } else {
      s.push_back(static_cast<char>(c));
    }
  }
  return s;
}

// Bytes of the well-formed UTF-8 character at the start of `t` (1 for an
// ASCII byte); 0 where none begins: a stray or lone byte, a character cut
// short, an overlong form, a surrogate, a code point past U+10FFFF.
inline std::size_t caractere_utf8(std::string_view t) {
  if (t.empty()) return 0;
  const auto b = [&t](std::size_t k) { return static_cast<unsigned char>(t[k]); };
  const unsigned char c = b(0);
  if (c < 0x80) return 1;
  std::size_t n = 0;
  unsigned char menor = 0x80, maior = 0xBF;  // the second byte's range
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    if (c == 0xE0) menor = 0xA0;
    if (c == 0xED) maior = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    if (c == 0xF0) menor = 0x90;
    if (c == 0xF4) maior = 0x8F;
  } else {
    return 0;
  }
  if (t.size() < n || b(1) < menor || b(1) > maior) return 0;
  for (std::size_t k = 2; k < n; ++k)
    if ((b(k) & 0xC0) != 0x80) return 0;
  return n;
}

// The items as a sentence lists them: "a, b e c".
inline std::string lista_e(const std::vector<std::string>& itens) {
  std::string s;
  for (std::size_t j = 0; j < itens.size(); ++j)
    s += (j == 0 ? "" : j + 1 == itens.size() ? " e " : ", ") + itens[j];
  return s;
}

// Removes leading and trailing blanks (spaces only; a tab stays).
inline std::string apara(std::string_view texto) {
  std::size_t inicio = texto.find_first_not_of(' ');
  if (inicio == std::string_view::npos) return "";
  std::size_t fim = texto.find_last_not_of(' ');
  return std::string(texto.substr(inicio, fim - inicio + 1));
}

// The text as plain printable ASCII, for messages on the terminal: every byte
// outside 0x20 to 0x7E (a control character, an escape sequence, a NUL that
// would cut the line, a Windows-1252 letter) written as \xHH. With
// `linhas`, tabs and line feeds are kept: text of many lines, as another
// program's messages.
inline std::string ascii_visivel(std::string_view texto, bool linhas = false) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string s;
  s.reserve(texto.size());
  for (char c : texto) {
    const unsigned char b = static_cast<unsigned char>(c);
    if ((b >= 0x20 && b <= 0x7E) || (linhas && (c == '\t' || c == '\n'))) {
      s.push_back(c);
    } else {
      s += "\\x";
      s.push_back(hex[b >> 4]);
      s.push_back(hex[b & 0xF]);
    }
  }
  return s;
}

// One number in a printf format of a single double conversion ("%.17g",
// "p = %.2f bar"), for messages and for the design tools' files.
inline std::string formata_numero(const char* formato, double v) {
  char texto[64];
  const int n = std::snprintf(texto, sizeof texto, formato, v);
  if (n <= 0) return "";
  const auto tamanho = static_cast<std::size_t>(n);
  if (tamanho < sizeof texto) return std::string(texto, tamanho);
  // "%f" of a large value: the whole of it.
  std::string longo(tamanho + 1, '\0');
  (void)std::snprintf(longo.data(), longo.size(), formato, v);
  longo.resize(tamanho);
  return longo;
}

}  // namespace tavrum
