#pragma once
// tavrum --novo PASTA [--propelente NOME]: a motor folder that runs as it
// stands, for a first motor to change.

#include <string>
#include <string_view>
#include <vector>

#include "app/linha_comando.h"
#include "app/pasta_motor.h"

namespace tavrum {

// The presets --propelente takes, in the settings file's spelling.
inline constexpr const char* propelentes_novo[] = {"KNSB", "KNDX", "KNSU", "KNER"};

// The files of the new motor, for the propellant `propelente` (a name of
// propelentes_novo) and the title `titulo`: the command file, the case file
// and the settings file.
std::vector<ArquivoNovo> arquivos_motor_novo(const std::string& propelente,
                                             const std::string& titulo);

// Makes the folder and writes on standard output what it holds and the
// command that runs it, `programa` being the name the program was started
// by. An unknown propellant or a folder that is not new ends with
// ErroFatal, nothing made.
void cria_motor_novo(const Criacao& criacao, std::string_view programa);

}  // namespace tavrum
