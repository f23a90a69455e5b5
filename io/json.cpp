/*
 * Writes JSON by hand: texto_utf8 turns the case file's bytes into UTF-8, json_texto and
 * json_numero render single values, and Json appends members to one string while a stack of open
 * levels decides commas, indent and closing brackets. Calls must nest: each objeto or lista is
 * matched by one fecha, and bytes() is a whole document only once the stack is empty again.
 */
#include "io/json.h"

#include <charconv>
#include <cmath>

#include "io/texto.h"

namespace tavrum {

namespace {

// The characters of Windows-1252's bytes 0x80 to 0x9F; an undefined byte
// stands for the C1 control of its value.
constexpr char32_t cp1252_80_9f[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Example: U+00E9 gives 0xC3 0xA9; only the one- to three-byte forms are written.
void poe_utf8(std::string& s, char32_t c) {
  if (c < 0x80) {
    s.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    s.push_back(static_cast<char>(0xC0 | (c >> 6)));
    s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    s.push_back(static_cast<char>(0xE0 | (c >> 12)));
    s.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// Well-formed UTF-8: no overlong form, no surrogate, nothing past U+10FFFF.
bool utf8_valido(std::string_view s) {
  // Steps by the length caractere_utf8 reports for each character; a length of 0 marks the text
  // ill-formed.
  for (std::size_t i = 0, n = 0; i < s.size(); i += n)
    if ((n = caractere_utf8(s.substr(i))) == 0) return false;
  return true;
}

}  // namespace

std::string texto_utf8(std::string_view bytes) {
  if (utf8_valido(bytes)) return std::string(bytes);
  std::string s;
  s.reserve(bytes.size() * 2);
  for (char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    // Bytes outside 0x80 to 0x9F keep their value as the code point, so a lone 0xE9, which is not
    // UTF-8, becomes U+00E9.
    poe_utf8(s, b >= 0x80 && b <= 0x9F ? cp1252_80_9f[b - 0x80] : char32_t{b});
  }
  return s;
}

std::string json_texto(std::string_view utf8) {
  static constexpr char hex[] = "0123456789abcdef";
  std::string s;
  s.reserve(utf8.size() + 2);
  s.push_back('"');
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    unsigned controle = 0x100;  // none
    if (b < 0x20 || b == 0x7F) {
      controle = b;
    } else if (b == 0xC2 && i + 1 < utf8.size()) {
      const auto c = static_cast<unsigned char>(utf8[i + 1]);
      if (c >= 0x80 && c <= 0x9F) {
        controle = c;
        ++i;
      }
    }
    if (b == '"' || b == '\\') {
      s.push_back('\\');
      s.push_back(static_cast<char>(b));
    } else if (controle == '\n') {
      s += "\\n";
    } else if (controle == '\r') {
      s += "\\r";
    } else if (controle == '\t') {
      s += "\\t";
    } else if (controle < 0x100) {
      s += "\\u00";
      s.push_back(hex[controle >> 4]);
      s.push_back(hex[controle & 0xF]);
    } else {
      s.push_back(static_cast<char>(b));
    }
  }
  s.push_back('"');
  return s;
}

std::string json_numero(double v) {
  if (!std::isfinite(v)) return "null";
  char b[32];
  // to_chars with no format gives the shortest text that reads back to v, and 32 bytes hold any
  // double.
  const auto r = std::to_chars(b, b + sizeof b, v);
  return std::string(b, r.ptr);
}

void Json::membro(std::string_view chave) {
  // Each member after the first in its level gets a comma, and each member starts a new line
  // indented two blanks per open level; a top-level value gets neither.
  if (!niveis_.empty()) {
    if (niveis_.back().com_membros) bytes_ += ',';
    niveis_.back().com_membros = true;
    bytes_ += "\r\n";
    bytes_.append(2 * niveis_.size(), ' ');
  }
  if (!chave.empty()) {
    bytes_ += json_texto(chave);
    bytes_ += ": ";
  }
}

void Json::abre(std::string_view chave, bool lista) {
  membro(chave);
  bytes_.push_back(lista ? '[' : '{');
  niveis_.push_back({.fecho = lista ? ']' : '}', .com_membros = false});
}

void Json::objeto(std::string_view chave) { abre(chave, false); }
void Json::lista(std::string_view chave) { abre(chave, true); }

// An objeto or lista must be open. A level with members closes on its own line, while an empty one
// stays {} or [].
void Json::fecha() {
  const Nivel n = niveis_.back();
  niveis_.pop_back();
  if (n.com_membros) {
    bytes_ += "\r\n";
    bytes_.append(2 * niveis_.size(), ' ');
  }
  bytes_.push_back(n.fecho);
  // Example: objeto(); numero("a", 1); fecha() gives {, CR LF, two blanks, "a": 1, CR LF, }, CR
  // LF.
  if (niveis_.empty()) bytes_ += "\r\n";
}

void Json::numero(std::string_view chave, double v) {
  membro(chave);
  bytes_ += json_numero(v);
}

void Json::inteiro(std::string_view chave, int64_t v) {
  membro(chave);
  bytes_ += std::to_string(v);
}

void Json::booleano(std::string_view chave, bool v) {
  membro(chave);
  bytes_ += v ? "true" : "false";
}

void Json::texto(std::string_view chave, const std::string& utf8) {
  membro(chave);
  bytes_ += json_texto(utf8);
}

void Json::nulo(std::string_view chave) {
  membro(chave);
  bytes_ += "null";
}

void Json::medida(std::string_view chave, double v, const std::string& unidade) {
  objeto(chave);
  numero("valor", v);
  texto("unidade", unidade);
  fecha();
}

}  // namespace tavrum
