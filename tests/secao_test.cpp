// The cross-sections of the grain shapes against a computation that shares
// nothing with theirs: the port as the union of convex pieces written here
// from the shapes' definitions, each grown by x, cut row by row (a convex
// piece grown by x meets a row in one interval: the hull of the intervals of
// the piece itself, of a rectangle about each edge and of a disk about each
// corner), and the propellant face summed over many rows. Then the identity
// dF/dx = -S, the tables against the exact measure, the segments built on
// them, and the checks of each shape's values.

#include "models/secao.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/constantes.h"
#include "models/formas/bates.h"
#include "models/formas/catalogo.h"
#include "models/formas/segmento_secao.h"
#include "models/tabela_secao.h"

using namespace tavrum;

namespace {

// A convex piece of the port at ignition: a disk, or a convex polygon.
struct Peca {
  bool disco;
  Ponto2 c;
  double r;
  std::vector<Ponto2> v;
};

Peca disco(double cx, double cy, double r) { return {true, {cx, cy}, r, {}}; }
Peca poligono(std::vector<Ponto2> v) { return {false, {}, 0.0, std::move(v)}; }
// A rectangle along the direction t, from r0 to r1 out, w wide.
Peca radial(double t, double r0, double r1, double w) {
  const double c = std::cos(t), s = std::sin(t), h = 0.5 * w;
  return poligono({{r0 * c + h * s, r0 * s - h * c},
                   {r1 * c + h * s, r1 * s - h * c},
                   {r1 * c - h * s, r1 * s + h * c},
                   {r0 * c - h * s, r0 * s + h * c}});
}

struct Intervalo {
  double a, b;
};

// Where the row at height y crosses a convex polygon.
bool corta_convexo(const std::vector<Ponto2>& v, double y, Intervalo& i) {
  double lo = INFINITY, hi = -INFINITY;
  for (std::size_t k = 0; k < v.size(); ++k) {
    const Ponto2 p = v[k], q = v[(k + 1) % v.size()];
    if ((p[1] - y) * (q[1] - y) > 0.0) continue;
    if (p[1] == q[1]) {
      lo = std::min({lo, p[0], q[0]});
      hi = std::max({hi, p[0], q[0]});
      continue;
    }
    const double x = p[0] + (y - p[1]) * (q[0] - p[0]) / (q[1] - p[1]);
    lo = std::min(lo, x);
    hi = std::max(hi, x);
  }
  if (lo > hi) return false;
  i = {lo, hi};
  return true;
}

bool corta_disco(Ponto2 c, double r, double y, Intervalo& i) {
  const double d = y - c[1];
  if (std::fabs(d) >= r) return false;
  const double h = std::sqrt(r * r - d * d);
  i = {c[0] - h, c[0] + h};
  return true;
}

// The row at y through the piece grown by x.
bool corta(const Peca& p, double x, double y, Intervalo& i) {
  if (p.disco) return corta_disco(p.c, p.r + x, y, i);
  double lo = INFINITY, hi = -INFINITY;
  auto junta = [&](bool ok, const Intervalo& j) {
    if (!ok) return;
    lo = std::min(lo, j.a);
    hi = std::max(hi, j.b);
  };
  Intervalo j{};
  junta(corta_convexo(p.v, y, j), j);
  if (x > 0.0) {
    for (std::size_t k = 0; k < p.v.size(); ++k) {
      const Ponto2 a = p.v[k], b = p.v[(k + 1) % p.v.size()];
      const double l = std::hypot(b[0] - a[0], b[1] - a[1]);
      const Ponto2 n{x * (b[1] - a[1]) / l, -x * (b[0] - a[0]) / l};
      junta(corta_convexo({{a[0] - n[0], a[1] - n[1]},
                           {b[0] - n[0], b[1] - n[1]},
                           {b[0] + n[0], b[1] + n[1]},
                           {a[0] + n[0], a[1] + n[1]}},
                          y, j),
            j);
      junta(corta_disco(a, x, y, j), j);
    }
  }
  if (lo > hi) return false;
  i = {lo, hi};
  return true;
}

// The propellant face at x: the casing's chord less the port's, summed over
// rows (the midpoint rule).
double F_referencia(const std::vector<Peca>& pecas, double Re, double x) {
  constexpr int linhas = 100000;
  const double h = 2.0 * Re / linhas;
  double F = 0.0;
  std::vector<Intervalo> is;
  for (int k = 0; k < linhas; ++k) {
    const double y = -Re + (k + 0.5) * h;
    const double c = std::sqrt(Re * Re - y * y);
    is.clear();
    Intervalo i{};
    for (const Peca& p : pecas)
      if (corta(p, x, y, i)) is.push_back({std::max(i.a, -c), std::min(i.b, c)});
    std::sort(is.begin(), is.end(),
              [](const Intervalo& a, const Intervalo& b) { return a.a < b.a; });
    double porta = 0.0, fim = -c;
    for (const Intervalo& j : is) {
      const double a = std::max(j.a, fim);
      if (j.b > a) {
        porta += j.b - a;
        fim = j.b;
      }
    }
    F += (2.0 * c - porta) * h;
  }
  return F;
}

double distancia(const Peca& p, Ponto2 q) {
  if (p.disco) return std::max(0.0, std::hypot(q[0] - p.c[0], q[1] - p.c[1]) - p.r);
  bool dentro = true;
  double d = INFINITY;
  double sinal = 0.0;
  for (std::size_t k = 0; k < p.v.size(); ++k) {
    const Ponto2 a = p.v[k], b = p.v[(k + 1) % p.v.size()];
    const Ponto2 e{b[0] - a[0], b[1] - a[1]}, w{q[0] - a[0], q[1] - a[1]};
    const double cr = e[0] * w[1] - e[1] * w[0];
    if (sinal == 0.0) sinal = cr;
    if (cr * sinal < 0.0) dentro = false;
    const double s =
        std::clamp((w[0] * e[0] + w[1] * e[1]) / (e[0] * e[0] + e[1] * e[1]), 0.0, 1.0);
    d = std::min(d, std::hypot(w[0] - s * e[0], w[1] - s * e[1]));
  }
  return dentro ? 0.0 : d;
}

// The web where the last propellant is on the casing: the farthest point of
// the casing from the port.
double web_referencia(const std::vector<Peca>& pecas, double Re) {
  auto longe = [&](double t) {
    double d = INFINITY;
    for (const Peca& p : pecas) d = std::min(d, distancia(p, {Re * std::cos(t), Re * std::sin(t)}));
    return d;
  };
  constexpr int n = 20000;
  int melhor = 0;
  for (int k = 1; k < n; ++k)
    if (longe(dois_pi * k / n) > longe(dois_pi * melhor / n)) melhor = k;
  double a = dois_pi * (melhor - 1) / n, b = dois_pi * (melhor + 1) / n;
  for (int k = 0; k < 200; ++k) {
    const double m1 = a + (b - a) / 3.0, m2 = b - (b - a) / 3.0;
    if (longe(m1) < longe(m2))
      a = m1;
    else
      b = m2;
  }
  return longe(0.5 * (a + b));
}

struct Caso {
  const char* nome;
  DescricaoSegmento d;
  std::vector<Peca> pecas;
};

constexpr double De = 0.075, Re = 0.5 * De;

DescricaoSegmento descricao(const char* forma, std::vector<ValorForma> valores,
                            std::optional<std::vector<Contorno>> contorno = std::nullopt) {
  return {.forma = forma,
          .De = De,
          .L = 0.12,
          .faces_inibidas = 0,
          .valores = std::move(valores),
          .contorno = std::move(contorno)};
}

std::vector<Caso> casos() {
  std::vector<Caso> c;
  {
    Caso f{
        "finocyl",
        descricao(
            "finocyl",
            {{"Di", 0.025}, {"aletas", 6}, {"largura_aleta", 0.004}, {"comprimento_aleta", 0.012}}),
        {disco(0, 0, 0.0125)}};
    for (int k = 0; k < 6; ++k) f.pecas.push_back(radial(dois_pi * k / 6, 0.0, 0.0245, 0.004));
    c.push_back(f);
  }
  {
    Caso f{
        "finocyl de 3 aletas largas",
        descricao(
            "finocyl",
            {{"Di", 0.02}, {"aletas", 3}, {"largura_aleta", 0.012}, {"comprimento_aleta", 0.014}}),
        {disco(0, 0, 0.01)}};
    for (int k = 0; k < 3; ++k) f.pecas.push_back(radial(dois_pi * k / 3, 0.0, 0.024, 0.012));
    c.push_back(f);
  }
  c.push_back(
      {"lua", descricao("lua", {{"Di", 0.02}, {"excentricidade", 0.01}}), {disco(0.01, 0, 0.01)}});
  {
    Caso e{"estrela",
           descricao("estrela",
                     {{"pontas", 5}, {"largura_ponta", 0.012}, {"comprimento_ponta", 0.025}}),
           {}};
    for (int k = 0; k < 5; ++k) {
      const double t = dois_pi * k / 5, cs = std::cos(t), s = std::sin(t);
      e.pecas.push_back(
          poligono({{0.006 * s, -0.006 * cs}, {0.025 * cs, 0.025 * s}, {-0.006 * s, 0.006 * cs}}));
    }
    c.push_back(e);
  }
  c.push_back({"x",
               descricao("x", {{"largura_fenda", 0.006}, {"comprimento_fenda", 0.025}}),
               {radial(0, -0.025, 0.025, 0.006), radial(pi / 2, -0.025, 0.025, 0.006)}});
  c.push_back({"fenda_c",
               descricao("fenda_c", {{"largura_fenda", 0.006}, {"posicao_fenda", -0.01}}),
               {radial(0, -0.01, 0.1, 0.006)}});
  c.push_back({"d",
               descricao("d", {{"posicao_fenda", 0.015}}),
               {poligono({{0.015, -0.1}, {0.1, -0.1}, {0.1, 0.1}, {0.015, 0.1}})}});
  // An L (concave, given clockwise) and a triangle: the L is two convex
  // pieces here and one outline for the shape.
  c.push_back(
      {"contorno",
       descricao(
           "contorno", {},
           std::vector<Contorno>{
               {{-0.01, -0.01}, {-0.01, 0.02}, {0.0, 0.02}, {0.0, 0.0}, {0.02, 0.0}, {0.02, -0.01}},
               {{-0.02, -0.02}, {-0.015, -0.027}, {-0.027, -0.015}}}),
       {poligono({{-0.01, -0.01}, {0.02, -0.01}, {0.02, 0.0}, {-0.01, 0.0}}),
        poligono({{-0.01, -0.01}, {0.0, -0.01}, {0.0, 0.02}, {-0.01, 0.02}}),
        poligono({{-0.02, -0.02}, {-0.015, -0.027}, {-0.027, -0.015}})}});
  return c;
}

const TabelaSecao& tabela(const Forma& f) {
  return dynamic_cast<const TabelaSecao&>(dynamic_cast<const SegmentoSecao&>(f).perfil());
}

std::unique_ptr<Forma> cria(const DescricaoSegmento& d) {
  FormaCriada c = cria_forma(d);
  for (const ProblemaForma& p : c.problemas) ADD_FAILURE() << p.chave << ": " << p.texto;
  return std::move(c.forma);
}

double relativa(double a, double b) { return std::fabs(a - b) / std::fabs(b); }

}  // namespace

// The exact measure against the rows, the web against the casing's farthest
// point, and the identity, for every shape with a table.
TEST(Secao, MedidaExataDeCadaForma) {
  for (const Caso& c : casos()) {
    SCOPED_TRACE(c.nome);
    const std::unique_ptr<Forma> f = cria(c.d);
    ASSERT_TRUE(f);
    const Secao& s = tabela(*f).secao();
    const double web = s.espessura();
    const double web_ref = web_referencia(c.pecas, Re);
    EXPECT_LT(std::fabs(web - web_ref), 1e-6) << web << " " << web_ref;
    double pior_F = 0.0, pior_S = 0.0;
    for (double fr : {0.0, 0.2, 0.45, 0.7, 0.9}) {
      const double x = fr * web;
      const double F = s.mede(x).F, F_ref = F_referencia(c.pecas, Re, x);
      EXPECT_LT(relativa(F, F_ref), 1e-4) << "x " << x << ": " << F << " " << F_ref;
      pior_F = std::max(pior_F, relativa(F, F_ref));
    }
    for (double fr : {0.05, 0.3, 0.6, 0.85, 0.97}) {
      const double x = fr * web, h = 1e-6 * web;
      const double dF = (s.mede(x - h).F - s.mede(x + h).F) / (2.0 * h);
      EXPECT_LT(relativa(dF, s.mede(x).S), 1e-6) << "x " << x;
      pior_S = std::max(pior_S, relativa(dF, s.mede(x).S));
    }
    std::printf("  %-26s web %.7f mm (ref. %.7f), F/linhas %.1e, -dF/dx / S %.1e\n", c.nome,
                web * 1e3, web_ref * 1e3, pior_F, pior_S);
  }
}

// The table against the exact measure at many points up to 99 % of the web.
TEST(Secao, TabelaDentroDaTolerancia) {
  for (const Caso& c : casos()) {
    SCOPED_TRACE(c.nome);
    const std::unique_ptr<Forma> f = cria(c.d);
    ASSERT_TRUE(f);
    const TabelaSecao& t = tabela(*f);
    const double web = t.espessura();
    double pior_S = 0.0, pior_F = 0.0;
    constexpr int n = 1500;
    for (int k = 0; k <= n; ++k) {
      const double x = 0.99 * web * k / n;
      const MedidaSecao m = t.secao().mede(x);
      pior_S = std::max(pior_S, relativa(t.S(x), m.S));
      pior_F = std::max(pior_F, relativa(t.F(x), m.F));
    }
    EXPECT_LT(pior_S, 1e-3);
    EXPECT_LT(pior_F, 1e-3);
    EXPECT_EQ(t.S(web), 0.0);
    EXPECT_EQ(t.F(web), 0.0);
    std::printf("  %-26s %4zu pontos, S %.1e, F %.1e\n", c.nome, t.pontos(), pior_S, pior_F);
  }
}

// A round core on the axis is the BATES segment: the table gives its closed
// forms.
TEST(Secao, AlmaRedondaEBates) {
  for (int faces : {0, 1, 2}) {
    SCOPED_TRACE(faces);
    DescricaoSegmento d = descricao("lua", {{"Di", 0.025}, {"excentricidade", 0.0}});
    d.faces_inibidas = faces;
    d.L = faces == 0 ? 0.02 : 0.12;  // two burning ends meet first, or the core reaches the casing
    const std::unique_ptr<Forma> lua = cria(d);
    const std::unique_ptr<Forma> bates = cria_bates(d.De, 0.025, d.L, faces);
    ASSERT_TRUE(lua);
    EXPECT_LT(std::fabs(lua->espessura() - bates->espessura()), 1e-9);
    EXPECT_LT(relativa(lua->volume_propelente().value(), bates->volume_propelente().value()), 1e-12);
    EXPECT_LT(relativa(lua->volume_livre_inicial(), bates->volume_livre_inicial()), 1e-12);
    EXPECT_LT(relativa(lua->garganta_maxima(), bates->garganta_maxima()), 1e-12);
    for (double fr : {0.0, 0.1, 0.37, 0.8, 0.99}) {
      const double x = fr * bates->espessura();
      EXPECT_LT(relativa(lua->area(x), bates->area(x)), 1e-9) << x;
      EXPECT_LT(relativa(lua->propelente(x), bates->propelente(x)), 1e-9) << x;
      EXPECT_LT(relativa(lua->area_porta(x), bates->area_porta(x)), 1e-9) << x;
      EXPECT_LT(relativa(lua->perimetro_porta(x), bates->perimetro_porta(x)), 1e-9) << x;
    }
    EXPECT_TRUE(lua->acabou(bates->espessura() * (1.0 + 1e-9)));
    EXPECT_FALSE(lua->acabou(bates->espessura() * (1.0 - 1e-6)));
  }
}

// A segment is its section times what is left of its length, and its burning
// ends; it is done when the ends meet, or when the face is gone.
TEST(Secao, SegmentoDeUmaSecao) {
  const Caso finocyl = casos().front();
  for (int faces : {0, 1, 2}) {
    SCOPED_TRACE(faces);
    for (double L : {0.012, 0.12}) {
      DescricaoSegmento d = finocyl.d;
      d.faces_inibidas = faces;
      d.L = L;
      const std::unique_ptr<Forma> f = cria(d);
      ASSERT_TRUE(f);
      const TabelaSecao& t = tabela(*f);
      const double e = 2.0 - faces;
      const double fim = e > 0.0 ? std::min(t.espessura(), L / e) : t.espessura();
      EXPECT_DOUBLE_EQ(f->espessura(), fim);
      for (double fr : {0.0, 0.3, 0.9}) {
        const double x = fr * fim;
        EXPECT_DOUBLE_EQ(f->area(x), t.S(x) * (L - e * x) + e * t.F(x));
        EXPECT_DOUBLE_EQ(f->propelente(x), t.F(x) * (L - e * x));
        EXPECT_DOUBLE_EQ(f->area_porta(x), pi * Re * Re - t.F(x));
      }
      EXPECT_TRUE(f->acabou(fim));
      EXPECT_EQ(f->area(fim), 0.0);
      EXPECT_LT(relativa(f->volume_livre_inicial(), t.secao().mede(0.0).area_porta * L), 1e-12);
      EXPECT_DOUBLE_EQ(f->volume_propelente().value(), t.F(0.0) * L);
    }
  }
}

// The rod and tube and the solid segment have closed forms.
TEST(Secao, HasteTuboEMacico) {
  const std::unique_ptr<Forma> ht =
      cria(descricao("haste_tubo", {{"Di", 0.03}, {"diametro_haste", 0.012}}));
  ASSERT_TRUE(ht);
  // The tube's core reaches the casing at 22.5 mm, after the rod is gone at 6.
  EXPECT_DOUBLE_EQ(ht->espessura(), Re - 0.015);
  const double x = 0.004, L = 0.12;
  const double Rc = 0.015 + x, Rh = 0.006 - x;
  const double F = pi * (Re * Re - Rc * Rc) + pi * (Rh * Rh);
  EXPECT_NEAR(ht->area(x), (dois_pi * Rc + dois_pi * Rh) * (L - 2.0 * x) + 2.0 * F, 1e-15);
  EXPECT_NEAR(ht->area_porta(x), pi * (Rc * Rc) - pi * (Rh * Rh), 1e-15);
  EXPECT_NEAR(ht->perimetro_porta(0.007), dois_pi * (0.015 + 0.007), 1e-15);  // no rod left

  DescricaoSegmento d = descricao("macico", {});
  d.faces_inibidas = 1;
  const std::unique_ptr<Forma> m = cria(d);
  ASSERT_TRUE(m);
  EXPECT_DOUBLE_EQ(m->espessura(), 0.12);
  EXPECT_DOUBLE_EQ(m->area(0.05), pi * Re * Re);
  EXPECT_DOUBLE_EQ(m->propelente(0.05), pi * Re * Re * 0.07);
  EXPECT_EQ(m->volume_livre_inicial(), 0.0);
  EXPECT_TRUE(m->acabou(0.12));
}

// Each check names its key; a sound section has none.
TEST(Secao, ConfereOsValores) {
  struct Erro {
    DescricaoSegmento d;
    const char* chave;  // null: no problem
    const char* trecho;
  };
  auto com = [](DescricaoSegmento d, auto muda) {
    muda(d);
    return d;
  };
  const DescricaoSegmento fin = casos().front().d;
  auto troca = [](DescricaoSegmento d, const char* chave, double v) {
    for (ValorForma& x : d.valores)
      if (x.chave == chave) x.valor = v;
    return d;
  };
  const Contorno quadrado{{0, 0}, {0.01, 0}, {0.01, 0.01}, {0, 0.01}};
  const std::vector<Erro> erros{
      {fin, nullptr, ""},
      {troca(fin, "aletas", 0), "aletas", "inteiro"},
      {troca(fin, "aletas", 2.5), "aletas", "inteiro"},
      {troca(fin, "comprimento_aleta", 0.0251), "comprimento_aleta", "passam do involucro"},
      {troca(fin, "largura_aleta", -0.001), "largura_aleta", "maior que zero"},
      {troca(fin, "Di", 0.08), "Di", "menor que De"},
      {com(fin, [](auto& d) { d.L = 0.0; }), "L", "maior que zero"},
      {com(fin, [](auto& d) { d.De = -0.075; }), "De", "maior que zero"},
      {com(fin, [](auto& d) { d.faces_inibidas = 3; }), "faces_inibidas", "0, 1 ou 2"},
      {descricao("estrela", {{"pontas", 2}, {"largura_ponta", 0.01}, {"comprimento_ponta", 0.02}}),
       "pontas", "inteiro de 3"},
      {descricao("estrela", {{"pontas", 4}, {"largura_ponta", 0.01}, {"comprimento_ponta", 0.04}}),
       "comprimento_ponta", "passam do involucro"},
      {descricao("x", {{"largura_fenda", 0.006}, {"comprimento_fenda", 0.0375}}),
       "comprimento_fenda", "passam do involucro"},
      {descricao("lua", {{"Di", 0.03}, {"excentricidade", -0.03}}), "excentricidade",
       "sai do involucro"},
      {descricao("fenda_c", {{"largura_fenda", 0.006}, {"posicao_fenda", -0.04}}), "posicao_fenda",
       "dentro do grao"},
      {descricao("fenda_c", {{"largura_fenda", 0.08}, {"posicao_fenda", 0.0}}), "largura_fenda",
       "mais larga"},
      {descricao("d", {{"posicao_fenda", 0.0375}}), "posicao_fenda", "cortar o grao"},
      {descricao("haste_tubo", {{"Di", 0.03}, {"diametro_haste", 0.03}}), "diametro_haste",
       "dentro do tubo"},
      {descricao("haste_tubo", {{"Di", 0.075}, {"diametro_haste", 0.01}}), "Di", "menor que De"},
      {com(descricao("macico", {}), [](auto& d) { d.faces_inibidas = 2; }), "faces_inibidas",
       "ao menos uma"},
      {descricao("contorno", {}, std::vector<Contorno>{quadrado}), nullptr, ""},
      {descricao("contorno", {}, std::vector<Contorno>{{{0, 0}, {0.01, 0}}}), "contorno",
       "menos de 3"},
      {descricao("contorno", {},
                 std::vector<Contorno>{{{0, 0}, {0.01, 0.01}, {0.01, 0}, {0, 0.01}}}),
       "contorno", "cruza"},
      {descricao("contorno", {},
                 std::vector<Contorno>{{{0, 0}, {0.01, 0}, {0.01, 0.01}, {0.01, 0}, {0, 0.01}}}),
       "contorno", "cruza"},
      {descricao("contorno", {}, std::vector<Contorno>{{{0, 0}, {10, 0}, {10, 10}, {0, 10}}}),
       "contorno", "parecem estar em milimetros"},
      {descricao("contorno", {}, std::vector<Contorno>{{{0, 0}, {0.05, 0}, {0.05, 0.01}}}),
       "contorno", "sai do involucro"},
      {descricao("conico", {}), "forma",
       "as formas sao: bates, lua, finocyl, estrela, x, "
       "fenda_c, d, haste_tubo, macico, contorno"},
      {descricao("lua", {{"Di", 0.02}, {"excentricidade", 0.0}, {"aletas", 3}}), "aletas",
       "nao le a chave aletas"},
      {descricao("lua", {{"Di", 0.02}}), "excentricidade", "precisa da chave"},
      {descricao("x", {{"largura_fenda", 0.006}, {"comprimento_fenda", 0.02}},
                 std::vector<Contorno>{quadrado}),
       "contorno", "nao le a chave contorno"},
      {descricao("bates", {{"Di", 0.02}}), nullptr, ""},
      {descricao("bates", {{"Di", 0.02}, {"pontas", 5}}), "pontas", "nao le"},
  };
  for (const Erro& e : erros) {
    SCOPED_TRACE(e.d.forma + (e.chave ? std::string(" ") + e.chave : std::string(" (sem erro)")));
    const FormaCriada c = cria_forma(e.d);
    if (!e.chave) {
      EXPECT_TRUE(c.problemas.empty()) << c.problemas.front().texto;
      EXPECT_TRUE(c.forma);
      continue;
    }
    EXPECT_FALSE(c.forma);
    ASSERT_FALSE(c.problemas.empty());
    EXPECT_EQ(c.problemas.front().chave, e.chave);
    EXPECT_NE(c.problemas.front().texto.find(e.trecho), std::string::npos)
        << c.problemas.front().texto;
  }
}

// A port that touches the casing at ignition is warned, but not a slot or a
// flat that reach it by design.
TEST(Secao, PortaQueTocaOInvolucro) {
  struct Aviso {
    DescricaoSegmento d;
    bool avisa;
  };
  const std::vector<Aviso> casos_aviso{
      {descricao("lua", {{"Di", 0.03}, {"excentricidade", 0.0225}}), true},
      {descricao("lua", {{"Di", 0.03}, {"excentricidade", 0.02}}), false},
      {descricao("estrela", {{"pontas", 4}, {"largura_ponta", 0.01}, {"comprimento_ponta", Re}}),
       true},
      {descricao("contorno", {}, std::vector<Contorno>{{{0, 0}, {Re, 0}, {0, 0.01}}}), true},
      {descricao("fenda_c", {{"largura_fenda", 0.006}, {"posicao_fenda", 0.0}}), false},
      {descricao("d", {{"posicao_fenda", 0.0}}), false},
      {casos().front().d, false},
  };
  for (const Aviso& a : casos_aviso) {
    SCOPED_TRACE(a.d.forma);
    const FormaCriada c = cria_forma(a.d);
    EXPECT_TRUE(c.problemas.empty());
    EXPECT_EQ(c.avisos.size(), a.avisa ? 1u : 0u);
    if (a.avisa) {
      EXPECT_NE(c.avisos.front().texto.find("toca o involucro"), std::string::npos);
    }
  }
}

// Equal sections share one table, whatever their lengths; another section
// has its own.
TEST(Secao, SecoesIguaisDividemATabela) {
  DescricaoSegmento d = casos().front().d;
  const std::unique_ptr<Forma> a = cria(d);
  d.L = 0.05;
  d.faces_inibidas = 1;
  const std::unique_ptr<Forma> b = cria(d);
  d.valores[0].valor = 0.026;
  const std::unique_ptr<Forma> c = cria(d);
  EXPECT_EQ(&tabela(*a), &tabela(*b));
  EXPECT_NE(&tabela(*a), &tabela(*c));
}

// The picture's outlines: the casing first, then the port's, which enclose
// the port's area (arcs drawn as polylines).
TEST(Secao, ContornosDaFrente) {
  for (const Caso& c : casos()) {
    SCOPED_TRACE(c.nome);
    const std::unique_ptr<Forma> f = cria(c.d);
    ASSERT_TRUE(f);
    for (double fr : {0.0, 0.3, 0.7}) {
      const double x = fr * f->espessura();
      const std::vector<Contorno> cs = f->contorno(x);
      ASSERT_GE(cs.size(), 2u);
      for (const Ponto2& p : cs.front()) EXPECT_NEAR(std::hypot(p[0], p[1]), Re, 1e-12);
      double area = 0.0;
      for (std::size_t k = 1; k < cs.size(); ++k)
        for (std::size_t i = 0; i < cs[k].size(); ++i) {
          const Ponto2 p = cs[k][i], q = cs[k][(i + 1) % cs[k].size()];
          area += 0.5 * (p[0] * q[1] - p[1] * q[0]);
        }
      // Outer rings and holes come with opposite turns: their sum is the area.
      EXPECT_LT(relativa(std::fabs(area), f->area_porta(x)), 3e-3) << x;
    }
  }
}

// The 75 mm finocyl: propellant and burning area for the record.
TEST(Secao, Finocyl75mm) {
  const std::unique_ptr<Forma> f = cria(casos().front().d);
  ASSERT_TRUE(f);
  const double massa = 1800.0 * f->volume_propelente().value();
  std::printf(
      "  finocyl 75 mm: massa %.4f kg, Ab(0) %.3f cm2, Ab(6 mm) %.3f cm2, Ab(13 mm) %.3f "
      "cm2, web %.4f mm\n",
      massa, f->area(0.0) * 1e4, f->area(0.006) * 1e4, f->area(0.013) * 1e4, f->espessura() * 1e3);
  // Its initial perimeter by hand: the core's arcs between the fins and each
  // fin's sides past the core and its end.
  const double meio = std::asin(0.002 / 0.0125);
  const double S0 =
      0.0125 * (dois_pi - 6 * 2 * meio) + 6 * (2 * (0.0245 - 0.0125 * std::cos(meio)) + 0.004);
  EXPECT_LT(relativa(tabela(*f).S(0.0), S0), 1e-12);
}
