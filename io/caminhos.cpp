/*
 * Forms output and temp paths as plain strings; the title's slashes and backslashes become dashes
 * so that it stays one file name, and nothing here touches the file system.
 */
#include "io/caminhos.h"

namespace tavrum {

namespace {

// Each '/' and '\' of `texto`, from position `desde` on, written as '-'.
void barras_como_tracos(std::string& texto, std::size_t desde) {
  for (std::size_t k = desde; k < texto.size(); ++k)
    if (texto[k] == '/' || texto[k] == '\\') texto[k] = '-';
}

}  // namespace

std::string titulo_no_caminho(std::string_view titulo) {
  std::string nome(titulo);
  barras_como_tracos(nome, 0);
  return nome;
}

std::string caminho_saida(std::string_view titulo, std::string_view sufixo) {
  std::string caminho = "./output/";
  // Converting only from here keeps the prefix's own slashes: the title a/b gives ./output/a-b.
  const std::size_t inicio = caminho.size();
  caminho += titulo;
  barras_como_tracos(caminho, inicio);
  caminho += sufixo;
  return caminho;
}

std::string caminho_temp(std::string_view nome) {
  std::string caminho = "./temp/";
  caminho += nome;
  return caminho;
}

}  // namespace tavrum
