// The two-phase model: its balance, its bracketing solver, and what it
// changes in a whole run against the case file's model; the nozzle's exit and
// efficiency, in both models.

#include "engine/solver_bifasico.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/bocal.h"
#include "engine/desfecho.h"
#include "engine/marcha.h"
#include "execucao.h"
#include "models/grao.h"
#include "models/propelente.h"
#include "simulacao_teste.h"

using namespace tavrum;

namespace {

struct Figuras {
  double It, p_max, Fd_max, t_fim;
  int32_t linhas, esgotados, separadas;
};

GeometriaGrao grao(const Simulacao& s) { return monta_grao(s.motor.grao, s.numerica.dt).g; }

Figuras corre(const Simulacao& s) {
  Marcha m = inicia_marcha(s, grao(s));
  Figuras f{};
  for (Avanco a = avanca(m); a.tipo != Avanco::Tipo::fim; a = avanca(m))
    if (a.tipo == Avanco::Tipo::linha) ++f.linhas;
  f.It = m.totais.It;
  f.p_max = m.totais.p_max;
  f.Fd_max = m.totais.Fd_max;
  f.t_fim = m.totais.t_fim;
  f.esgotados = m.totais.esgotados_queima + m.totais.esgotados_desp;
  f.separadas = m.totais.linhas_separadas;
  return f;
}

Simulacao tubo() { return sim(tubo_referencia()); }

// The march of s run to its end.
Marcha inicia_e_corre(const Simulacao& s) {
  Marcha m = inicia_marcha(s, grao(s));
  for (Avanco a = avanca(m); a.tipo != Avanco::Tipo::fim; a = avanca(m)) {
  }
  return m;
}

Simulacao bifasico(Simulacao s) {
  s.motor.escoamento = Escoamento::bifasico;
  return s;
}

// A first step of the reference tube, from ambient pressure.
EntradaSolver primeiro_passo(const Simulacao& s) {
  GeometriaGrao g = grao(s);
  const double Vc_ant = g.Vc;
  const Propelente& prop = s.motor.propelente;
  const double dx = prop.a * std::pow(s.ambiente.pa, prop.n) * s.numerica.dt;
  (void)avanca_grao(g, dx, 1);
  return {.p_ant = s.ambiente.pa,
          .Vc_ant = Vc_ant,
          .Vc = g.Vc,
          .Ab = g.Ab,
          .a = prop.a,
          .n = prop.n,
          .At = s.motor.bocal.At,
          .queima = true};
}

}  // namespace

// The balance keeps the condensed products and has no filling term: at the
// same pressure it differs from the case file's by exactly those two terms.
TEST(Bifasico, ResiduoSemFracaoCondensadaNemEnchimento) {
  const Simulacao gas = tubo();
  const Simulacao bi = bifasico(gas);
  const EntradaSolver e = primeiro_passo(gas);
  const double p = 3e6;
  const Gas g = avalia_gas(p, gas);
  const double r = e.a * std::pow(p, e.n);
  const double gerado = gas.motor.propelente.rho_p * e.Ab * r;
  const double enchimento = e.Ab * r * p / g.q.R / g.q.T;
  const double diferenca = residuo(e, bi, p, g.M, g.q) - residuo(e, gas, p, g.M, g.q);
  EXPECT_NEAR(diferenca, gas.numerica.dt * (g.q.fc * gerado + enchimento),
              1e-12 * gas.numerica.dt * gerado);
}

// Each step's pressure is a root of its balance to the bracket's width, and
// the bracket's width is what dp says.
TEST(Bifasico, SolverAchaARaizNoColchete) {
  const Simulacao caso = bifasico(tubo());
  EntradaSolver e = primeiro_passo(caso);
  for (double p_ant : {caso.ambiente.pa, 5e5, 2e6, 6e6}) {
    e.p_ant = p_ant;
    const Solucao s = resolve_pressao_bifasico(e, caso);
    ASSERT_GT(s.p, caso.ambiente.pa);
    EXPECT_LE(s.iteracoes, caso.numerica.itmax);
    EXPECT_LT(s.dp, std::fmax(caso.numerica.tol, 4.0 * std::numeric_limits<double>::epsilon() * s.p));
    const Gas abaixo = avalia_gas(s.p - s.dp, caso), acima = avalia_gas(s.p + s.dp, caso);
    EXPECT_GE(residuo(e, caso, s.p - s.dp, abaixo.M, abaixo.q), 0.0) << p_ant;
    EXPECT_LE(residuo(e, caso, s.p + s.dp, acima.M, acima.q), 0.0) << p_ant;
    EXPECT_EQ(s.gas.p, s.p);
  }
}

// No bracket (a chamber that cannot gain gas) and too few trials both leave
// ambient pressure or the last point, with itmax + 1 trials.
TEST(Bifasico, SemColcheteOuSemTentativas) {
  Simulacao caso = bifasico(tubo());
  EntradaSolver e = primeiro_passo(caso);
  e.Ab = 0.0;  // nothing burns and the chamber is at ambient pressure
  Solucao s = resolve_pressao_bifasico(e, caso);
  EXPECT_EQ(s.p, caso.ambiente.pa);
  EXPECT_EQ(s.iteracoes, caso.numerica.itmax + 1);

  e = primeiro_passo(caso);
  caso.numerica.itmax = 2;
  caso.numerica.tol = 1e-9;
  s = resolve_pressao_bifasico(e, caso);
  EXPECT_GT(s.p, caso.ambiente.pa);
  EXPECT_EQ(s.iteracoes, 3);
  caso.numerica.itmax = 0;
  s = resolve_pressao_bifasico(e, caso);
  EXPECT_EQ(s.p, caso.ambiente.pa);
  EXPECT_EQ(s.iteracoes, 1);

  // An ambient pressure of 0 or below, with a propellant whose products and
  // burn rate are numbers there (its constants, n = 0): nothing to double
  // into a bracket, so ambient pressure, not a search that never ends.
  caso = bifasico(tubo());
  caso.motor.propelente.constantes = PropelenteUsuario{
      .k = 1.04, .massa_molar = 42.0, .temperatura = 1600.0, .fracao_condensada = 0.4};
  caso.motor.propelente.n = 0.0;
  caso.motor.propelente.a = 0.01;
  for (const double pa : {0.0, -101325.0}) {
    caso.ambiente.pa = pa;
    e = primeiro_passo(caso);
    s = resolve_pressao_bifasico(e, caso);
    EXPECT_EQ(s.p, pa);
    EXPECT_EQ(s.iteracoes, caso.numerica.itmax + 1);
  }
}

// A whole run: the two-phase chamber holds about twice the pressure of the
// case file's, and the impulse per kilogram of propellant of a real motor;
// the solver never runs out.
TEST(Bifasico, CorridaInteira) {
  const Simulacao gas = tubo();
  const Figuras fg = corre(gas), fb = corre(bifasico(gas));
  EXPECT_EQ(fb.esgotados, 0);
  EXPECT_GT(fb.p_max / fg.p_max, 1.6);
  EXPECT_LT(fb.p_max / fg.p_max, 2.6);
  const double m_prop = massa_propelente(grao(gas), gas.motor.propelente.rho_p);
  const double Is_gas = fg.It / m_prop / 9.80665, Is_bi = fb.It / m_prop / 9.80665;
  EXPECT_LT(Is_gas, 95.0);
  EXPECT_GT(Is_bi, 115.0);
  EXPECT_LT(Is_bi, 160.0);
}

// The propellant by its constants: the fits' own values at one pressure give
// the same step as the fits there, and R comes from the molar mass.
TEST(Bifasico, PropelenteDoUsuario) {
  const Propriedades q = propriedades_constantes(
      {.k = 1.04, .massa_molar = 42.0, .temperatura = 1600.0, .fracao_condensada = 0.4}, 0.95);
  EXPECT_DOUBLE_EQ(q.R, 8314.46 / 42.0);
  EXPECT_DOUBLE_EQ(q.T, 1600.0 * 0.95);
  Simulacao caso = tubo();
  caso.motor.propelente.constantes = PropelenteUsuario{
      .k = 1.04, .massa_molar = 42.0, .temperatura = 1600.0, .fracao_condensada = 0.4};
  const Gas g1 = avalia_gas(1e6, caso), g2 = avalia_gas(4e6, caso);
  EXPECT_EQ(g1.q.k, g2.q.k);
  EXPECT_EQ(g1.q.R, g2.q.R);
  const Figuras f = corre(bifasico(caso));
  EXPECT_EQ(f.esgotados, 0);
  EXPECT_GT(f.It, 0.0);
}

// The nozzle: the exit's Mach number gives back its area ratio; a matched
// exit adds thrust, an over-expanded one loses some, one that separates keeps
// the expansion to ambient; the efficiency scales every thrust; an exit no
// larger than the throat changes nothing.
TEST(Bocal, SaidaEEficiencia) {
  for (double razao : {1.5, 4.0, 8.0, 25.0}) {
    const double k = 1.2, M = mach_supersonico(razao, k);
    const double g = 1.0 + (k - 1.0) / 2.0 * M * M;
    EXPECT_NEAR(std::pow(2.0 / (k + 1.0) * g, (k + 1.0) / (2.0 * (k - 1.0))) / M, razao,
                1e-12 * razao);
    EXPECT_GT(M, 1.0);
  }

  Simulacao caso = tubo();
  Bocal& bocal = caso.motor.bocal;
  EXPECT_EQ(bocal.At, 0.7853981633974483 * bocal.Dg * bocal.Dg);
  const Gas gas = avalia_gas(4e6, caso);
  double fmt = 0.0;
  const Desempenho ideal = desempenho(gas, caso, fmt);

  bocal.eficiencia = 0.85;
  EXPECT_DOUBLE_EQ(desempenho(gas, caso, fmt).Fd, 0.85 * ideal.Fd);
  bocal.eficiencia = 1.0;

  bocal.diametro_saida = bocal.Dg;  // no larger than the throat: ignored
  EXPECT_EQ(desempenho(gas, caso, fmt).Fd, ideal.Fd);

  // The exit that expands exactly to ambient: its pressure term vanishes and
  // the thrust is the ideal one.
  const double M = gas.M, k = gas.q.k;
  const double g = 1.0 + (k - 1.0) / 2.0 * M * M;
  const double razao = std::pow(2.0 / (k + 1.0) * g, (k + 1.0) / (2.0 * (k - 1.0))) / M;
  bocal.diametro_saida = bocal.Dg * std::sqrt(razao);
  EXPECT_NEAR(desempenho(gas, caso, fmt).Fd, ideal.Fd, 1e-9 * ideal.Fd);
  // Under- and over-expanded exits both give less than the matched one.
  for (double fator : {0.7, 1.3}) {
    bocal.diametro_saida = bocal.Dg * std::sqrt(razao) * fator;
    const Desempenho d = desempenho(gas, caso, fmt);
    EXPECT_LT(d.Fd, ideal.Fd) << fator;
    EXPECT_FALSE(d.separou);
  }
  // Far over-expanded: the flow separates and the thrust is the ideal one.
  bocal.diametro_saida = bocal.Dg * 20.0;
  const Desempenho separado = desempenho(gas, caso, fmt);
  EXPECT_TRUE(separado.separou);
  EXPECT_EQ(separado.Fd, ideal.Fd);
}

// Without the settings, nothing of the nozzle's new terms touches a row: the
// efficiency of 1 and no exit give the case file's numbers bit for bit.
TEST(Bocal, PadraoNaoMudaBits) {
  const Simulacao caso = tubo();
  const double At = caso.motor.bocal.At;
  EXPECT_EQ(At, 0.7853981633974483 * caso.motor.bocal.Dg * caso.motor.bocal.Dg);
  for (double p : {1.2e5, 1e6, 7e6}) {
    const Gas gas = avalia_gas(p, caso);
    double f1 = 0.0, f2 = 0.0;
    const Desempenho a = desempenho(gas, caso.motor.bocal.Cd, At, f1), b = desempenho(gas, caso, f2);
    EXPECT_EQ(a.Fd, b.Fd);
    EXPECT_EQ(a.Ve, b.Ve);
    EXPECT_EQ(a.Cf, b.Cf);
  }
}

// In the two-phase model the whole propellant leaves, and the steps' flows
// meet its mass to a hundredth of a percent at a sound step: that is no
// sign of a coarse step, and only an excess of more than 2 % warns. (Warned
// on every sound two-phase run, it told the user to cut dt tenfold for
// nothing.)
TEST(Bifasico, MassaEjetadaAvisaSoComPassoGrosso) {
  struct {
    const char* dt;
    const char* aviso;  // the warning of the mass ejected, none when empty
  } casos[] = {
      {"5.0e-4", ""},  // 0.017 % above the propellant's mass
      {"2.0e-2", ""},  // 1.4 %
      {"5.0e-2",
       "aviso: a massa de gas ejetada, 0.248 kg, passa em 4 % a de propelente embarcado, 0.238 kg: "
       "o passo de tempo dt = 0.05 s e grande demais; use dt = 0.0005 s ou menor\n"},  // 4.2 %
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.dt);
    DiretorioTrabalho dir;
    CasoTeste caso;
    caso.dt = c.dt;
    prepara_caso(dir, caso);
    dir.escreve("tavrum.toml", "[modelo]\nescoamento = \"bifasico\"\n");
    const Execucao r = dir.executa();
    ASSERT_EQ(r.status, 0) << r.erro;
    const std::size_t i = r.avisos.find("aviso: a massa");
    const std::string aviso =
        i == std::string::npos ? "" : r.avisos.substr(i, r.avisos.find('\n', i) + 1 - i);
    EXPECT_EQ(aviso, c.aviso);
  }
}

// A conical divergence multiplies the momentum term alone by (1 + cos)/2:
// with an exit that adds a pressure term, and with the ideal expansion.
TEST(Bocal, MeioAnguloSoNoTermoDeQuantidadeDeMovimento) {
  Simulacao caso = tubo();
  Bocal& b = caso.motor.bocal;
  const Gas gas = avalia_gas(4e6, caso);
  const double lambda = (1.0 + std::cos(15.0 * 3.141592653589793 / 180.0)) / 2.0;
  for (double saida : {0.0, 2.5 * b.Dg}) {
    SCOPED_TRACE(saida);
    b.diametro_saida = saida;
    b.meio_angulo = 0.0;
    double fmt = 0.0;
    const Desempenho reto = desempenho(gas, caso, fmt);
    b.meio_angulo = 15.0;
    const Desempenho conico = desempenho(gas, caso, fmt);
    const double quantidade = fmt * reto.Ve;
    EXPECT_EQ(conico.Ve, reto.Ve);
    EXPECT_NEAR(reto.Fd - conico.Fd, (1.0 - lambda) * quantidade, 1e-9 * reto.Fd);
    EXPECT_NEAR(conico.Is, conico.Fd / (fmt * 9.80665), 1e-12 * conico.Is);
  }
}

// The nozzle's own k changes the expansion (Ve, and pe through the exit's
// Mach number) and not the flow; a k_bocal equal to k changes no bit.
TEST(Bocal, KBocalSoNaExpansao) {
  Simulacao caso = bifasico(tubo());
  Propelente& prop = caso.motor.propelente;
  prop.constantes =
      PropelenteUsuario{.k = 1.1361, .massa_molar = 39.86, .temperatura = 1600, .fracao_condensada = 0.437};
  const double p = 4e6;
  const Gas gas = avalia_gas(p, caso);
  double f0 = 0.0, f1 = 0.0, f2 = 0.0;
  const Desempenho sem = desempenho(gas, caso, f0);
  prop.k_bocal = 1.1361;
  const Desempenho igual = desempenho(gas, caso, f1);
  EXPECT_EQ(igual.Fd, sem.Fd);
  EXPECT_EQ(igual.Ve, sem.Ve);
  prop.k_bocal = 1.042;
  const Desempenho proprio = desempenho(gas, caso, f2);
  EXPECT_EQ(f2, f0);  // the flow keeps the mixture's k
  // The expansion to ambient with k_bocal.
  const double kb = 1.042;
  const double M = mach(p, caso.ambiente.pa, kb);
  const double g = 1.0 + (kb - 1.0) / 2.0 * (M * M);
  EXPECT_DOUBLE_EQ(proprio.Ve, M * std::sqrt(gas.q.T * gas.q.R * kb / g));
  EXPECT_GT(proprio.Ve, sem.Ve);  // a lower k expands to a faster jet
}

// After each step the throat grows by its erosion times p dt: at the end of
// the run it has grown by the sum over every row, burn and tail-off, and a
// wider throat lowers the pressure. Without erosion it stays the nozzle's.
TEST(Bocal, GargantaCresceComAIntegralDaPressao) {
  for (Escoamento modelo : {Escoamento::gas, Escoamento::bifasico}) {
    SCOPED_TRACE(static_cast<int>(modelo));
    Simulacao caso = tubo();
    caso.motor.escoamento = modelo;
    const Figuras sem = corre(caso);
    EXPECT_EQ(desfecho(inicia_e_corre(caso)).Dg_final, caso.motor.bocal.Dg);
    const double erosao = 2e-11;
    caso.motor.bocal.erosao = erosao;
    const double Dg0 = caso.motor.bocal.Dg, dt = caso.numerica.dt;
    Marcha m = inicia_marcha(caso, grao(caso));
    double Dg = Dg0, soma = 0.0;
    double Kn_ultimo = 0.0, Ab_ultimo = 0.0, At_antes = 0.0;
    for (Avanco a = avanca(m); a.tipo != Avanco::Tipo::fim; a = avanca(m)) {
      if (a.tipo != Avanco::Tipo::linha) continue;
      if (a.etapa == Etapa::queima) {
        Kn_ultimo = a.linha.Kn;
        Ab_ultimo = m.g.Ab;
        At_antes = 0.7853981633974483 * Dg * Dg;
      }
      Dg = Dg + erosao * a.linha.p * dt;
      soma += a.linha.p * dt;
    }
    const double Dg_final = desfecho(m).Dg_final;
    EXPECT_EQ(Dg_final, Dg);
    EXPECT_NEAR(Dg_final - Dg0, erosao * soma, 1e-12 * Dg0);
    EXPECT_GT(Dg_final, Dg0);
    // The last burning row's Kn is taken on the throat as it stood then.
    EXPECT_EQ(Kn_ultimo, Ab_ultimo / At_antes);
    EXPECT_LT(m.totais.p_max, sem.p_max);
  }
}
