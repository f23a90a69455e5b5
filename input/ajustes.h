#pragma once
// The settings file ./tavrum.toml: what the case file cannot say. It is
// optional; without it (or with one that sets nothing) the run is the case
// file's alone. Its tables:
//   [modelo]      the flow model, the nozzle's efficiency and exit diameter
//   [propelente]  a propellant by its constants instead of the fits
//   [grao]        the segments of a stack, each of any shape (grain type 9 only)
//   [involucro]   the casing: thrust-curve header values, rated pressure
//   [dispersao]   the spread of the inputs for the dispersion study
//   [saida]       files for other tools: the figures as JSON, the series as CSV
// Any other table or key, a value of the wrong type or out of its range ends
// the run with kind 70, naming the line, the column and the key.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "input/caso.h"
#include "models/espalhamento.h"
#include "input/modelo.h"

namespace tavrum {

struct Involucro {  // the casing: thrust-curve header defaults and rated pressure
  std::optional<double> diametro_mm, comprimento_mm, massa_vazia;
  std::optional<std::string> atrasos, fabricante;  // Windows-1252 bytes
  std::optional<double> pressao_maxima;            // Pa
};

// Files beside the usual ones, for other tools to read.
struct SaidaExtra {
  bool json = false;  // output/T_resultados.json: inputs, figures, warnings, files
  bool csv = false;   // output/T.csv: the time series, comma-separated
};

struct Ajustes {
  bool presente = false;  // the file exists and was read
  Modelo modelo;
  Involucro involucro;
  Dispersao dispersao;
  SaidaExtra saida;
};

inline constexpr const char* arquivo_ajustes = "tavrum.toml";

// Most segments a stack may have, in either form of [grao]: far beyond any
// motor, and a bound on the memory and the time a mistyped count can ask for.
inline constexpr int64_t max_segmentos = 10000;

// Reads ./tavrum.toml when it exists (an absent file is not created and
// changes nothing). The case gives the grain type (grao) and De, Di, L.
// Warnings (plain-ASCII Portuguese texts without the "aviso: " prefix) go to
// `avisos`. Errors: ErroFatal of kind 70 with its second line.
Ajustes le_ajustes(const Caso& caso, std::vector<std::string>& avisos);

// The same from a text; `caminho` names the file in errors.
Ajustes ajustes_do_texto(std::string_view texto, const std::string& caminho, const Caso& caso,
                         std::vector<std::string>& avisos);

// UTF-8 text as Windows-1252 bytes; a character the code page lacks (or a
// byte that is not UTF-8) becomes '?'.
std::string utf8_para_cp1252(std::string_view utf8);

}  // namespace tavrum
