// A stack of BATES segments run whole, burn and tail-off, through the march:
// what a stack must share with the grains it can be compared with, and what
// the summary and the thrust-curve file say of it.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/avisos.h"
#include "engine/desfecho.h"
#include "engine/marcha.h"
#include "execucao.h"
#include "simulacao_teste.h"
#include "leitor_eng.h"
#include "models/grao.h"
#include "reports/eng.h"
#include "reports/resultados.h"

using namespace tavrum;
namespace fs = std::filesystem;

namespace {

// Every row of a run and its totals.
struct Historia {
  std::vector<RegistroPasso> linhas;
  TotaisCorrida totais;
  Desfecho desfecho;
};

Historia corre(const Caso& caso) {
  const Simulacao s = sim(caso);
  Marcha m = inicia_marcha(s, grao_de(caso));
  Historia h;
  for (Avanco a = avanca(m); a.tipo != Avanco::Tipo::fim; a = avanca(m))
    if (a.tipo == Avanco::Tipo::linha) h.linhas.push_back(a.linha);
  h.totais = m.totais;
  h.desfecho = desfecho(m);
  return h;
}

// The reference tube (50 x 20 x 80 mm, KNSu, 10 mm throat) as a stack of
// n such segments.
Caso pilha_do_tubo(int n, int32_t faces_inibidas = 0) {
  Caso caso = tubo_referencia();
  caso.grao = 9;
  caso.modelo.segmentos.assign(
      static_cast<std::size_t>(n),
      {.De = caso.De, .Di = caso.Di, .L = caso.L, .faces_inibidas = faces_inibidas});
  return caso;
}

double relativa(double a, double b) { return std::fabs(a - b) / std::fabs(b); }

// One segment with both ends free burns the type-6 tube's surfaces; only the
// free volume differs (the tube counts its ends as freed inside the core
// radius only), so the impulse and the peak pressure stay close.
TEST(Bates, UmSegmentoPertoDoTubo) {
  const Historia bates = corre(pilha_do_tubo(1));
  const Historia tubo = corre(tubo_referencia());
  const double dI = relativa(bates.totais.It, tubo.totais.It);
  const double dp = relativa(bates.totais.p_max, tubo.totais.p_max);
  std::printf(
      "  um segmento / tubo: impulso %.6f / %.6f N.s (%.3f %%), pressao maxima %.4f / "
      "%.4f bar (%.3f %%)\n",
      bates.totais.It, tubo.totais.It, dI * 100.0, bates.totais.p_max / 1e5,
      tubo.totais.p_max / 1e5, dp * 100.0);
  EXPECT_LT(dI, 0.02);
  EXPECT_LT(dp, 0.02);
  EXPECT_GT(bates.totais.linhas_desp, 0);  // it burnt out and tailed off
}

// N equal segments are N motors of one segment side by side, each with an
// Nth of the throat: the pressure at every step of one segment behind a
// throat N times smaller in area, and N times its thrust. That throat's
// diameter, Dg/sqrt(N), rounds; hence the tolerance.
TEST(Bates, SegmentosIguaisSaoUmSegmentoComGargantaMenor) {
  for (int n : {2, 4}) {
    SCOPED_TRACE(n);
    const Caso caso = pilha_do_tubo(n);
    Caso caso_um = pilha_do_tubo(1);
    caso_um.Dg = caso_um.Dg / std::sqrt(static_cast<double>(n));
    const Historia pilha = corre(caso);
    const Historia um = corre(caso_um);
    // The same burn; the tail-off ends at a thrust in newtons, which the
    // stack's N-fold thrust reaches a step or two later.
    ASSERT_GT(um.totais.linhas_queima, 100);
    ASSERT_EQ(pilha.totais.linhas_queima, um.totais.linhas_queima);
    ASSERT_GE(pilha.linhas.size(), um.linhas.size());
    double pior_p = 0.0, pior_F = 0.0;
    for (std::size_t k = 0; k < um.linhas.size(); ++k) {
      const RegistroPasso &a = pilha.linhas[k], &b = um.linhas[k];
      ASSERT_EQ(a.i, b.i);
      pior_p = std::fmax(pior_p, relativa(a.p, b.p));
      pior_F = std::fmax(pior_F, relativa(a.Fd, n * b.Fd));
    }
    std::printf(
        "  %d segmentos (%zu e %zu linhas): maior diferenca relativa da pressao %.3g, "
        "do empuxo %.3g\n",
        n, pilha.linhas.size(), um.linhas.size(), pior_p, pior_F);
    EXPECT_LT(pior_p, 1e-6);
    EXPECT_LT(pior_F, 1e-6);
  }
}

std::vector<std::string> registros(const std::string& texto) {
  std::vector<std::string> r;
  std::size_t inicio = 0;
  for (std::size_t fim; (fim = texto.find("\r\n", inicio)) != std::string::npos; inicio = fim + 2)
    r.push_back(texto.substr(inicio, fim - inicio));
  return r;
}

// The summary of a stack of three different segments: the case file's
// values echoed as read, the masses of the whole stack, and the segments
// after the last record; the thrust-curve header takes the widest segment
// and the stack's length.
TEST(Bates, ResumoECurvaDeEmpuxoDaPilha) {
  Caso caso = tubo_referencia();
  caso.grao = 9;
  caso.titulo.replace(0, 5, "pilha");
  caso.modelo.segmentos = {
      {.De = 0.05, .Di = 0.02, .L = 0.08, .faces_inibidas = 0},
      {.De = 0.06, .Di = 0.025, .L = 0.04, .faces_inibidas = 1},
      {.De = 0.05, .Di = 0.03, .L = 0.1, .faces_inibidas = 2},
  };
  const Historia h = corre(caso);
  CurvaEmpuxo curva = inicia_curva(caso.dt);
  for (const RegistroPasso& s : h.linhas) acrescenta(curva, s.t, s.Fd);

  DiretorioTrabalho dir;
  {
    NaPasta aqui(dir.caminho());
    const Simulacao s = sim(caso);
    grava_resultados(s, h.desfecho);
    grava_eng(s.motor, h.desfecho, curva, {});
  }
  const std::vector<std::string> r = registros(dir.le("output/pilha_resultados.txt"));
  ASSERT_EQ(r.size(), 51u + 10u);
  // The echo keeps the case file's grain, not the stack's.
  EXPECT_EQ(r[5], " 5.000E-02 :: Di\xE2metro externo do gr\xE3o (m)");
  EXPECT_EQ(r[7], " 8.000E-02 :: Comprimento do gr\xE3o (m)");
  EXPECT_EQ(r[8].substr(0, 10), "         9");
  // 1800 kg/m3 x pi x (Re^2 - Ri^2) x L, summed: pi x 1800 x 1.1175e-4 m3.
  const double m_prop = 1800.0 * 3.141592653589793 * 1.1175e-4;
  const std::string massa = r[32].substr(4, 22);
  EXPECT_NEAR(std::stod(massa), m_prop, 1e-15 * m_prop) << r[32];
  EXPECT_EQ(r[32].substr(26), " = Massa total embarcada de propelente no motor ");
  EXPECT_EQ(r[50].rfind("     Velocidade de eje\xE7\xE3o efetiva m\xE9"
                        "dia (m/s)  = ",
                        0),
            0u);
  const std::vector<std::string> segmentos(r.begin() + 51, r.end());
  const std::vector<std::string> esperado = {
      "",
      "::: SEGMENTOS DO GR\xC3O (DA FRENTE PARA O BOCAL) :::",
      "",
      "  segmento    De (m)    Di (m)     L (m) faces inibidas",
      "         1 5.000E-02 2.000E-02 8.000E-02              0",
      "         2 6.000E-02 2.500E-02 4.000E-02              1",
      "         3 5.000E-02 3.000E-02 1.000E-01              2",
      "",
      "     2.200000000000000E-01 = Comprimento da pilha de segmentos (m)",
      "    " + r[32].substr(4, 22) + " = Massa de propelente da pilha (kg)",
  };
  EXPECT_EQ(segmentos, esperado);

  const LeituraEng eng = le_eng(dir.le("output/pilha.eng"));
  ASSERT_EQ(eng.erro, "");
  ASSERT_EQ(eng.cabecalho.size(), 7u);
  EXPECT_EQ(eng.cabecalho[1], "60");   // mm, the widest segment
  EXPECT_EQ(eng.cabecalho[2], "220");  // mm, the stack end to end
  EXPECT_NEAR(std::stod(eng.cabecalho[4]), m_prop, 5e-4);
}

// The dimension warnings look at each segment, and the throat at the aft
// segment's core, through which the whole stack's gas leaves; a run of equal
// segments is warned of once.
TEST(Bates, AvisosDasDimensoesDosSegmentos) {
  const struct {
    const char* nome;
    double Dg;
    std::vector<DescricaoSegmento> segmentos;
    std::vector<std::string> avisos;
  } casos[] = {
      {"sound stack",
       0.01,
       {{.De = 0.05, .Di = 0.02, .L = 0.08, .faces_inibidas = 0},
        {.De = 0.05, .Di = 0.015, .L = 0.08, .faces_inibidas = 1}},
       {}},
      {"one segment in millimetres",
       0.01,
       {{.De = 0.05, .Di = 0.02, .L = 0.08, .faces_inibidas = 0},
        {.De = 50.0, .Di = 0.02, .L = 0.08, .faces_inibidas = 0}},
       {"segmento 2: De = 50 m passa de 0.5 m, grande demais para o diametro externo do grao: "
        "as dimensoes sao em metros; se esta em milimetros, De = 0.05"}},
      {"equal segments warned once",
       0.01,
       {{.De = 0.05, .Di = 0.02, .L = 2.0, .faces_inibidas = 0},
        {.De = 0.05, .Di = 0.02, .L = 2.0, .faces_inibidas = 0}},
       {"segmento 1: L = 2 m passa de 1 m, grande demais para o comprimento do grao: as "
        "dimensoes sao em metros; se esta em milimetros, L = 0.002"}},
      {"throat as wide as the aft core",
       0.02,
       {{.De = 0.05, .Di = 0.03, .L = 0.08, .faces_inibidas = 0},
        {.De = 0.05, .Di = 0.02, .L = 0.08, .faces_inibidas = 0}},
       {"Dg = 0.02 m nao e menor que segmento 2: Di = 0.02 m: com a garganta tao larga quanto a "
        "alma o escoamento se estrangula na alma, o que o modelo nao ve; use Dg menor que Di"}},
      // Narrower forward, the core carries only that segment's gas.
      {"throat wider than a forward core only",
       0.02,
       {{.De = 0.05, .Di = 0.015, .L = 0.08, .faces_inibidas = 0},
        {.De = 0.05, .Di = 0.03, .L = 0.08, .faces_inibidas = 0}},
       {}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    Caso caso = tubo_referencia();
    caso.titulo.replace(0, 5, "pilha");
    caso.grao = 9;
    caso.Dg = c.Dg;
    caso.modelo.segmentos = c.segmentos;
    EXPECT_EQ(avisos_do_caso(caso, sim(caso), grao_de(caso)), c.avisos);
  }
}

// A casing given on the command line must hold the widest segment and the
// whole stack.
TEST(Bates, AvisosDoEnvelopeContraAPilha) {
  Caso caso = tubo_referencia();
  caso.grao = 9;
  caso.modelo.segmentos = {{.De = 0.05, .Di = 0.02, .L = 0.08, .faces_inibidas = 0},
                           {.De = 0.06, .Di = 0.02, .L = 0.08, .faces_inibidas = 0}};
  const GeometriaGrao g = grao_de(caso);
  DadosMotor motor;
  motor.diametro = 55.0;
  motor.comprimento = 150.0;
  const std::vector<std::string> avisos = avisos_do_motor(motor, {}, g);
  ASSERT_EQ(avisos.size(), 2u);
  EXPECT_EQ(
      avisos[0].rfind("--diametro 55 mm e menor que o diametro externo do grao, De = 60 mm", 0), 0u)
      << avisos[0];
  EXPECT_EQ(avisos[1].rfind("--comprimento 150 mm e menor que o comprimento do grao = 160 mm", 0),
            0u)
      << avisos[1];
}

}  // namespace
