#include "io/script_seguro.h"

namespace tavrum {

std::string nome_citado(std::string_view caminho) {
  std::string s = "'";
  for (char c : caminho) {
    s += c;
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

}  // namespace tavrum
