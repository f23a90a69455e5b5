#include "models/predefinidos.h"

#include <cmath>
#include <cstddef>

#include "io/texto.h"

namespace tavrum {

namespace {

// A band as published: its upper pressure (written in Pa, as the MPa
// figure exactly) and r = a p^n with a in mm/s/MPa^n.
struct FaixaPublicada {
  double p;
  double a_mm;
  double n;
};

constexpr double pascal_por_MPa = 1e6;
constexpr double metro_por_mm = 1e-3;

// a (m/s/Pa^n) = a (mm/s/MPa^n) * 1e-3 / (1e6)^n.
LeiQueima em_si(double a_mm, double n) {
  return {.a = a_mm * metro_por_mm / std::pow(pascal_por_MPa, n), .n = n};
}

TaxaQueima faixas(const FaixaPublicada* f, std::size_t quantas) {
  std::vector<double> p;
  std::vector<LeiQueima> leis;
  for (std::size_t k = 0; k < quantas; ++k) {
    p.push_back(f[k].p);
    leis.push_back(em_si(f[k].a_mm, f[k].n));
  }
  return TaxaQueima::faixas(std::move(p), std::move(leis));
}

// Sources:
// [N]  Richard Nakka's Experimental Rocketry pages: techs2.html (KNSB's
//      thermochemistry: T0, molar mass, k, c*), sucrose.html (KNSU), sorb.html
//      and dex.html (the KNSB and KNDX burn rates).
// [MW] machwave's propellant files (ProPEP 3 thermochemistry; burn rates
//      citing Nakka and Gudnason's paper s072205).
// [OM] openMotor's presets, for KNDX's density only.
// k is the mixture's (products and condensed phase, ProPEP's Cp/Cv), the
// value for the mass flow and c*; k_bocal is the two-phase k for the
// expansion. The molar mass is the system's mass over its moles of gas; the
// condensed fraction is the mass of condensed products over the system's. T0
// is the flame temperature near 6.9 MPa, which Et multiplies.
// Uncertain: the KNSB and KNDX bands and their k_bocal were read from [MW]'s
// copies, not from Nakka's own tables; KNER rests on [MW] alone.

// KNSB bands (upper pressure, a mm/s/MPa^n, n): [MW] citing [N] sorb.
// Below the first band and above the last the end band's law goes on.
constexpr FaixaPublicada faixas_knsb[] = {
    {0.807e6, 10.708, 0.625}, {1.503e6, 8.763, -0.314}, {3.792e6, 7.852, -0.013},
    {7.033e6, 3.907, 0.535},  {10.67e6, 9.653, 0.064},
};

// KNDX bands: [MW] citing [N] dex.
constexpr FaixaPublicada faixas_kndx[] = {
    {0.779e6, 8.875, 0.619}, {2.572e6, 7.553, -0.009}, {5.930e6, 3.841, 0.688},
    {8.502e6, 17.20, -0.148}, {11.20e6, 4.775, 0.442},
};

std::vector<Predefinido> monta() {
  std::vector<Predefinido> v;
  // KNO3/sorbitol 65/35: T0, molar mass, k [N] techs2; k_bocal [MW]; the
  // condensed fraction derived (K2CO3 over the system's mass); density typical
  // as cast (1842 ideal, from the components).
  v.push_back({.nome = "KNSB",
               .composicao = "KNO3/sorbitol 65/35",
               .densidade = 1750.0,
               .k = 1.1361,
               .k_bocal = 1.042,
               .massa_molar = 39.86,
               .temperatura = 1600.0,
               .fracao_condensada = 0.437,
               .lei = faixas(faixas_knsb, std::size(faixas_knsb))});
  // KNO3/dextrose 65/35: [MW] (ProPEP 3, T0 1712 there); density [OM] (about
  // 1879 ideal).
  v.push_back({.nome = "KNDX",
               .composicao = "KNO3/dextrose 65/35",
               .densidade = 1785.0,
               .k = 1.1308,
               .k_bocal = 1.043,
               .massa_molar = 42.39,
               .temperatura = 1710.0,
               .fracao_condensada = 0.424,
               .lei = faixas(faixas_kndx, std::size(faixas_kndx))});
  // KNO3/sucrose 65/35: [N] sucrose; a = 8.26 mm/s/MPa^0.319, n = 0.319 at
  // every pressure; density as cast (1890 ideal).
  v.push_back({.nome = "KNSU",
               .composicao = "KNO3/sacarose 65/35",
               .densidade = 1800.0,
               .k = 1.133,
               .k_bocal = 1.044,
               .massa_molar = 41.98,
               .temperatura = 1720.0,
               .fracao_condensada = 0.424,
               .lei = TaxaQueima::fixa(em_si(8.26, 0.319))});
  // KNO3/erythritol 65/35: [MW] alone (ProPEP 3; the rate from Gudnason), a =
  // 2.903 mm/s/MPa^0.395, n = 0.395, no range given; density 1820 ideal.
  v.push_back({.nome = "KNER",
               .composicao = "KNO3/eritritol 65/35",
               .densidade = 1730.0,
               .k = 1.139,
               .k_bocal = 1.0426,
               .massa_molar = 38.57,
               .temperatura = 1608.0,
               .fracao_condensada = 0.435,
               .lei = TaxaQueima::fixa(em_si(2.903, 0.395))});
  return v;
}

char maiuscula(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

const std::vector<Predefinido>& predefinidos() {
  static const std::vector<Predefinido> v = monta();
  return v;
}

const Predefinido* predefinido(std::string_view nome) {
  for (const Predefinido& p : predefinidos()) {
    const std::string_view n = p.nome;
    if (n.size() != nome.size()) continue;
    bool igual = true;
    for (std::size_t i = 0; i < n.size(); ++i) igual = igual && maiuscula(nome[i]) == n[i];
    if (igual) return &p;
  }
  return nullptr;
}

std::string nomes_predefinidos() {
  std::vector<std::string> nomes;
  for (const Predefinido& p : predefinidos()) nomes.emplace_back(p.nome);
  return lista_e(nomes);
}

}  // namespace tavrum
