#pragma once
// tavrum --novo PASTA [--propelente NOME]: a motor folder that runs as it
// stands, for a first motor to change.

#include <string>
#include <string_view>

#include "app/linha_comando.h"

namespace tavrum {

// The presets --propelente takes, in the settings file's spelling.
inline constexpr const char* propelentes_novo[] = {"KNSB", "KNDX", "KNSU", "KNER"};

// Makes the folder and writes on standard output what it holds and the
// command that runs it, `programa` being the name the program was started
// by. An unknown propellant or a folder that is not new ends with
// ErroFatal, nothing made.
void cria_motor_novo(const Criacao& criacao, std::string_view programa);

}  // namespace tavrum
