#pragma once
// One sample of a dispersion study: the case's inputs drawn around their
// values, and the silent run of the case they make. A sample depends only
// on the case, the spread and its number j, never on which thread runs it
// or how many samples the study has.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "estudos/corrida_silenciosa.h"
#include "models/espalhamento.h"
#include "models/motor.h"

namespace tavrum {

// The factors of sample j: for each input in order, z drawn from one
// standard normal distribution made for the sample, fed by a 64-bit
// Mersenne Twister seeded with seed_seq{semente, j}, drawn again while
// |z| > 3, whether the input's sigma is 0 or not; the factor is 1 + sigma z.
std::array<double, numero_entradas> fatores(const Dispersao& d, int64_t j);

// The run of a sample: each input times its factor, eficiencia_bocal at
// most 1. The segments of a stack take the factors of De, Di and L, each
// segment's dimensions alike. A burn-rate table's rows take the factors of
// a and n in a table of the sample's own (the motor's is shared when both
// factors are 1).
Simulacao simulacao_da_amostra(const Simulacao& s, const std::array<double, numero_entradas>& f);
void tabela_da_amostra(TabelaQueima& tabela, const std::array<double, numero_entradas>& f);

// The inputs as the sample's run took them: a, n, rho_p, Dg, De, Di, L, Et,
// Cd and eficiencia_bocal.
std::array<double, numero_entradas> entradas(const Simulacao& s);

struct ResultadoAmostra {
  int64_t j = 0;
  std::array<double, numero_entradas> fatores{};   // drawn, 1 + sigma z
  std::array<double, numero_entradas> entradas{};  // as the run took them
  Figuras figuras{};
};

// Sample j drawn and run, its peak compared with the casing's rated
// pressure when one is given.
ResultadoAmostra corre_amostra(const Simulacao& s, const Dispersao& d, int64_t j,
                               std::optional<double> pressao_maxima);

}  // namespace tavrum
