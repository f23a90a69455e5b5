#pragma once
// The grain shapes by name: a segment as the settings file describes it
// becomes its shape, or the list of what is wrong with it.
//
// A new shape is one file in models/formas/ that defines its DefinicaoForma,
// and one line in catalogo.cpp.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "models/forma.h"
#include "models/motor.h"

namespace tavrum {

class SegmentoSecao;

struct FormaCriada {
  std::unique_ptr<Forma> forma;  // null when there are problems
  std::vector<ProblemaForma> problemas;
  // What a designer should know but may mean: a port that touches the
  // casing at ignition.
  std::vector<ProblemaForma> avisos;
};

FormaCriada cria_forma(const DescricaoSegmento& d);

// The shapes' names, in the order the messages list them.
std::vector<std::string> nomes_formas();

// The keys a shape reads besides De, L and faces_inibidas, in the order it
// lists them ("Di" for bates); none for a name that is no shape.
std::optional<std::vector<std::string>> chaves_da_forma(std::string_view nome);

// What the registry knows of a shape: its name, the keys it reads besides
// De, L and faces_inibidas (each one required), and how to make it from a
// description that holds them.
struct DefinicaoForma {
  const char* nome;
  std::vector<std::string> chaves;
  std::unique_ptr<SegmentoSecao> (*cria)(const DescricaoSegmento& d);
};

}  // namespace tavrum
