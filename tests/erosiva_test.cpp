// Erosive burning of each segment (two-phase model, [erosao]): its
// invariants on a stack of equal segments, and that alfa = 0 changes no byte
// of a run's files.

#include "engine/queima_erosiva.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "engine/desfecho.h"
#include "engine/marcha.h"
#include "execucao.h"
#include "simulacao_teste.h"

using namespace tavrum;
namespace fs = std::filesystem;

namespace {

// A stack of `n` equal BATES segments with a narrow core, the two-phase
// model, the given alfa.
Simulacao pilha(int n, double alfa) {
  Simulacao s = sim(tubo_referencia());
  s.motor.escoamento = Escoamento::bifasico;
  s.motor.grao.codigo = grao_pilha;
  s.motor.grao.segmentos.assign(
      n, segmento_do_caso(s.motor.grao.De, s.motor.grao.Di, s.motor.grao.L / n, 0));
  s.motor.propelente.erosao.alfa = alfa;
  return s;
}

struct Corrida {
  Desfecho d;
  double razao_minima = std::numeric_limits<double>::infinity();  // least r_i / r0 of any step
};

Corrida corre(const Simulacao& s) {
  Marcha m = inicia_marcha(s, monta_grao(s.motor.grao, s.numerica.dt).g);
  Corrida c;
  for (Avanco a = avanca(m); a.tipo != Avanco::Tipo::fim; a = avanca(m)) {
    if (a.tipo != Avanco::Tipo::linha || a.etapa != Etapa::queima) continue;
    for (double r : m.e.erosiva.r)
      if (a.linha.r > 0.0) c.razao_minima = std::min(c.razao_minima, r / a.linha.r);
  }
  c.d = desfecho(m);
  return c;
}

}  // namespace

// On a stack of equal segments the gas of every segment forward passes the
// aft one's port: it burns fastest and burns out first, in order from aft to
// fore; the peak pressure rises with alfa; no segment ever burns slower than
// the law's rate.
TEST(Erosiva, PilhaDeSegmentosIguais) {
  const Corrida sem = corre(pilha(4, 0.0));
  EXPECT_FALSE(sem.d.erosiva);
  double p_anterior = sem.d.totais.p_max;
  for (double alfa : {2e-5, 5e-5, 1e-4}) {
    SCOPED_TRACE(alfa);
    const Corrida c = corre(pilha(4, alfa));
    ASSERT_TRUE(c.d.erosiva);
    ASSERT_EQ(c.d.t_acabou.size(), 4u);
    EXPECT_EQ(c.d.erosiva_sem_convergir, 0);
    for (std::size_t k = 0; k + 1 < 4; ++k) {
      EXPECT_FALSE(std::isnan(c.d.t_acabou[k + 1]));
      EXPECT_LE(c.d.t_acabou[k + 1], c.d.t_acabou[k]);
      EXPECT_GT(c.d.razao_erosiva_max[k + 1], c.d.razao_erosiva_max[k]);
    }
    EXPECT_LT(c.d.t_acabou[3], c.d.t_acabou[0]);
    EXPECT_GT(c.d.razao_erosiva_max[3], 1.0);
    EXPECT_GE(c.razao_minima, 1.0);
    EXPECT_GT(c.d.totais.p_max, p_anterior);
    p_anterior = c.d.totais.p_max;
  }
}

// A segment's rate is r0 plus a term that is never negative: with no flow
// from forward, a port without area, a huge beta; it is the fixed point of
// its own mass flux where the iteration settles, and a runaway alfa is said
// not to settle.
TEST(Erosiva, TaxaNuncaAbaixoDeR0) {
  const struct {
    const char* nome;
    Erosao er;
    double mdot_antes, A, Ap, Pp;
    bool converge;
  } casos[] = {
      {"first segment", {.alfa = 5e-5, .beta = 53.0}, 0.0, 0.01, 3e-4, 0.06, true},
      {"flow from forward", {.alfa = 5e-5, .beta = 53.0}, 2.0, 0.01, 3e-4, 0.06, true},
      {"port without area", {.alfa = 5e-5, .beta = 53.0}, 2.0, 0.01, 0.0, 0.0, true},
      {"huge beta", {.alfa = 5e-5, .beta = 1e6}, 2.0, 0.01, 3e-4, 0.06, true},
      {"runaway alfa", {.alfa = 1e-3, .beta = 53.0}, 5.0, 0.01, 3e-4, 0.06, false},
  };
  const double r0 = 5e-3;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    bool convergiu = false;
    const double r = taxa_erosiva(c.er, 1800.0, r0, c.mdot_antes, c.A, c.Ap, c.Pp, convergiu);
    EXPECT_EQ(convergiu, c.converge);
    EXPECT_GE(r, r0);
    // The fixed point: r is the rate its own mass flux gives.
    if (c.Ap > 0.0 && c.converge) {
      const double G = (c.mdot_antes + 1800.0 * c.A * r) / c.Ap;
      const double Dh = 4.0 * c.Ap / c.Pp;
      const double f = r0 + c.er.alfa * std::pow(G, 0.8) * std::pow(Dh, -0.2) *
                                std::exp(-c.er.beta * 1800.0 * r / G);
      EXPECT_NEAR(r, f, 1e-9 * r);
    }
  }
}

// alfa = 0 in [erosao] leaves every file of a two-phase stack's run as it is
// without the table.
TEST(Erosiva, AlfaZeroNaoMudaNenhumByte) {
  const std::string modelo =
      "[modelo]\nescoamento = \"bifasico\"\n[grao]\nsegmentos = 3\n";
  std::vector<std::pair<std::string, std::string>> arquivos[2];
  int k = 0;
  for (const std::string extra : {"", "[erosao]\nalfa = 0.0\nbeta = 40\n"}) {
    DiretorioTrabalho dir;
    CasoTeste caso;
    caso.grao = "9";
    prepara_caso(dir, caso);
    dir.escreve("tavrum.toml", modelo + extra);
    const Execucao r = dir.executa();
    ASSERT_EQ(r.status, 0) << r.erro;
    for (const auto& e : fs::directory_iterator(dir.caminho() / "output"))
      arquivos[k].emplace_back(e.path().filename().string(), le_arquivo(e.path()));
    std::sort(arquivos[k].begin(), arquivos[k].end());
    arquivos[k].emplace_back("stderr", r.avisos);
    ++k;
  }
  ASSERT_FALSE(arquivos[0].empty());
  EXPECT_EQ(arquivos[0], arquivos[1]);
}
