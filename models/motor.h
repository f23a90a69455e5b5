#pragma once
// The motor and the run as records: what input/ builds from the case file,
// the burn-rate table and tavrum.toml, and what the engine, the design tools
// and the writers take. Read once, then never changed by a run: what a run
// derives lives in its grain (models/grao.h) and its step state.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "models/constantes.h"
#include "models/forma.h"
#include "models/lei_queima.h"
#include "models/tabela_queima.h"

namespace tavrum {

enum class Escoamento {
  gas,       // the case file's model: the condensed products leave the balance
  bifasico,  // the products' mixture as a whole, condensed phase included
};

// A propellant by its constants instead of the fits of `prop`.
struct PropelenteUsuario {
  double k;                  // ratio of specific heats of the products' mixture
  double massa_molar;        // kg/kmol
  double temperatura;        // flame temperature (K), before Et
  double fracao_condensada;  // mass fraction of condensed products
};

// Erosive burning (Lenoir-Robillard): r = r0 + alfa G^0.8 Dh^-0.2
// exp(-beta rho_p r / G), G the mass flux past the burning surface and Dh
// the port's hydraulic diameter. alfa 0: none.
struct Erosao {
  double alfa = 0.0;  // SI: (m/s) / ((kg/(m2 s))^0.8 m^-0.2)
  double beta = 53.0;
};

struct Propelente {
  int32_t prop = 0;  // the fits' code (0 to 3), when no constants are given
  std::optional<PropelenteUsuario> constantes;
  double rho_p = 0.0;  // density (kg/m3)
  double Et = 0.0;     // efficiency applied to the flame temperature
  // The burn-rate law r = a p^n as read, or the table's bands by pressure.
  double a = 0.0;
  double n = 0.0;
  int32_t tab_pq = 0;  // as read: 1 takes a and n from the table
  std::shared_ptr<const TabelaQueima> tabela;
  // The burn law of the settings (a preset's or a measured table), in place
  // of a, n and the table; none: theirs.
  std::optional<TaxaQueima> lei;
  // The two-phase ratio of specific heats for the nozzle's expansion (exit
  // Mach, pe, Ve, Cf), with a propellant of constants; none: k, as the fits
  // have one k for both.
  std::optional<double> k_bocal;
  std::string predefinido;            // [propelente] nome, as the preset names it; empty: none
  bool predefinido_alterado = false;  // a constant given beside nome replaced the preset's
  Erosao erosao;
};

// The nozzle, with its one throat.
struct Bocal {
  double Dg = 0.0;              // throat diameter (m)
  double At = 0.0;              // throat area (m2), pi/4 Dg Dg
  double Cd = 0.0;              // discharge coefficient
  double eficiencia = 1.0;      // multiplies every row's thrust
  double diametro_saida = 0.0;  // exit diameter (m); 0: expanded to ambient
  double meio_angulo = 0.0;     // conical divergence's half-angle (degrees); 0: no loss
  double erosao = 0.0;          // throat growth per pressure (m/(s Pa)); 0: none
};

// The throat of diameter Dg, its area formed once.
inline void poe_garganta(Bocal& b, double Dg) {
  b.Dg = Dg;
  b.At = pi_4 * Dg * Dg;
}

// One segment of a stack as the settings describe it: its shape's name and
// values, lengths in metres.
struct DescricaoSegmento {
  std::string forma = "bates";
  double De = 0.0;             // outer diameter
  double Di = 0.0;             // core diameter, for the shapes that have one
  double L = 0.0;              // length
  int32_t faces_inibidas = 0;  // 0, 1 or 2
  // Every other numeric key of the shape, by name (aletas, excentricidade...).
  std::vector<ValorForma> valores{};
  // The key contorno, when given: its outlines of [x, y] points.
  std::optional<std::vector<Contorno>> contorno{};

  // The value of a numeric key, Di included; NaN when it was not given.
  double valor(std::string_view chave) const;
};

// The one segment, with `faces` inhibited faces, that the case file's De, Di
// and L describe: a stack whose settings name no segments.
inline DescricaoSegmento segmento_do_caso(double De, double Di, double L, int32_t faces) {
  return {.De = De, .Di = Di, .L = L, .faces_inibidas = faces};
}

// The case's grain type of a stack of segments from the settings.
inline constexpr int32_t grao_pilha = 9;

// The grain as the files describe it: the case file's type code and sizes
// as read, and for a stack (type 9) its segments, forward to aft. The
// grain's shapes are built from it for each run (models/grao.h).
struct DescricaoGrao {
  int32_t codigo = 0;
  double De = 0.0, Di = 0.0, L = 0.0;  // m
  double tx_ativ = 0.0;                // type 4: activation rate (m/s)
  int32_t freq = 0;                    // type 4: steps between frames, 0 for none
  std::vector<DescricaoSegmento> segmentos;
};

struct Motor {
  std::string titulo = std::string(128, ' ');  // as read, 128 characters
  DescricaoGrao grao;
  Bocal bocal;
  Propelente propelente;
  Escoamento escoamento = Escoamento::gas;
};

// The numerical controls of the march and its solver.
struct Numerica {
  double dt = 0.0;       // time step (s)
  int32_t npassos = 0;   // step limit of the burn
  int32_t itmax = 0;     // trial limit of the pressure solver
  double tol = 0.0;      // solver tolerance on the pressure change (Pa)
  double relax = 0.0;    // solver relaxation factor
  double ho = 0.0;       // solver's first pressure step (Pa)
};

struct Ambiente {
  double pa = 0.0;  // ambient pressure (Pa)
};

// A run: the motor, how it is marched, and where it fires.
struct Simulacao {
  Motor motor;
  Numerica numerica;
  Ambiente ambiente;
};

// The title without its leading and trailing blanks: the stem of every
// output file name.
std::string titulo_aparado(const Motor& motor);

}  // namespace tavrum
