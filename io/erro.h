#pragma once
// Fatal errors of the run. Every input and output failure ends the run at
// once: the I/O layer throws ErroFatal, and only main catches it, prints its
// line on standard error (and the second line, when there is one) and exits
// with its status, so that files close cleanly on the way out.

#include <stdexcept>
#include <string>

namespace tavrum {

// Kinds of fatal error on a file, numbered by the exit status they give.
enum class TipoErro : int {
  fim_de_arquivo = 24,
  erro_de_sintaxe = 59,
  erro_de_conversao = 64,
  arquivo_nao_encontrado = 29,
  falha_ao_abrir = 30,
  erro_de_escrita = 38,
  ajustes = 70,  // the settings file tavrum.toml: unreadable TOML or a bad value
  motor_impossivel = 71,  // a case no motor can have: a throat or a grain of no size
};

struct ErroFatal : std::runtime_error {
  int status;
  // A second line in plain ASCII, or empty: where in the file a reading
  // error was found.
  std::string detalhe;
  ErroFatal(int status, const std::string& mensagem)
      : std::runtime_error(mensagem), status(status) {}
};

// The error of kind `tipo` on the file `caminho` (relative to the working
// directory or absolute); the message names the file by its absolute path.
ErroFatal falha_arquivo(TipoErro tipo, const std::string& caminho);
// The same, thrown.
[[noreturn]] void erro_arquivo(TipoErro tipo, const std::string& caminho);

// The error with its second line.
ErroFatal com_detalhe(ErroFatal erro, std::string detalhe);

}  // namespace tavrum
