#pragma once
// Constants of the models, each stored as the double it must be: results are
// compared bit for bit, so pi, 2 pi and pi/4 are not derived from one another.

namespace tavrum {

inline constexpr double pi = 3.141592653589793;
inline constexpr double dois_pi = 6.283185307179586;
inline constexpr double pi_4 = 0.7853981633974483;

// Radians in one degree (pi/180): angles are given in degrees.
inline constexpr double radianos_por_grau = 0.017453292519943295;

// Standard gravity (m/s2), for the specific impulse.
inline constexpr double g0 = 9.80665;

// Universal gas constant (J/(kmol K)): a propellant given by its molar mass
// has R = constante_universal / massa_molar.
inline constexpr double constante_universal = 8314.46;

// Pascals in one bar: pressures are written in bar.
inline constexpr double pascal_por_bar = 100000.0;

// Millimetres in a metre and grams in a kilogram: lengths and rates are
// written in mm, the mass flow in g/s.
inline constexpr double mm_por_m = 1000.0;
inline constexpr double g_por_kg = 1000.0;

// Thrust (N) at or below which the tail-off ends, after its row.
inline constexpr double empuxo_final = 0.3;

}  // namespace tavrum
