// The importer where the program was built without yaml-cpp.

#include "app/importa_ric.h"
#include "io/erro.h"

namespace tavrum {

void importa_ric(const Criacao&, std::string_view) {
  throw com_detalhe(ErroFatal(1, "erro: esta versao do tavrum nao le arquivos .ric"),
                    "  ela foi compilada sem a biblioteca yaml-cpp (Debian: libyaml-cpp-dev)");
}

}  // namespace tavrum
