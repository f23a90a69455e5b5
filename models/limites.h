#pragma once
// Limits past which a motor's figures are not to be trusted as they stand:
// the model does not see erosive burning, and a small motor's casing has a
// rating.

#include <cstdint>
#include <optional>

#include "models/grao.h"

namespace tavrum {

// Port-to-throat area ratio below which the core's gas speed makes the
// propellant near the aft end burn faster than its law says.
inline constexpr double razao_porta_minima = 2.0;
// Mass flux through the core (kg/(m2 s)) above which erosive burning is
// expected.
inline constexpr double fluxo_erosivo = 1400.0;
// Peak pressure (Pa) beyond which a small motor's casing is at risk, when the
// casing's own rating is not given.
inline constexpr double pressao_maxima_padrao = 100e5;

// The core's area at its aft end as the burn starts, over the throat's
// area At; 0 when either is not an area or the throat is as wide as the core
// or wider, which has a warning of its own (a ratio within rounding of 1 is
// a throat written as wide as the core).
inline double razao_porta_inicial(const GeometriaGrao& g, double At) {
  const double porta = area_porta_inicial(g);
  const double razao = porta / At;
  return porta > 0.0 && At > 0.0 && razao > 1.0 + 1e-9 ? razao : 0.0;
}

// Whether that ratio is below razao_porta_minima.
inline bool porta_estreita(const GeometriaGrao& g, double At) {
  const double razao = razao_porta_inicial(g, At);
  return razao > 0.0 && razao < razao_porta_minima;
}

// What a run's outcome is warned of, checked alike by the driver, which says
// it, and by the design tools, which count it.

// Solves that fail (run out of trials, or stop at a trial that is not a
// number) in more than this share of the rows make the run doubtful: a few,
// at ambient pressure, change nothing.
inline constexpr double parcela_falhas = 0.01;
inline bool falhas_demais(int32_t falhas, int32_t linhas) {
  return falhas > 0 && static_cast<double>(falhas) > parcela_falhas * static_cast<double>(linhas);
}

// The products ejected over a two-phase run add up to the propellant loaded
// within the sum's own error, a few parts in a thousand at sound steps.
inline constexpr double margem_massa_bifasico = 0.02;
// More gas ejected than the run can have made: a time step too coarse. In
// the two-phase model every product leaves, so only a mass beyond the loaded
// one by more than the sum's error counts.
inline bool mais_gas_que_propelente(double m_gas, double m_prop, bool bifasico) {
  const double m_limite = bifasico ? m_prop * (1.0 + margem_massa_bifasico) : m_prop;
  return m_prop > 0.0 && m_gas > m_limite;
}

// A burn of fewer steps than this is too few to follow the pressure and
// the thrust.
inline constexpr int32_t passos_minimos = 100;
inline bool queima_curta(int32_t passos) { return passos > 0 && passos < passos_minimos; }

// A peak above the casing's rating, or above pressao_maxima_padrao without one.
inline bool pressao_passou(double p_max, std::optional<double> pressao_maxima) {
  return p_max > pressao_maxima.value_or(pressao_maxima_padrao);
}

// Share of the burning rows above which a separated flow is the nozzle's
// fault (an exit too wide for the chamber's pressure) rather than the low
// pressure of the first rows as the motor lights, or of the tail-off.
inline constexpr double parcela_descolada = 0.01;
inline bool descolou_na_queima(int32_t separadas_queima, int32_t linhas_queima) {
  return static_cast<double>(separadas_queima) >
         parcela_descolada * static_cast<double>(linhas_queima);
}

// A nozzle exit no larger than the throat, which the run ignores.
inline bool saida_ignorada(double diametro_saida, double Dg) {
  return diametro_saida > 0.0 && !(diametro_saida > Dg);
}

}  // namespace tavrum
