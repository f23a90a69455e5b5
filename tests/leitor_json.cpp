/*
 * Parses JSON text by recursive descent, with every Leitor method reading from and advancing the
 * one position i. Each method consumes bytes from i and calls falha on the first fault, which
 * throws runtime_error naming the byte offset. le_json calls valor once, allows only whitespace
 * after it, and turns any such exception into an empty valor carrying the message.
 * ValorJson::operator[] searches an object's members in document order.
 */
#include "leitor_json.h"

#include <cstdlib>
#include <stdexcept>

namespace {

struct Leitor {
  // t is a reference, so the Leitor must not outlive the string; le_json keeps texto alive for the
  // whole parse.
  const std::string& t;
  std::size_t i = 0;

  [[noreturn]] void falha(const std::string& o_que) const {
    // The offset is i at the moment of the throw, which is past any bytes the failing step has
    // already consumed.
    throw std::runtime_error(o_que + " no byte " + std::to_string(i));
  }
  // These are exactly the four whitespace bytes JSON allows.
  void brancos() {
    while (i < t.size() && (t[i] == ' ' || t[i] == '\t' || t[i] == '\n' || t[i] == '\r')) ++i;
  }
  void espera(char c) {
    if (i >= t.size() || t[i] != c) falha(std::string("esperava ") + c);
    ++i;
  }
  // i moves only on a full match; a partial match leaves it unchanged.
  bool palavra(const char* p) {
    const std::string w(p);
    if (t.compare(i, w.size(), w) != 0) return false;
    i += w.size();
    return true;
  }
  unsigned hex4() {
    // Four bytes are required. Each hex digit shifts in four more bits, so "00e9" gives 0xE9.
    if (i + 4 > t.size()) falha("\\u curto");
    unsigned v = 0;
    for (int k = 0; k < 4; ++k) {
      const char c = t[i++];
      v <<= 4;
      if (c >= '0' && c <= '9')
        v |= static_cast<unsigned>(c - '0');
      else if (c >= 'a' && c <= 'f')
        v |= static_cast<unsigned>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F')
        v |= static_cast<unsigned>(c - 'A' + 10);
      else
        falha("\\u invalido");
    }
    return v;
  }
  // Encodes one code point as UTF-8. For 0xE9, 0xC0 | (0xE9 >> 6) gives 0xC3 and 0x80 | (0xE9 &
  // 0x3F) gives 0xA9.
  static void utf8(std::string& s, unsigned c) {
    if (c < 0x80) {
      s += static_cast<char>(c);
    } else if (c < 0x800) {
      s += static_cast<char>(0xC0 | (c >> 6));
      s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      s += static_cast<char>(0xE0 | (c >> 12));
      s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      s += static_cast<char>(0xF0 | (c >> 18));
      s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      s += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  std::string texto() {
    espera('"');
    std::string s;
    for (;;) {
      if (i >= t.size()) falha("texto nao fechado");
      const auto c = static_cast<unsigned char>(t[i++]);
      if (c == '"') return s;
      if (c < 0x20) falha("caractere de controle cru");
      // Every byte at 0x20 or above is copied as it stands, so UTF-8 passes through without any
      // check of its own.
      if (c != '\\') {
        s += static_cast<char>(c);
        continue;
      }
      if (i >= t.size()) falha("escape cortado");
      const char e = t[i++];
      switch (e) {
        case '"':
          s += '"';
          break;
        case '\\':
          s += '\\';
          break;
        case '/':
          s += '/';
          break;
        case 'b':
          s += '\b';
          break;
        case 'f':
          s += '\f';
          break;
        case 'n':
          s += '\n';
          break;
        case 'r':
          s += '\r';
          break;
        case 't':
          s += '\t';
          break;
        case 'u': {
          unsigned u = hex4();
          if (u >= 0xD800 && u <= 0xDBFF) {
            if (!palavra("\\u")) falha("surrogate sem par");
            const unsigned baixo = hex4();
            if (baixo < 0xDC00 || baixo > 0xDFFF) falha("surrogate sem par");
            u = 0x10000 + ((u - 0xD800) << 10) + (baixo - 0xDC00);
          } else if (u >= 0xDC00 && u <= 0xDFFF) {
            falha("surrogate sem par");
          }
          utf8(s, u);
          break;
        }
        default:
          falha("escape invalido");
      }
    }
  }
  // Checks the JSON grammar before strtod sees the text: no '+', no leading '.', and a lone
  // leading 0. In "01" only "0" is taken, and the "1" is then reported as left over.
  double numero() {
    const std::size_t inicio = i;
    if (i < t.size() && t[i] == '-') ++i;
    auto digitos = [&] {
      const std::size_t a = i;
      while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
      if (i == a) falha("numero sem digitos");
    };
    if (i < t.size() && t[i] == '0') {
      ++i;
    } else {
      digitos();
    }
    if (i < t.size() && t[i] == '.') {
      ++i;
      digitos();
    }
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
      ++i;
      if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
      digitos();
    }
    return std::strtod(t.substr(inicio, i - inicio).c_str(), nullptr);
  }
  // Anything that is not an object, list, text or literal word falls through to numero, so "NaN"
  // fails there with no digits.
  ValorJson valor() {
    brancos();
    ValorJson v;
    if (i >= t.size()) falha("fim inesperado");
    const char c = t[i];
    if (c == '{') {
      v.tipo = ValorJson::objeto;
      ++i;
      brancos();
      if (i < t.size() && t[i] == '}') {
        ++i;
        return v;
      }
      for (;;) {
        brancos();
        // After a comma, texto demands a '"', so the trailing comma in {"a": 1,} fails here.
        std::string chave = texto();
        brancos();
        espera(':');
        v.membros.emplace_back(std::move(chave), valor());
        brancos();
        if (i < t.size() && t[i] == ',') {
          ++i;
          continue;
        }
        espera('}');
        return v;
      }
    }
    if (c == '[') {
      v.tipo = ValorJson::lista;
      ++i;
      brancos();
      if (i < t.size() && t[i] == ']') {
        ++i;
        return v;
      }
      for (;;) {
        v.itens.push_back(valor());
        brancos();
        if (i < t.size() && t[i] == ',') {
          ++i;
          continue;
        }
        espera(']');
        return v;
      }
    }
    if (c == '"') {
      v.tipo = ValorJson::texto;
      v.s = texto();
      return v;
    }
    if (palavra("true")) {
      v.tipo = ValorJson::booleano;
      v.b = true;
      return v;
    }
    if (palavra("false")) {
      v.tipo = ValorJson::booleano;
      return v;
    }
    // null keeps the default tipo of nulo.
    if (palavra("null")) return v;
    v.tipo = ValorJson::numero;
    v.n = numero();
    return v;
  }
};

}  // namespace

const ValorJson& ValorJson::operator[](const std::string& chave) const {
  // The static null is returned for a missing key or a value that is not an object, so chained
  // lookups like v["p"]["valor"] never throw. With duplicate keys, the first one wins.
  static const ValorJson nada;
  for (const auto& [k, v] : membros)
    if (k == chave) return v;
  return nada;
}

LeituraJson le_json(const std::string& texto) {
  Leitor l{.t = texto};
  try {
    ValorJson v = l.valor();
    l.brancos();
    // Text after the value is refused, as in "[1] x".
    if (l.i != texto.size()) l.falha("sobra depois do valor");
    return {.valor = std::move(v), .erro = {}};
  } catch (const std::runtime_error& e) {
    return {.valor = std::nullopt, .erro = e.what()};
  }
}
