/*
 * Scales a copy of the case by one set of factors drawn per sample, then runs that copy silently.
 * corre_amostra draws the factors with fatores, applies them with simulacao_da_amostra and records
 * the inputs actually used with entradas. The random stream is made again from the seed and j on
 * each call, so sample j is the same draw on every call.
 */
#include "estudos/amostra.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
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

std::array<double, numero_entradas> fatores(const Dispersao& d, int64_t j) {
  // Seeding from both the study's seed and j lets any thread, in any order, get the same draws for
  // sample j.
  std::seed_seq semente{static_cast<uint64_t>(d.semente), static_cast<uint64_t>(j)};
  std::mt19937_64 gerador(semente);
  std::normal_distribution<double> normal;
  const std::array<double, numero_entradas> s = sigmas(d);
  std::array<double, numero_entradas> f{};
  for (std::size_t k = 0; k < numero_entradas; ++k) {
    // Every input takes a draw, even one whose sigma is 0, so each input's factor depends only on
    // its place in the sample's stream.
    double z = normal(gerador);
    while (std::fabs(z) > z_maximo) z = normal(gerador);
    // For example, sigma 0.05 and z = -1.2 give a factor of 0.94.
    f[k] = 1.0 + s[k] * z;
  }
  return f;
}

Simulacao simulacao_da_amostra(const Simulacao& s, const std::array<double, numero_entradas>& f) {
  // Each value is read from the unscaled case m, so each input is scaled once from its own value.
  Simulacao c = s;
  const Motor& m = s.motor;
  Propelente& p = c.motor.propelente;
  DescricaoGrao& g = c.motor.grao;
  Bocal& b = c.motor.bocal;
  p.a = m.propelente.a * fator(f, Entrada::a);
  p.n = m.propelente.n * fator(f, Entrada::n);
  p.rho_p = m.propelente.rho_p * fator(f, Entrada::rho_p);
  poe_garganta(b, m.bocal.Dg * fator(f, Entrada::Dg));
  g.De = m.grao.De * fator(f, Entrada::De);
  g.Di = m.grao.Di * fator(f, Entrada::Di);
  g.L = m.grao.L * fator(f, Entrada::L);
  p.Et = m.propelente.Et * fator(f, Entrada::Et);
  b.Cd = m.bocal.Cd * fator(f, Entrada::Cd);
  // For example, an efficiency of 0.98 with a factor of 1.05 gives 1.029, which is kept at 1.
  b.eficiencia = std::min(m.bocal.eficiencia * fator(f, Entrada::eficiencia_bocal), 1.0);
  for (DescricaoSegmento& seg : g.segmentos) {
    seg.De = seg.De * fator(f, Entrada::De);
    seg.Di = seg.Di * fator(f, Entrada::Di);
    seg.L = seg.L * fator(f, Entrada::L);
  }
  // A law of the propellant's own spreads as the case's and the table's do.
  const double fa = fator(f, Entrada::a), fn = fator(f, Entrada::n);
  if (p.lei && (fa != 1.0 || fn != 1.0)) p.lei = p.lei->escalada(fa, fn);
  // Each sample its own table only when its law moves.
  if (p.tabela && (fator(f, Entrada::a) != 1.0 || fator(f, Entrada::n) != 1.0)) {
    // The table is copied before it is scaled, so the case's shared table and other samples'
    // tables stay as they were.
    auto propria = std::make_shared<TabelaQueima>(*p.tabela);
    tabela_da_amostra(*propria, f);
    p.tabela = std::move(propria);
  }
  return c;
}

void tabela_da_amostra(TabelaQueima& tabela, const std::array<double, numero_entradas>& f) {
  const double fa = fator(f, Entrada::a), fn = fator(f, Entrada::n);
  // Factors of exactly 1 leave the table unchanged.
  if (fa == 1.0 && fn == 1.0) return;
  for (double& a : tabela.a_tab) a = a * fa;
  for (double& n : tabela.n_tab) n = n * fn;
}

std::array<double, numero_entradas> entradas(const Simulacao& s) {
  const Motor& m = s.motor;
  return {m.propelente.a, m.propelente.n, m.propelente.rho_p, m.bocal.Dg,   m.grao.De,
          m.grao.Di,      m.grao.L,       m.propelente.Et,    m.bocal.Cd,   m.bocal.eficiencia};
}

ResultadoAmostra corre_amostra(const Simulacao& s, const Dispersao& d, int64_t j,
                               std::optional<double> pressao_maxima) {
  const std::array<double, numero_entradas> f = fatores(d, j);
  // entradas reads the scaled copy c, not s, so it records what the run took.
  const Simulacao c = simulacao_da_amostra(s, f);
  return {.j = j,
          .fatores = f,
          .entradas = entradas(c),
          .figuras = corrida_silenciosa(c, pressao_maxima)};
}

}  // namespace tavrum
