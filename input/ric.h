#pragma once
// openMotor's motor file (.ric), YAML written by its own file writer: the
// motor's grains (forward first), nozzle, propellant and simulation
// settings, every quantity in SI but angles (degrees) and molar mass
// (g/mol). Read as plain values, with no meaning given to them here.

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tavrum {

// A grain: openMotor's type name and its properties by name.
struct GraoRic {
  std::string tipo;                          // "BATES", "Finocyl", "End Burner"...
  std::map<std::string, double> numeros;     // lengths (m), counts
  std::map<std::string, std::string> textos;  // inhibitedEnds, dxfUnit
  std::map<std::string, bool> logicos;       // invertedFins
  // Custom Grain's points: outlines of [x, y] in the unit of dxfUnit.
  std::vector<std::vector<std::pair<double, double>>> pontos;
};

// One pressure range of the propellant, with its own burn law and
// combustion properties.
struct FaixaRic {
  double minPressure = 0.0, maxPressure = 0.0;  // Pa
  double a = 0.0, n = 0.0;                      // r = a p^n, m/s and Pa
  double k = 0.0;                               // ratio of specific heats
  double t = 0.0;                               // combustion temperature (K)
  double m = 0.0;                               // molar mass (g/mol)
};

struct PropelenteRic {
  std::string nome;
  double densidade = 0.0;  // kg/m3
  std::vector<FaixaRic> faixas;
};

struct MotorRic {
  std::vector<GraoRic> graos;                // forward to aft
  std::map<std::string, double> bocal;       // throat, exit, efficiency, divAngle...
  std::optional<PropelenteRic> propelente;   // null in a motor with none
  std::map<std::string, double> ajustes;     // the config block: timestep, ambPressure...
  std::string versao;                        // "0.6.0", or empty when not given
};

// Reads the file. A file that is not YAML, or not an openMotor motor, or
// whose values are not of their kind, ends with ErroFatal: the syntax
// error (59) with a second line that says where and what.
MotorRic le_ric(const std::string& caminho);

}  // namespace tavrum
