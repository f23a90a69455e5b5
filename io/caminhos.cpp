#include "io/caminhos.h"

namespace tavrum {

std::string titulo_no_caminho(std::string_view titulo) {
  std::string nome(titulo);
  for (char& c : nome)
    if (c == '/' || c == '\\') c = '-';
  return nome;
}

std::string caminho_saida(std::string_view titulo, std::string_view sufixo) {
  std::string caminho = "./output/";
  caminho += titulo_no_caminho(titulo);
  caminho += sufixo;
  return caminho;
}

std::string caminho_temp(std::string_view nome) {
  std::string caminho = "./temp/";
  caminho += nome;
  return caminho;
}

}  // namespace tavrum
