// The picture of a stack's cross-sections: one panel per distinct segment,
// the casing and ten fronts each, every outline bounded in points, the
// script in CR LF records with the title only inside quoted text; and the
// real plotter drawing it for every shape.

#include "reports/grafico_secao.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "execucao.h"
#include "io/texto.h"
#include "models/formas/catalogo.h"

using namespace tavrum;

namespace fs = std::filesystem;

namespace {

constexpr double De = 0.075, L = 0.12;

DescricaoSegmento finocyl() {
  return {.forma = "finocyl",
          .De = De,
          .Di = 0.025,
          .L = L,
          .valores = {{"aletas", 6}, {"largura_aleta", 0.004}, {"comprimento_aleta", 0.012}}};
}

// One segment of each shape, values a designer might choose for 75 mm.
std::vector<DescricaoSegmento> uma_de_cada() {
  return {
      {.forma = "bates", .De = De, .Di = 0.03, .L = L},
      finocyl(),
      {.forma = "estrela",
       .De = De,
       .L = L,
       .valores = {{"pontas", 5}, {"largura_ponta", 0.012}, {"comprimento_ponta", 0.022}}},
      {.forma = "lua", .De = De, .Di = 0.025, .L = L, .valores = {{"excentricidade", 0.015}}},
      {.forma = "x",
       .De = De,
       .L = L,
       .valores = {{"largura_fenda", 0.005}, {"comprimento_fenda", 0.025}}},
      {.forma = "fenda_c",
       .De = De,
       .L = L,
       .valores = {{"largura_fenda", 0.006}, {"posicao_fenda", 0.0}}},
      {.forma = "d", .De = De, .L = L, .valores = {{"posicao_fenda", 0.02}}},
      {.forma = "haste_tubo", .De = De, .Di = 0.045, .L = L, .valores = {{"diametro_haste", 0.02}}},
      {.forma = "macico", .De = De, .L = L},
      {.forma = "contorno",
       .De = De,
       .L = L,
       .contorno = std::vector<Contorno>{{{-0.01, -0.01}, {0.015, -0.005}, {0.0, 0.02}}}},
  };
}

GeometriaGrao pilha(const std::vector<DescricaoSegmento>& segmentos) {
  GeometriaGrao g;
  g.pilha = true;
  for (const DescricaoSegmento& d : segmentos) {
    FormaCriada f = cria_forma(d);
    EXPECT_TRUE(f.problemas.empty()) << d.forma << ": " << f.problemas.front().texto;
    if (f.forma) g.segmentos.push_back({.forma = std::move(f.forma), .x = 0.0});
  }
  return g;
}

std::vector<std::string> registros(const std::string& s) {
  std::vector<std::string> r;
  std::size_t inicio = 0;
  for (std::size_t fim; (fim = s.find("\r\n", inicio)) != std::string::npos; inicio = fim + 2)
    r.push_back(s.substr(inicio, fim - inicio));
  EXPECT_EQ(inicio, s.size()) << "the script ends with CR LF";
  return r;
}

// The data blocks after each plot record, each a list of outlines (apart by
// blank records) of points (mm).
using Bloco = std::vector<std::vector<std::array<double, 2>>>;
std::vector<Bloco> blocos(const std::vector<std::string>& rs) {
  std::vector<Bloco> b;
  bool dentro = false;
  for (const std::string& r : rs) {
    if (r.rfind("plot ", 0) == 0 || r.rfind(" plot ", 0) == 0) {
      dentro = true;
      b.push_back({{}});
      continue;
    }
    if (!dentro) continue;
    if (r == " e") {
      b.push_back({{}});
      continue;
    }
    if (r.empty()) {
      b.back().push_back({});
      continue;
    }
    std::istringstream in(r);
    double x = 0, y = 0;
    if (in >> x >> y) {
      b.back().back().push_back({x, y});
    } else {
      b.pop_back();  // a record that is not data: the block list ends
      dentro = false;
    }
  }
  if (!b.empty() && b.back().size() == 1 && b.back().front().empty()) b.pop_back();
  return b;
}

// The area a front's outlines enclose (mm2), each counted once.
double area(const Bloco& b) {
  double a = 0;
  for (const auto& c : b) {
    double s = 0;
    for (std::size_t k = 0; k + 1 < c.size(); ++k)
      s += c[k][0] * c[k + 1][1] - c[k + 1][0] * c[k][1];
    a += std::fabs(s) / 2;
  }
  return a;
}

double raio_maximo(const Bloco& b) {
  double r = 0;
  for (const auto& c : b)
    for (const auto& p : c) r = std::max(r, std::hypot(p[0], p[1]));
  return r;
}

TEST(GraficoSecao, FinocylScript) {
  const GeometriaGrao g = pilha({finocyl()});
  ASSERT_TRUE(desenha_secao(g));
  const std::string s = script_secao("motor F", g, "motor F'; system('id') H120");
  const std::vector<std::string> rs = registros(s);
  ASSERT_GT(rs.size(), 12u);
  EXPECT_EQ(rs[0], " set term png nocrop enhanced size 640, 640");
  EXPECT_EQ(rs[1], " set out './output/motor F_secao.png'");
  EXPECT_EQ(rs[2], " set multiplot layout 1, 1 title 'motor F''; system(''id'') H120' noenhanced");
  EXPECT_EQ(rs.back(), " unset multiplot");
  const double w = g.segmentos[0].forma->espessura();
  const std::string titulo = " set title 'finocyl (segmento 1): espessura " +
                             formata_numero("%.4g", w * 1000) + " mm, frentes a cada " +
                             formata_numero("%.4g", w * 100) + " mm' noenhanced";
  EXPECT_NE(std::find(rs.begin(), rs.end(), titulo), rs.end()) << s.substr(0, 800);

  // The casing, then ten fronts from the port at ignition (the fins' tips)
  // outwards, each inside the casing and wider than the one before, each a
  // bounded outline.
  const std::vector<Bloco> b = blocos(rs);
  ASSERT_EQ(b.size(), 11u);
  EXPECT_NEAR(raio_maximo(b[0]), 37.5, 1e-3);
  EXPECT_NEAR(raio_maximo(b[1]), std::hypot(12.5 + 12.0, 2.0), 1e-3);
  for (std::size_t k = 1; k < b.size(); ++k) {
    EXPECT_LE(raio_maximo(b[k]), 37.5 + 1e-3) << "front " << k;
    if (k > 1) {
      EXPECT_GT(area(b[k]), area(b[k - 1])) << "front " << k;
    }
    for (const auto& c : b[k]) {
      EXPECT_GE(c.size(), 4u) << "front " << k;
      EXPECT_LE(c.size(), max_pontos_curva + 1) << "front " << k;
      ASSERT_FALSE(c.empty());
      EXPECT_EQ(c.front(), c.back()) << "each outline closed, front " << k;
    }
  }
}

TEST(GraficoSecao, OnePanelPerDistinctSegment) {
  DescricaoSegmento bates{.forma = "bates", .De = De, .Di = 0.03, .L = L};
  DescricaoSegmento curto = finocyl();
  curto.L = 0.05;
  const struct {
    const char* nome;
    std::vector<DescricaoSegmento> segmentos;
    bool desenha;
    const char* layout;  // the multiplot's and the picture's size
    std::vector<const char*> paineis;
  } casos[] = {
      {"BATES only", {bates, bates}, false, "", {}},
      {"two equal finocyls", {finocyl(), finocyl()}, true, "1, 1|640, 640", {"finocyl (segmentos 1, 2)"}},
      {"BATES around a finocyl",
       {bates, finocyl(), bates},
       true,
       "1, 2|1280, 640",
       {"bates (segmentos 1, 3)", "finocyl (segmento 2)"}},
      {"the same section, another length", {finocyl(), curto}, true, "1, 2|1280, 640",
       {"finocyl (segmento 1)", "finocyl (segmento 2)"}},
      {"four shapes",
       {uma_de_cada()[1], uma_de_cada()[2], uma_de_cada()[3], uma_de_cada()[7]},
       true,
       "2, 3|1920, 1280",
       {"finocyl (segmento 1)", "estrela (segmento 2)", "lua (segmento 3)",
        "haste_tubo (segmento 4)"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    const GeometriaGrao g = pilha(c.segmentos);
    EXPECT_EQ(desenha_secao(g), c.desenha);
    if (!c.desenha) continue;
    const std::string s = script_secao("T", g, "T");
    const std::string layout(c.layout);
    const std::string grade = layout.substr(0, layout.find('|'));
    const std::string tamanho = layout.substr(layout.find('|') + 1);
    EXPECT_EQ(s.find(" set term png nocrop enhanced size " + tamanho + "\r\n"), 0u);
    EXPECT_NE(s.find(" set multiplot layout " + grade + " title 'T' noenhanced\r\n"),
              std::string::npos);
    std::vector<std::string> paineis;
    for (const std::string& r : registros(s))
      if (r.rfind(" set title '", 0) == 0) paineis.push_back(r.substr(12, r.find(':') - 12));
    EXPECT_EQ(paineis, std::vector<std::string>(c.paineis.begin(), c.paineis.end()));
  }
  // Past twelve distinct segments the picture keeps the first twelve, says
  // so, and still counts a later copy of one of them in its panel.
  std::vector<DescricaoSegmento> muitos;
  for (int k = 1; k <= 14; ++k) {
    muitos.push_back(finocyl());
    muitos.back().valores[0].valor = k;  // aletas
  }
  muitos.push_back(finocyl());
  const std::string s = script_secao("T", pilha(muitos), "T");
  EXPECT_EQ(s.find(" set term png nocrop enhanced size 1920, 2560\r\n"), 0u);
  EXPECT_NE(s.find(" set multiplot layout 4, 3 title 'T (as 12 primeiras secoes distintas)' "
                   "noenhanced\r\n"),
            std::string::npos);
  EXPECT_NE(s.find(" set title 'finocyl (segmentos 6, 15): "), std::string::npos);
  EXPECT_EQ(s.find("(segmento 13)"), std::string::npos);

  // A grain that is not a stack draws no section.
  GeometriaGrao sozinho = pilha({finocyl()});
  sozinho.pilha = false;
  EXPECT_FALSE(desenha_secao(sozinho));
}

// The real plotter reads every shape's panels without a word, hostile title
// and all, and draws a picture of the size the script asks for.
TEST(GraficoSecao, RealPlotterDrawsEveryShape) {
  const std::string pasta = pasta_do_gnuplot();
  if (pasta.empty()) GTEST_SKIP() << "gnuplot is not installed (apt-get install -y gnuplot-nox)";
  DiretorioTrabalho dir;
  const GeometriaGrao g = pilha(uma_de_cada());
  const std::string titulo = "x`touch PWNED`'; system('touch PWNED')";
  dir.escreve("secao.gnu", script_secao("s", g, titulo + " H120"));
  const std::string comando = "cd '" + dir.caminho().string() + "' && '" + pasta +
                              "/gnuplot' secao.gnu 2> erro.txt";
  ASSERT_EQ(std::system(comando.c_str()), 0) << dir.le("erro.txt");
  EXPECT_EQ(dir.le("erro.txt"), "");
  const std::string png = dir.le("output/s_secao.png");
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  EXPECT_FALSE(dir.existe("PWNED"));
}

}  // namespace
