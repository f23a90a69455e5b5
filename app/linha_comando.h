#pragma once
// The command line: tavrum [opcoes] [PASTA]. Without arguments the program
// runs in the current directory, as it always has; PASTA runs it there
// instead. --plotador names the plotter; the other options fill the header
// of the thrust-curve file, or choose a design tool: the throat for a target
// pressure, or a dispersion study.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "estudos/alvo.h"
#include "io/processo.h"
#include "reports/eng.h"

namespace tavrum {

// A design tool asked for on the command line.
struct Estudo {
  enum class Tipo { nenhum, alvo, dispersao } tipo = Tipo::nenhum;
  Alvo alvo{};                      // for --alvo
  std::optional<int64_t> amostras;  // --amostras: else the settings' count
  std::optional<int32_t> tarefas;   // --tarefas: else every core
};

// The bounds of --amostras and --tarefas.
inline constexpr int64_t amostras_minimas = 2;
inline constexpr int64_t amostras_maximas = 10000000;
inline constexpr int64_t tarefas_maximas = 1024;

// A motor folder to make instead of a run: --novo PASTA [--propelente NOME]
// or --importa-ric ARQUIVO PASTA.
struct Criacao {
  std::string pasta;       // the folder to make
  std::string propelente;  // --novo: the preset's name, as given; empty for the default
  std::string ric;         // --importa-ric: the motor file
};

struct LinhaComando {
  enum class Acao { executa, ajuda, versao, erro, novo, importa_ric } acao = Acao::executa;
  std::string pasta;  // where to run; empty: the current directory
  DadosMotor motor;
  Plotador plotador;  // as given: main makes a path absolute
  Estudo estudo;
  bool resumo = false;  // --resumo: the closing summary even when standard output is no terminal
  std::string erro;  // what was wrong, for Acao::erro
  Criacao criacao;   // for Acao::novo and Acao::importa_ric
};

// Reads the arguments after the program's name.
LinhaComando le_linha_comando(const std::vector<std::string_view>& argumentos);

// The usage text, lines ending in LF.
std::string texto_uso();

}  // namespace tavrum
