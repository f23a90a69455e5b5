#include "io/erro.h"

#include <filesystem>

#include "io/texto.h"

namespace tavrum {

namespace {

const char* descricao(TipoErro tipo) {
  switch (tipo) {
    case TipoErro::fim_de_arquivo:
      return "fim de arquivo durante a leitura";
    case TipoErro::erro_de_sintaxe:
      return "erro de sintaxe na leitura";
    case TipoErro::erro_de_conversao:
      return "erro de conversao na leitura";
    case TipoErro::arquivo_nao_encontrado:
      return "arquivo nao encontrado";
    case TipoErro::falha_ao_abrir:
      return "falha ao abrir o arquivo";
    case TipoErro::erro_de_escrita:
      return "erro de escrita";
  }
  return "erro";
}

std::string caminho_absoluto(const std::string& caminho) {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::absolute(caminho, ec);
  if (ec) return ascii_visivel(caminho);
  return ascii_visivel(p.lexically_normal().string());
}

}  // namespace

ErroFatal falha_arquivo(TipoErro tipo, const std::string& caminho) {
  return {static_cast<int>(tipo), "erro fatal (" + std::to_string(static_cast<int>(tipo)) +
                                      "): " + descricao(tipo) + ", arquivo " +
                                      caminho_absoluto(caminho)};
}

void erro_arquivo(TipoErro tipo, const std::string& caminho) {
  throw falha_arquivo(tipo, caminho);
}

}  // namespace tavrum
