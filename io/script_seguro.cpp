/*
 * Builds the quoted strings and script records that carry a title into a plot script: control
 * bytes become blanks, apostrophes are doubled, and each record ends in CR LF.
 */
#include "io/script_seguro.h"

namespace tavrum {

std::string nome_citado(std::string_view caminho) {
  std::string s = "'";
  for (char c : caminho) {
    s += c;
    // Doubling an apostrophe keeps it inside the quotes: it's becomes 'it''s'.
    if (c == '\'') s += '\'';
  }
  s += '\'';
  return s;
}

std::string registro_de_script(std::string_view texto) {
  std::string s;
  s.reserve(texto.size() + 3);
  s += ' ';
  s += texto;
  s += "\r\n";
  return s;
}

std::string texto_citado(std::string_view texto) {
  std::string limpo(texto);
  for (char& c : limpo)
    if (static_cast<unsigned char>(c) < 0x20 || c == '\x7f') c = ' ';
  return nome_citado(limpo);
}

std::string registro_titulo(std::string_view texto) {
  return registro_de_script("set title " + texto_citado(texto) + " noenhanced");
}

}  // namespace tavrum
