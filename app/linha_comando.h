#pragma once
// The command line: tavrum [opcoes] [PASTA]. Without arguments the program
// runs in the current directory, as it always has; PASTA runs it there
// instead. The options only fill the header of the thrust-curve file.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrum {

inline constexpr const char* versao = "1.5";

// What the user said of the motor's casing, for the thrust-curve file.
struct DadosMotor {
  std::optional<double> diametro_mm;     // casing diameter (mm)
  std::optional<double> comprimento_mm;  // casing length (mm)
  std::optional<double> massa_vazia;     // empty motor mass (kg)
  std::optional<std::string> atrasos;  // ejection delays (s), as the user writes them: "P", "3-5-7"
  std::optional<std::string> fabricante;
};

struct LinhaComando {
  enum class Acao { executa, ajuda, versao, erro } acao = Acao::executa;
  std::string pasta;  // where to run; empty: the current directory
  DadosMotor motor;
  std::string erro;  // what was wrong, for Acao::erro
};

// Reads the arguments after the program's name.
LinhaComando le_linha_comando(const std::vector<std::string_view>& argumentos);

// The usage text, lines ending in LF.
std::string texto_uso();

}  // namespace tavrum
