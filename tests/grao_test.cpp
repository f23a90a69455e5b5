// Grain geometry: setup, burning area and free volume of each grain type, the
// end of the burn and the propellant volume.

#include "models/grao.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "input/caso.h"
#include "simulacao_teste.h"

using namespace tavrum;

namespace {

constexpr double pi = 3.141592653589793;
constexpr double pi_4 = 0.7853981633974483;
constexpr double dois_pi = 6.283185307179586;

double acima(double v) { return std::nextafter(v, INFINITY); }
double abaixo(double v) { return std::nextafter(v, -INFINITY); }

// A tube of 50 x 20 x 80 mm behind a 10 mm throat.
Caso caso_grao(int grao, double De = 0.05, double Di = 0.02, double L = 0.08) {
  Caso c;
  c.Dg = 0.01;
  c.De = De;
  c.Di = Di;
  c.L = L;
  c.grao = grao;
  c.tol = 1.0;
  return c;
}

GeometriaGrao inicia(const Caso& c) { return grao_de(c); }

TEST(Grao, Inicio) {
  for (int grao : {0, 1, 2, 3, 5, 6, 7, 8, 10}) {
    SCOPED_TRACE(grao);
    Caso c = caso_grao(grao);
    const GeometriaGrao g = inicia(c);
    EXPECT_EQ(nome_grao(g) == nullptr, grao == 0 || grao == 10);
    EXPECT_EQ(diametro_grao(g), 0.05);
    EXPECT_EQ(sim(c).motor.bocal.At, pi_4 * 0.01 * 0.01);
    EXPECT_EQ(g.V0, pi_4 * 0.02 * 0.02 * 0.08);
    EXPECT_EQ(g.Ab, pi_4 * 0.05 * 0.05);
    EXPECT_EQ(g.Vc, g.V0);
    // Types 2 and 3 end at a burnt distance instead of the length; their
    // formulas keep the length as read.
    if (grao == 2) {
      EXPECT_EQ(espessura_queima(g), 0.05 * 0.5 - 0.02 * 0.5);
    }
    if (grao == 3) {
      EXPECT_EQ(espessura_queima(g), (0.05 - 0.02) * 0.25);
    }
    EXPECT_EQ(comprimento_grao(g), grao == 8 ? 0.08 + 0.08 / 2.0 : 0.08);
  }
}

// With nothing burnt the chamber is the core, except for type 3, whose
// formula counts the core twice.
TEST(Grao, VolumeLivreSemQueima) {
  for (int grao : {1, 2, 3, 5, 6, 7, 8}) {
    SCOPED_TRACE(grao);
    Caso c = caso_grao(grao);
    GeometriaGrao g = inicia(c);
    EXPECT_FALSE(grao_em(g, 0.0, 1));
    const double esperado = grao == 3 ? 2.0 * g.V0 : g.V0;
    EXPECT_NEAR(g.Vc, esperado, 1e-14 * esperado);
  }
}

// Areas and volumes from the shapes: the surfaces that burn and the
// propellant burnt away.
struct FormaEsperada {
  int grao;
  double (*Ab)(double x);
  double (*Vc)(double x);
};

constexpr double Re = 0.025, Ri = 0.01, L = 0.08;
constexpr double V0 = pi * Ri * Ri * L;

// A type-6 tube of length Ls: core surface and two annular faces.
double tubo(double Ls, double x) {
  const double Rc = Ri + x;
  return 2 * pi * Rc * (Ls - 2 * x) + 2 * pi * (Re * Re - Rc * Rc);
}
double nucleo(double x) { return pi * ((Ri + x) * (Ri + x) - Ri * Ri); }

const FormaEsperada formas[] = {
    {1, [](double) { return pi / 4 * 0.05 * 0.05; },
     [](double x) { return V0 + x * (pi / 4 * 0.05 * 0.05); }},
    {2, [](double x) { return 2 * pi * L * (Ri + x); },
     [](double x) { return pi * L * (Ri + x) * (Ri + x); }},
    {3,
     [](double x) {
       const double Rc = Ri + x, Rx = Re - x, Lx = L - 2 * x;
       return 2 * pi * Rc * Lx + 2 * pi * Rx * Lx + 2 * pi * (Rx * Rx - Rc * Rc);
     },
     [](double x) {
       const double Rc = Ri + x, Rx = Re - x;
       const double queimado =
           pi * (Re * Re - Ri * Ri) * L - pi * (Rx * Rx - Rc * Rc) * (L - 2 * x);
       return 2 * V0 + queimado;
     }},
    {5,
     [](double x) {
       const double Rx = Re - x;
       return 2 * pi * Rx * (L - 2 * x) + 2 * pi * Rx * Rx;
     },
     [](double x) {
       const double Rx = Re - x;
       return V0 + pi * Re * Re * L - pi * Rx * Rx * (L - 2 * x);
     }},
    {6, [](double x) { return tubo(L, x); }, [](double x) { return V0 + L * nucleo(x); }},
    {7, [](double x) { return 4 * tubo(L / 4, x); }, [](double x) { return V0 + L * nucleo(x); }},
    // Past x = L/4 the short segment has burnt through: it burns no more and
    // keeps the core it had freed.
    {8, [](double x) { return tubo(L, x) + (x > L / 4 ? 0.0 : tubo(L / 2, x)); },
     [](double x) { return V0 + L * nucleo(x) + L / 2 * nucleo(std::min(x, L / 4)); }},
};

TEST(Grao, AreaEVolumePorTipo) {
  for (const FormaEsperada& f : formas) {
    // 25 mm is past L/4 and past the web: types 7 and 8 go on by the formulas.
    for (double x : {0.0005, 0.004, 0.012, 0.025}) {
      SCOPED_TRACE(testing::Message() << "grao " << f.grao << " x " << x);
      Caso c = caso_grao(f.grao);
      GeometriaGrao g = inicia(c);
      EXPECT_FALSE(grao_em(g, x, 7));
      const double Ab = f.Ab(x), Vc = f.Vc(x);
      EXPECT_NEAR(g.Ab, Ab, 1e-11 * std::fabs(Ab));
      EXPECT_NEAR(g.Vc, Vc, 1e-11 * std::fabs(Vc));
    }
  }
}

// Type 8 by hand, 50 x 20 mm: a short grain (40 mm) whose short segment
// burns through at x = 10 mm, before the 15 mm web is gone, and a long one
// (120 mm) where that would come only at 30 mm. Values are pi times the
// exact decimals: per segment, core 2 Rc (Ls - 2x) and faces 2 (Re^2 - Rc^2);
// the chamber the core L Ri^2, plus each segment's freed ring Ls (Rc^2 - Ri^2)
// until it burns through, its ring at that moment afterwards.
TEST(Grao, DoisSegmentosAntesEDepoisDoSegmentoCurtoAcabar) {
  const struct {
    double L, x;
    double Ab_pi, Vc_pi;  // Ab / pi, Vc / pi
  } casos[] = {
      {0.04, 0.005, 0.0028, 1.15e-5},     // both segments burn
      {0.04, 0.010, 0.0017, 2.2e-5},      // the short one's ends just meet
      {0.04, 0.012, 0.000986, 2.536e-5},  // only the long one burns
      {0.12, 0.010, 0.0065, 6.6e-5},
      {0.12, 0.031, 0.002644, 2.9172e-4},  // past the web: the formulas go on
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << "L " << c.L << " x " << c.x);
    Caso caso = caso_grao(8, 0.05, 0.02, c.L);
    GeometriaGrao g = inicia(caso);
    EXPECT_FALSE(grao_em(g, c.x, 9));
    EXPECT_NEAR(g.Ab, pi * c.Ab_pi, 1e-12 * pi * c.Ab_pi);
    EXPECT_NEAR(g.Vc, pi * c.Vc_pi, 1e-12 * pi * c.Vc_pi);
  }
}

// How far the surfaces recede before each grain is consumed: where its end
// test stops the burn, the web or the length that runs out first.
TEST(Grao, EspessuraDeQueima) {
  const struct {
    int grao;
    double L;
    double espessura;
  } casos[] = {
      {1, 0.08, 0.08},
      {2, 0.08, Re - Ri},
      {3, 0.08, (0.05 - 0.02) * 0.25},
      {5, 0.08, Re},                   // long: the outside meets the axis
      {5, 0.02, (0.02 + Re) / 3.0},    // short: the ends meet first
      {6, 0.08, Re - Ri},
      {6, 0.02, 0.01},
      {7, 0.3, Re - Ri},
      {7, 0.08, 0.01},
      {8, 0.08, Re - Ri},
      {8, 0.02, 0.01},
      {10, 0.08, 0.08},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << "grao " << c.grao << " L " << c.L);
    const Caso caso = caso_grao(c.grao, 0.05, 0.02, c.L);
    EXPECT_NEAR(espessura_queima(inicia(caso)), c.espessura, 1e-15);
  }
}

TEST(Grao, TipoDesconhecidoNaoMuda) {
  for (int grao : {0, 10, -1}) {
    SCOPED_TRACE(grao);
    Caso c = caso_grao(grao);
    GeometriaGrao g = inicia(c);
    const double Ab = g.Ab, Vc = g.Vc;
    EXPECT_FALSE(grao_em(g, 0.01, 3));
    EXPECT_EQ(g.Ab, Ab);
    EXPECT_EQ(g.Vc, Vc);
  }
}

TEST(Grao, FimDeQueima) {
  struct {
    const char* nome;
    int grao;
    double L;
    double (*x)(double Lc);  // of the grain's length
    FimQueima fim;
  } const casos[] = {
      {"1 em L", 1, 0.08, [](double Lc) { return Lc; }, FimQueima::continua},
      {"1 passa L", 1, 0.08, [](double Lc) { return acima(Lc); }, FimQueima::acabou},
      {"2 na alma", 2, 0.08, [](double) { return Re - Ri; }, FimQueima::continua},
      {"2 passa a alma", 2, 0.08, [](double) { return acima(Re - Ri); }, FimQueima::acabou},
      {"3 na meia alma", 3, 0.08, [](double) { return (0.05 - 0.02) * 0.25; }, FimQueima::continua},
      {"3 passa a meia alma", 3, 0.08,
       [](double) { return acima((0.05 - 0.02) * 0.25); }, FimQueima::acabou},
      {"6 logo antes da alma", 6, 0.08, [](double) { return abaixo(Re - Ri); }, FimQueima::continua},
      {"6 exatamente na alma", 6, 0.08, [](double) { return Re - Ri; }, FimQueima::alma_atingiu_externo},
      {"6 curto em L/2", 6, 0.02, [](double Lc) { return Lc * 0.5; }, FimQueima::continua},
      {"6 curto passa L/2", 6, 0.02, [](double Lc) { return acima(Lc * 0.5); }, FimQueima::metade_do_comprimento},
      {"6 curto na alma", 6, 0.02, [](double) { return Re - Ri; }, FimQueima::alma_atingiu_externo},
      {"7 em L/8", 7, 0.08, [](double Lc) { return (Lc / 4.0) * 0.5; }, FimQueima::continua},
      {"7 passa L/8", 7, 0.08, [](double Lc) { return acima((Lc / 4.0) * 0.5); }, FimQueima::acabou},
      {"7 longo antes da alma", 7, 0.2, [](double) { return abaixo(Re - Ri); }, FimQueima::continua},
      {"7 longo na alma", 7, 0.2, [](double) { return Re - Ri; }, FimQueima::acabou},
      // Type 8 ends with its web or with its long segment, without a console line.
      {"8 logo antes da alma", 8, 0.08, [](double) { return abaixo(Re - Ri); }, FimQueima::continua},
      {"8 exatamente na alma", 8, 0.08, [](double) { return Re - Ri; }, FimQueima::acabou},
      {"8 curto em L/2", 8, 0.02, [](double Lc) { return Lc * 0.5; }, FimQueima::continua},
      {"8 curto passa L/2", 8, 0.02, [](double Lc) { return acima(Lc * 0.5); }, FimQueima::acabou},
      {"0 em L", 0, 0.08, [](double Lc) { return Lc; }, FimQueima::continua},
      {"10 passa L", 10, 0.08, [](double Lc) { return acima(Lc); }, FimQueima::acabou},
      {"-1 passa L", -1, 0.08, [](double Lc) { return acima(Lc); }, FimQueima::acabou},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    Caso caso = caso_grao(c.grao, 0.05, 0.02, c.L);
    GeometriaGrao g = inicia(caso);
    grao_em(g, c.x(c.L));
    EXPECT_EQ(fim_de_queima(g, caso.tol), c.fim);
  }
}

// Type 5 ends on the solver's tolerance taken as the smallest area, not on
// a distance.
TEST(Grao, Tipo5TerminaQuandoAAreaFicaAbaixoDeTol) {
  Caso caso = caso_grao(5);
  caso.tol = 1e-4;
  GeometriaGrao g = inicia(caso);
  g.Ab = 1e-4;
  EXPECT_EQ(fim_de_queima(g, caso.tol), FimQueima::continua);
  g.Ab = abaixo(1e-4);
  EXPECT_EQ(fim_de_queima(g, caso.tol), FimQueima::acabou);
}

// A short solid cylinder (L < De) keeps burning past L/2, until its area
// 2 pi (Re - x)(L + Re - 3x) falls below tol, near x = (L + Re)/3.
TEST(Grao, Tipo5CilindroCurto) {
  Caso caso = caso_grao(5, 0.05, 0.0, 0.03);
  caso.tol = 1e-6;
  GeometriaGrao g = inicia(caso);
  double x = 0.0;
  bool fim = false;
  while (!fim && x < 0.05) {
    x += 1e-6;
    avanca_grao(g, 1e-6, 1);
    fim = fim_de_queima(g, caso.tol) != FimQueima::continua;
  }
  EXPECT_TRUE(fim);
  EXPECT_GT(x, 0.015);
  EXPECT_NEAR(x, (0.03 + 0.025) / 3.0, 2e-5);
}

// Each product left to right, as written: with these dimensions any other
// grouping gives other last bits.
TEST(Grao, VolumeDePropelente) {
  const double De = 0.0619, Di = 0.009, L = 0.0777;
  struct {
    int grao;
    std::optional<double> volume;
  } const casos[] = {
      {1, pi_4 * De * De * L},
      {5, pi_4 * De * De * L},
      // The length as read, not the burnt distance that replaced it.
      {2, pi_4 * L * (De * De - Di * Di)},
      {3, pi_4 * L * (De * De - Di * Di)},
      {4, pi_4 * (De * De - Di * Di) * L},
      {6, pi_4 * (De * De - Di * Di) * L},
      // The segments' lengths: L for type 7, L + L/2 for type 8.
      {7, pi_4 * (De * De - Di * Di) * L},
      {8, pi_4 * (De * De - Di * Di) * (L + L / 2.0)},
      {0, std::nullopt},
      {10, std::nullopt},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.grao);
    // Type 4's own setup needs its activation data; the volume needs none.
    Caso caso = caso_grao(c.grao, De, Di, L);
    caso.tx_ativ = 0.25;
    caso.dt = 1e-3;
    const GeometriaGrao g = inicia(caso);
    const std::optional<double> v = volume_propelente(g);
    // End to end, the grain is as long as the segments it is made of.
    EXPECT_EQ(comprimento_grao(g), c.grao == 8 ? L + L / 2.0 : L);
    ASSERT_EQ(v.has_value(), c.volume.has_value());
    if (v) {
      EXPECT_EQ(*v, *c.volume);
    }
  }
}


// A stack of BATES segments (type 9).

Caso caso_bates(std::vector<DescricaoSegmento> segmentos) {
  Caso c = caso_grao(9);
  c.modelo.segmentos = std::move(segmentos);
  return c;
}

// Four segments that end four ways: a long one on its web (at 15 mm), a
// short one whose ends meet (10 mm), one inhibited forward whose web outlasts
// it (25 mm, L/1 = 30 mm), and one inhibited at both ends that burns only
// its core (its web, 10 mm, long before L/2).
const std::vector<DescricaoSegmento> pilha = {
    {.De = 0.05, .Di = 0.02, .L = 0.08, .faces_inibidas = 0},
    {.De = 0.05, .Di = 0.02, .L = 0.02, .faces_inibidas = 0},
    {.De = 0.06, .Di = 0.01, .L = 0.03, .faces_inibidas = 1},
    {.De = 0.05, .Di = 0.03, .L = 0.10, .faces_inibidas = 2},
};

// Values by hand, pi times exact decimals: per live segment the core
// 2 Rc (L - e x) and e ends of Re^2 - Rc^2; the chamber the cores at the
// start plus all the propellant burnt, a done segment's whole propellant.
TEST(GraoBates, AreaEVolumeDaPilha) {
  const struct {
    double x;
    double Ab_pi, Vc_pi;  // Ab / pi, Vc / pi
  } casos[] = {
      {0.005, 0.0093, 7.75e-5},         // all four burn
      {0.012, 0.003969, 1.33106e-4},    // the short one and the core-only one are done
      {0.020, 0.000775, 1.4925e-4},     // only the one inhibited forward burns
      {0.030, 0.0, 1.52e-4},            // all done: the chamber is the casing
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << "x " << c.x);
    GeometriaGrao g = inicia(caso_bates(pilha));
    EXPECT_FALSE(grao_em(g, c.x, 9));
    EXPECT_NEAR(g.Ab, pi * c.Ab_pi, 1e-12 * pi * c.Ab_pi);
    EXPECT_NEAR(g.Vc, pi * c.Vc_pi, 1e-12 * pi * c.Vc_pi);
  }
}

// Before the first step the chamber is the cores, sum of pi Ri^2 L, and at
// x = 0 no propellant has burnt, to the bit; the stack's length, diameter
// and propellant are its segments'.
TEST(GraoBates, InicioEMedidasDaPilha) {
  const Caso caso = caso_bates(pilha);
  GeometriaGrao g = inicia(caso);
  ASSERT_EQ(g.segmentos.size(), 4u);
  double V0 = 0.0, volume = 0.0;
  for (const DescricaoSegmento& s : pilha) {
    V0 += pi * (s.Di * 0.5 * (s.Di * 0.5)) * s.L;
    volume += pi * (s.De * 0.5 * (s.De * 0.5) - s.Di * 0.5 * (s.Di * 0.5)) * s.L;
  }
  EXPECT_EQ(g.V0, V0);
  EXPECT_NEAR(g.V0, pi * 3.325e-5, 1e-15 * g.V0);
  EXPECT_EQ(g.Vc, g.V0);
  EXPECT_NEAR(g.Ab, pi * 0.008275, 1e-12 * g.Ab);
  EXPECT_FALSE(grao_em(g, 0.0, 1));
  EXPECT_EQ(g.Vc, g.V0);
  EXPECT_NEAR(g.Ab, pi * 0.008275, 1e-12 * g.Ab);

  EXPECT_EQ(volume_propelente(g), volume);
  EXPECT_NEAR(volume, pi * 1.1875e-4, 1e-15 * volume);
  EXPECT_EQ(comprimento_grao(g), ((0.08 + 0.02) + 0.03) + 0.10);
  EXPECT_EQ(diametro_grao(g), 0.06);
  EXPECT_NEAR(espessura_queima(g), 0.025, 1e-15);  // the forward-inhibited one lasts longest
  // The case's own De, Di and L are only echoed.
  EXPECT_EQ(sim(caso).motor.grao.L, caso.L);
}

// A case that carries no segments (built without the settings reader) is
// one segment of its own De, Di and L, burning at both ends.
TEST(GraoBates, SemSegmentosUmSegmentoDoCaso) {
  const Caso caso = caso_bates({});
  const GeometriaGrao g = inicia(caso);
  ASSERT_EQ(g.segmentos.size(), 1u);
  EXPECT_EQ(diametro_grao(g), 0.05);
  EXPECT_EQ(garganta_maxima(g), 0.02);
  EXPECT_EQ(comprimento_grao(g), 0.08);
  const std::vector<DescricaoSegmento> segmentos = segmentos_da_pilha(sim(caso).motor.grao);
  ASSERT_EQ(segmentos.size(), 1u);
  EXPECT_EQ(segmentos[0].De, 0.05);
  EXPECT_EQ(segmentos[0].Di, 0.02);
  EXPECT_EQ(segmentos[0].L, 0.08);
  EXPECT_EQ(segmentos[0].faces_inibidas, 0);
  // Both ends burn: the tube of type 6's starting area.
  EXPECT_NEAR(g.Ab, tubo(L, 0.0), 1e-14 * g.Ab);
}

// One segment with both ends free has the burning surfaces of the type-6
// tube of the same size at every x, up to the rounding of the two forms.
TEST(GraoBates, UmSegmentoLivreTemAAreaDoTubo) {
  GeometriaGrao bates = inicia(caso_bates({{.De = 0.05, .Di = 0.02, .L = 0.08, .faces_inibidas = 0}}));
  GeometriaGrao tubo = inicia(caso_grao(6));
  for (int k = 0; k < 150; ++k) {
    const double x = 0.0001 * k;  // until the web is gone at 15 mm
    SCOPED_TRACE(x);
    grao_em(bates, x, k);
    grao_em(tubo, x, k);
    EXPECT_NEAR(bates.Ab, tubo.Ab, 1e-14 * tubo.Ab);
  }
}

// The stack burns until its last segment is done; each segment is done when
// its core reaches the outside or its burning ends meet, at exactly L/e
// (where type 6 waits for x to pass L/2).
TEST(GraoBates, FimQuandoTodosOsSegmentosAcabam) {
  const DescricaoSegmento longo{.De = 0.05, .Di = 0.02, .L = 0.08, .faces_inibidas = 0};
  const DescricaoSegmento curto{.De = 0.05, .Di = 0.02, .L = 0.02, .faces_inibidas = 0};
  const DescricaoSegmento inibido{.De = 0.05, .Di = 0.02, .L = 0.01, .faces_inibidas = 1};
  const DescricaoSegmento so_alma{.De = 0.05, .Di = 0.02, .L = 0.02, .faces_inibidas = 2};
  const struct {
    const char* nome;
    std::vector<DescricaoSegmento> segmentos;
    double x;
    FimQueima fim;
  } casos[] = {
      {"curto antes de L/2", {curto}, abaixo(0.01), FimQueima::continua},
      {"curto em L/2", {curto}, 0.01, FimQueima::acabou},
      {"uma face inibida antes de L", {inibido}, abaixo(0.01), FimQueima::continua},
      {"uma face inibida em L", {inibido}, 0.01, FimQueima::acabou},
      {"so a alma passa L/2", {so_alma}, 0.0149, FimQueima::continua},
      {"so a alma na alma", {so_alma}, 0.015 + 1e-9, FimQueima::acabou},
      {"curto acabou, longo queima", {curto, longo}, 0.012, FimQueima::continua},
      {"longo antes da alma", {longo, curto}, 0.015 - 1e-9, FimQueima::continua},
      {"ambos acabaram", {longo, curto}, 0.015 + 1e-9, FimQueima::acabou},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    const Caso caso = caso_bates(c.segmentos);
    GeometriaGrao g = inicia(caso);
    grao_em(g, c.x, 3);
    EXPECT_EQ(fim_de_queima(g, caso.tol), c.fim);
    // A done stack has no burning area left.
    if (c.fim == FimQueima::acabou) {
      EXPECT_EQ(g.Ab, 0.0);
    }
  }
}

}  // namespace
