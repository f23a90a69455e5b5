#include "estudos/amostra.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>

namespace tavrum {

namespace {

// z beyond this many standard deviations is drawn again: a sample never
// takes an input to 0 or below, since every sigma is under a third.
constexpr double z_maximo = 3.0;

double fator(const std::array<double, numero_entradas>& f, Entrada e) {
  return f[static_cast<std::size_t>(e)];
}

}  // namespace

const std::array<const char*, numero_entradas> nomes_entradas = {
    "a", "n", "rho_p", "Dg", "De", "Di", "L", "Et", "Cd", "eficiencia_bocal"};

std::array<double, numero_entradas> sigmas(const Dispersao& d) {
  return {d.a, d.n, d.rho_p, d.Dg, d.De, d.Di, d.L, d.Et, d.Cd, d.eficiencia_bocal};
}

std::array<double, numero_entradas> fatores(const Dispersao& d, int64_t j) {
  std::seed_seq semente{static_cast<uint64_t>(d.semente), static_cast<uint64_t>(j)};
  std::mt19937_64 gerador(semente);
  std::normal_distribution<double> normal;
  const std::array<double, numero_entradas> s = sigmas(d);
  std::array<double, numero_entradas> f{};
  for (std::size_t k = 0; k < numero_entradas; ++k) {
    double z = normal(gerador);
    while (std::fabs(z) > z_maximo) z = normal(gerador);
    f[k] = 1.0 + s[k] * z;
  }
  return f;
}

Caso caso_da_amostra(const Caso& caso, const std::array<double, numero_entradas>& f) {
  Caso c = caso;
  c.a = caso.a * fator(f, Entrada::a);
  c.n = caso.n * fator(f, Entrada::n);
  c.rho_p = caso.rho_p * fator(f, Entrada::rho_p);
  c.Dg = caso.Dg * fator(f, Entrada::Dg);
  c.De = caso.De * fator(f, Entrada::De);
  c.Di = caso.Di * fator(f, Entrada::Di);
  c.L = caso.L * fator(f, Entrada::L);
  c.Et = caso.Et * fator(f, Entrada::Et);
  c.Cd = caso.Cd * fator(f, Entrada::Cd);
  c.modelo.eficiencia_bocal =
      std::min(caso.modelo.eficiencia_bocal * fator(f, Entrada::eficiencia_bocal), 1.0);
  // A law of the settings spreads as the case's and the table's do.
  const double fa = fator(f, Entrada::a), fn = fator(f, Entrada::n);
  if (c.modelo.lei && (fa != 1.0 || fn != 1.0)) c.modelo.lei = c.modelo.lei->escalada(fa, fn);
  for (Segmento& s : c.modelo.segmentos) {
    s.De = s.De * fator(f, Entrada::De);
    s.Di = s.Di * fator(f, Entrada::Di);
    s.L = s.L * fator(f, Entrada::L);
  }
  return c;
}

void tabela_da_amostra(TabelaQueima& tabela, const std::array<double, numero_entradas>& f) {
  const double fa = fator(f, Entrada::a), fn = fator(f, Entrada::n);
  if (fa == 1.0 && fn == 1.0) return;
  for (double& a : tabela.a_tab) a = a * fa;
  for (double& n : tabela.n_tab) n = n * fn;
}

std::array<double, numero_entradas> entradas(const Caso& c) {
  return {c.a, c.n, c.rho_p, c.Dg, c.De, c.Di, c.L, c.Et, c.Cd, c.modelo.eficiencia_bocal};
}

ResultadoAmostra corre_amostra(const Caso& caso, const TabelaQueima* tabela, const Dispersao& d,
                               int64_t j, std::optional<double> pressao_maxima) {
  const std::array<double, numero_entradas> f = fatores(d, j);
  const Caso c = caso_da_amostra(caso, f);
  // Each sample its own table only when its law moves.
  std::optional<TabelaQueima> propria;
  const bool move_lei = fator(f, Entrada::a) != 1.0 || fator(f, Entrada::n) != 1.0;
  if (tabela && move_lei) {
    propria = *tabela;
    tabela_da_amostra(*propria, f);
  }
  return {.j = j,
          .fatores = f,
          .entradas = entradas(c),
          .figuras = corrida_silenciosa(c, propria ? &*propria : tabela, pressao_maxima)};
}

}  // namespace tavrum
