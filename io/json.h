#pragma once
// JSON text for other tools, written by hand: strings escaped, numbers in
// their shortest exact form, the case file's Windows-1252 text made UTF-8.
// A document is built as a string, members in the order they are given,
// two blanks of indent per level and CR LF line ends, as every file the
// program writes has.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavrum {

// Text of the case file or of a message as UTF-8: kept as it is when it is
// well-formed UTF-8 already (written by an editor that saves UTF-8), else
// each byte read as Windows-1252 (the five bytes the code page leaves
// undefined stand for U+0081, U+008D, U+008F, U+0090 and U+009D, as Windows
// reads them). Nearly no Windows-1252 text with a letter past ASCII is also
// well-formed UTF-8.
std::string texto_utf8(std::string_view bytes);

// The UTF-8 text `utf8` as a JSON string, quotes included: the quote, the
// backslash and every control character (U+0000 to U+001F, U+007F to
// U+009F) escaped.
std::string json_texto(std::string_view utf8);

// A number in its shortest form that reads back to the same double; null
// for one that is not finite, which JSON cannot write.
std::string json_numero(double v);

class Json {
 public:
  // Members of the object open now (an empty key in a list).
  void objeto(std::string_view chave = {});
  void lista(std::string_view chave = {});
  void fecha();  // the innermost object or list
  void numero(std::string_view chave, double v);
  void inteiro(std::string_view chave, int64_t v);
  void booleano(std::string_view chave, bool v);
  void texto(std::string_view chave, const std::string& utf8);
  void nulo(std::string_view chave);
  // A value as a figure with its unit: {"valor": v, "unidade": u}.
  void medida(std::string_view chave, double v, const std::string& unidade);

  // The document, once every object and list is closed.
  const std::string& bytes() const { return bytes_; }

 private:
  struct Nivel {
    char fecho;        // '}' or ']'
    bool com_membros;  // whether a member was written yet
  };
  void membro(std::string_view chave);
  void abre(std::string_view chave, bool lista);
  std::string bytes_;
  std::vector<Nivel> niveis_;  // the open objects and lists, outermost first
};

}  // namespace tavrum
