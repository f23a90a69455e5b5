#pragma once
// The command line: tavrum [opcoes] [PASTA]. Without arguments the program
// runs in the current directory, as it always has; PASTA runs it there
// instead. --plotador names the plotter; the other options fill the header
// of the thrust-curve file.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "io/processo.h"
#include "reports/eng.h"

namespace tavrum {

struct LinhaComando {
  enum class Acao { executa, ajuda, versao, erro } acao = Acao::executa;
  std::string pasta;  // where to run; empty: the current directory
  DadosMotor motor;
  Plotador plotador;  // as given: main makes a path absolute
  std::string erro;   // what was wrong, for Acao::erro
};

// Reads the arguments after the program's name.
LinhaComando le_linha_comando(const std::vector<std::string_view>& argumentos);

// The usage text, lines ending in LF.
std::string texto_uso();

}  // namespace tavrum
