/*
 * Builds the ErroFatal values the I/O layer throws: the status is the kind's number, and the
 * message names the kind and the file by its absolute path, with com_detalhe adding an optional
 * second line.
 */
#include "io/erro.h"

#include <filesystem>
#include <utility>

#include "io/texto.h"

namespace tavrum {

namespace {

const char* descricao(TipoErro tipo) {
  static constexpr struct {
    TipoErro tipo;
    const char* texto;
  } descricoes[] = {
      {TipoErro::fim_de_arquivo, "fim de arquivo durante a leitura"},
      {TipoErro::erro_de_sintaxe, "erro de sintaxe na leitura"},
      {TipoErro::erro_de_conversao, "erro de conversao na leitura"},
      {TipoErro::arquivo_nao_encontrado, "arquivo nao encontrado"},
      {TipoErro::falha_ao_abrir, "falha ao abrir o arquivo"},
      {TipoErro::erro_de_escrita, "erro de escrita"},
      {TipoErro::ajustes, "erro no arquivo de ajustes"},
      {TipoErro::motor_impossivel, "motor impossivel"},
  };
  for (const auto& d : descricoes)
    if (d.tipo == tipo) return d.texto;
  // A kind missing from the table still gets a message.
  return "erro";
}

std::string caminho_absoluto(const std::string& caminho) {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::absolute(caminho, ec);
  // When no absolute path can be made, the path is shown as given.
  if (ec) return ascii_visivel(caminho);
  return ascii_visivel(p.lexically_normal().string());
}

}  // namespace

ErroFatal falha_arquivo(TipoErro tipo, const std::string& caminho) {
  // Example: kind 38 on output/a.txt gives status 38 and "erro fatal (38): erro de escrita,
  // arquivo " followed by the normalized absolute path.
  return {static_cast<int>(tipo), "erro fatal (" + std::to_string(static_cast<int>(tipo)) + "): " +
                                      descricao(tipo) + ", arquivo " + caminho_absoluto(caminho)};
}

void erro_arquivo(TipoErro tipo, const std::string& caminho) { throw falha_arquivo(tipo, caminho); }

ErroFatal com_detalhe(ErroFatal erro, std::string detalhe) {
  erro.detalhe = std::move(detalhe);
  return erro;
}

}  // namespace tavrum
