#pragma once
// A small strict JSON reader for the tests (RFC 8259): what the program's
// JSON says, read back as another tool reads it. Anything that is not JSON
// (a trailing comma, a raw control character in a string, a bad escape,
// NaN) is a failure, with where.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct ValorJson {
  enum Tipo { nulo, booleano, numero, texto, lista, objeto } tipo = nulo;
  bool b = false;
  double n = 0.0;
  std::string s;  // UTF-8, escapes decoded
  std::vector<ValorJson> itens;
  std::vector<std::pair<std::string, ValorJson>> membros;  // in the document's order

  // The member `chave` of an object; a null value when there is none.
  const ValorJson& operator[](const std::string& chave) const;
};

struct LeituraJson {
  std::optional<ValorJson> valor;  // none when the text is not JSON
  std::string erro;                // what and where, when it is not
};

LeituraJson le_json(const std::string& texto);
