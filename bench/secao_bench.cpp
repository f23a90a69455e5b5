// The cost of a shape's table (checks, web and measures, as a segment is
// made), and the two polygon libraries of Debian measured on the same
// sections: each grows the convex pieces as polygons (arcs of n points per
// turn), unites them and cuts them by the casing, and its S and F are held
// against the exact measure up to 99 % of the web.
//
//   cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DTAVRUM_BENCH=ON
//   cmake --build build --target tavrum_secao_bench && ./build/bench/tavrum_secao_bench

#include <benchmark/benchmark.h>

#include <algorithm>
#include <boost/geometry.hpp>
#include <boost/geometry/geometries/linestring.hpp>
#include <boost/geometry/geometries/multi_linestring.hpp>
#include <boost/geometry/geometries/multi_polygon.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>
#include <cmath>
#include <memory>
#include <string>
#include <vector>
#ifdef TAVRUM_CLIPPER
#include <polyclipping/clipper.hpp>
#endif

#include "engine/marcha.h"
#include "input/ajustes.h"
#include "input/simulacao.h"
#include "models/constantes.h"
#include "models/formas/catalogo.h"
#include "models/grao.h"
#include "models/formas/segmento_secao.h"
#include "models/secao.h"
#include "models/tabela_secao.h"

using namespace tavrum;

namespace {

DescricaoSegmento descricao(const char* forma, std::vector<ValorForma> valores,
                            std::optional<std::vector<Contorno>> contorno = std::nullopt) {
  return {.forma = forma,
          .De = 0.075,
          .L = 0.12,
          .faces_inibidas = 0,
          .valores = std::move(valores),
          .contorno = std::move(contorno)};
}

const std::vector<DescricaoSegmento>& formas() {
  static const std::vector<DescricaoSegmento> f{
      descricao(
          "finocyl",
          {{"Di", 0.025}, {"aletas", 6}, {"largura_aleta", 0.004}, {"comprimento_aleta", 0.012}}),
      descricao("lua", {{"Di", 0.02}, {"excentricidade", 0.01}}),
      descricao("estrela", {{"pontas", 5}, {"largura_ponta", 0.012}, {"comprimento_ponta", 0.025}}),
      descricao("x", {{"largura_fenda", 0.006}, {"comprimento_fenda", 0.025}}),
      descricao("fenda_c", {{"largura_fenda", 0.006}, {"posicao_fenda", -0.01}}),
      descricao("d", {{"posicao_fenda", 0.015}}),
      descricao("contorno", {},
                std::vector<Contorno>{{{-0.01, -0.01},
                                       {-0.01, 0.02},
                                       {0.0, 0.02},
                                       {0.0, 0.0},
                                       {0.02, 0.0},
                                       {0.02, -0.01}}}),
      descricao("haste_tubo", {{"Di", 0.03}, {"diametro_haste", 0.012}}),
      descricao("macico", {}),
  };
  return f;
}

void Tabela(benchmark::State& state) {
  const DescricaoSegmento& d = formas()[static_cast<std::size_t>(state.range(0))];
  state.SetLabel(d.forma);
  std::size_t pontos = 0;
  // The last tables measured are kept for the next grain of the same
  // section: a shape with a table measures its section anew at each pass.
  const FormaCriada feita = cria_forma(d);
  const auto* tabela =
      dynamic_cast<const TabelaSecao*>(&dynamic_cast<const SegmentoSecao&>(*feita.forma).perfil());
  for (auto _ : state) {
    if (tabela) {
      const TabelaSecao t(tabela->secao());
      benchmark::DoNotOptimize(t.espessura());
      pontos = t.pontos();
    } else {
      FormaCriada f = cria_forma(d);
      benchmark::DoNotOptimize(f.forma->espessura());
    }
  }
  state.counters["pontos"] = static_cast<double>(pontos);
}
BENCHMARK(Tabela)->DenseRange(0, 8)->Unit(benchmark::kMillisecond);

// One exact measure of the finocyl at half its web.
void MedidaExata(benchmark::State& state) {
  FormaCriada f = cria_forma(formas()[0]);
  const auto& t =
      dynamic_cast<const TabelaSecao&>(dynamic_cast<const SegmentoSecao&>(*f.forma).perfil());
  const double x = 0.5 * t.espessura();
  for (auto _ : state) benchmark::DoNotOptimize(t.secao().mede(x));
}
BENCHMARK(MedidaExata)->Unit(benchmark::kMicrosecond);

// A table's lookup, as the march makes it at each step.
void Consulta(benchmark::State& state) {
  FormaCriada f = cria_forma(formas()[0]);
  const Forma& forma = *f.forma;
  const double w = forma.espessura();
  double x = 0.0;
  for (auto _ : state) {
    x += 1e-4 * w;
    if (x >= w) x = 0.0;
    benchmark::DoNotOptimize(forma.area(x));
  }
}
BENCHMARK(Consulta);

// --- A finocyl's step against a BATES step -------------------------------

// The bundled finocyl motor (two 75 mm segments, 25 mm core, 6 fins 4 x 12
// mm, KNSB, two-phase model) and a stack of two BATES segments of its De,
// Di and L whose throat gives the same Kn at ignition.
Simulacao motor_pilha(bool finocyl) {
  Caso c = caso_com_numerica_padrao();
  c.Dg = 0.017;
  c.De = 0.075;
  c.Di = 0.025;
  c.L = 0.12;
  c.grao = grao_pilha;
  c.rho_p = 1800.0;
  c.a = 1.007e-4;
  c.n = 0.319;
  std::vector<std::string> avisos;
  const std::string forma =
      finocyl ? "forma = \"finocyl\"\naletas = 6\nlargura_aleta = 0.004\ncomprimento_aleta = 0.012\n"
              : "";
  c.modelo = ajustes_do_texto("[modelo]\nescoamento = \"bifasico\"\neficiencia_bocal = 0.85\n"
                              "[propelente]\nnome = \"KNSB\"\n[grao]\nsegmentos = 2\n" + forma,
                              "tavrum.toml", c, avisos)
                 .modelo;
  return monta_simulacao(c, std::nullopt);
}

// Burning steps of the finocyl's whole burn.
int64_t passos_finocyl() {
  static const int64_t n = [] {
    const Simulacao s = motor_pilha(true);
    Marcha m = inicia_marcha(s, monta_grao(s.motor.grao, s.numerica.dt).g);
    while (avanca(m).tipo != Avanco::Tipo::fim) {
    }
    return static_cast<int64_t>(m.totais.linhas_queima);
  }();
  return n;
}

// Arg 0: the BATES stack; arg 1: the finocyl. Each marches the finocyl's
// burning steps (the BATES stack, of the thicker web, is still burning);
// the cost per step is the time over them.
void PassoPilha(benchmark::State& state) {
  const bool finocyl = state.range(0) == 1;
  state.SetLabel(finocyl ? "finocyl" : "bates");
  Simulacao s = motor_pilha(finocyl);
  if (!finocyl) {
    const Simulacao f = motor_pilha(true);
    const double Ab_f = monta_grao(f.motor.grao, f.numerica.dt).g.Ab;
    const double Ab_b = monta_grao(s.motor.grao, s.numerica.dt).g.Ab;
    poe_garganta(s.motor.bocal, f.motor.bocal.Dg * std::sqrt(Ab_b / Ab_f));
  }
  const int64_t n = passos_finocyl();
  for (auto _ : state) {
    Marcha m = inicia_marcha(s, monta_grao(s.motor.grao, s.numerica.dt).g);
    for (int64_t k = 0; k < n; ++k) benchmark::DoNotOptimize(avanca(m));
  }
  state.counters["s/passo"] = benchmark::Counter(
      static_cast<double>(n) * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["passos"] = static_cast<double>(n);
}
BENCHMARK(PassoPilha)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The finocyl segment of the bundled motor: its propellant at 1800 kg/m3
// and its burning area at x = 0, 6 and 13 mm (counters, kg and m2).
void FinocylDaNota(benchmark::State& state) {
  FormaCriada f = cria_forma(formas()[0]);
  for (auto _ : state) benchmark::DoNotOptimize(f.forma->area(0.0));
  state.counters["massa_kg"] = 1800.0 * *f.forma->volume_propelente();
  state.counters["Ab_0mm"] = f.forma->area(0.0);
  state.counters["Ab_6mm"] = f.forma->area(0.006);
  state.counters["Ab_13mm"] = f.forma->area(0.013);
  state.counters["web_mm"] = f.forma->espessura() * 1e3;
}
BENCHMARK(FinocylDaNota);

// --- The libraries ---------------------------------------------------------

struct Medida {
  double S, F;
};

namespace bg = boost::geometry;
using PontoBg = bg::model::d2::point_xy<double>;
using PoligonoBg = bg::model::polygon<PontoBg>;
using MultiBg = bg::model::multi_polygon<PoligonoBg>;
using LinhaBg = bg::model::linestring<PontoBg>;
using LinhasBg = bg::model::multi_linestring<LinhaBg>;

bool convexo(const Contorno& c) {
  const std::size_t n = c.size();
  for (std::size_t k = 0; k < n; ++k) {
    const Ponto2 a = c[(k + n - 1) % n], b = c[k], p = c[(k + 1) % n];
    if ((b[0] - a[0]) * (p[1] - b[1]) - (b[1] - a[1]) * (p[0] - b[0]) < 0.0) return false;
  }
  return true;
}

PoligonoBg circulo_bg(Ponto2 c, double r, int n) {
  PoligonoBg p;
  for (const Ponto2& q : circulo_poligonal(c, r, n)) bg::append(p.outer(), PontoBg(q[0], q[1]));
  bg::correct(p);
  return p;
}

Medida medida_boost(const Secao& s, double x, int n) {
  const bg::strategy::buffer::distance_symmetric<double> dist(x);
  const bg::strategy::buffer::join_round join(n);
  const bg::strategy::buffer::end_round fim(n);
  const bg::strategy::buffer::point_circle ponto(n);
  const bg::strategy::buffer::side_straight lado;
  std::vector<MultiBg> pecas;
  for (const DiscoPorta& d : s.porta().discos)
    pecas.push_back({circulo_bg(d.centro, d.raio + x, n)});
  for (const Contorno& c : s.porta().poligonos) {
    PoligonoBg p;
    for (const Ponto2& q : c) bg::append(p.outer(), PontoBg(q[0], q[1]));
    bg::correct(p);
    if (x <= 0.0) {
      pecas.push_back({p});
      continue;
    }
    // Only convex pieces are grown: a concave outline is itself and a
    // capsule about each edge.
    if (convexo(c)) {
      MultiBg m;
      bg::buffer(p, m, dist, lado, join, fim, ponto);
      pecas.push_back(m);
      continue;
    }
    pecas.push_back({p});
    for (std::size_t k = 0; k < c.size(); ++k) {
      LinhaBg l{{c[k][0], c[k][1]}, {c[(k + 1) % c.size()][0], c[(k + 1) % c.size()][1]}};
      MultiBg m;
      bg::buffer(l, m, dist, lado, join, fim, ponto);
      pecas.push_back(m);
    }
  }
  MultiBg uniao;
  for (const MultiBg& p : pecas) {
    MultiBg novo;
    bg::union_(uniao, p, novo);
    uniao = std::move(novo);
  }
  const PoligonoBg casco = circulo_bg({0.0, 0.0}, s.Re(), n);
  MultiBg cortado;
  bg::intersection(uniao, casco, cortado);
  LinhasBg bordas;
  for (const PoligonoBg& p : uniao) {
    auto anel = [&bordas](const auto& r) { bordas.push_back(LinhaBg(r.begin(), r.end())); };
    anel(p.outer());
    for (const auto& f : p.inners()) anel(f);
  }
  LinhasBg dentro;
  bg::intersection(bordas, casco, dentro);
  return {static_cast<double>(bg::length(dentro)), bg::area(casco) - bg::area(cortado)};
}

#ifdef TAVRUM_CLIPPER
namespace cl = ClipperLib;
constexpr double escala = 1e9;  // nanometres

cl::Path caminho(const std::vector<Ponto2>& c) {
  cl::Path p;
  for (const Ponto2& q : c)
    p.push_back({static_cast<cl::cInt>(std::llround(q[0] * escala)),
                 static_cast<cl::cInt>(std::llround(q[1] * escala))});
  return p;
}

Medida medida_clipper(const Secao& s, double x, int n) {
  cl::Paths pecas;
  for (const DiscoPorta& d : s.porta().discos)
    pecas.push_back(caminho(circulo_poligonal(d.centro, d.raio + x, n)));
  for (const Contorno& c : s.porta().poligonos) {
    if (x <= 0.0) {
      pecas.push_back(caminho(c));
      continue;
    }
    cl::ClipperOffset o;
    // The sagitta of an arc of radius x cut in n per turn.
    o.ArcTolerance = std::max(1.0, x * escala * (1.0 - std::cos(pi / n)));
    if (convexo(c)) {
      o.AddPath(caminho(c), cl::jtRound, cl::etClosedPolygon);
    } else {
      pecas.push_back(caminho(c));
      for (std::size_t k = 0; k < c.size(); ++k)
        o.AddPath(caminho({c[k], c[(k + 1) % c.size()]}), cl::jtRound, cl::etOpenRound);
    }
    cl::Paths g;
    o.Execute(g, x * escala);
    pecas.insert(pecas.end(), g.begin(), g.end());
  }
  cl::Paths uniao;
  {
    cl::Clipper c;
    c.AddPaths(pecas, cl::ptSubject, true);
    c.Execute(cl::ctUnion, uniao, cl::pftNonZero, cl::pftNonZero);
  }
  const cl::Path casco = caminho(circulo_poligonal({0.0, 0.0}, s.Re(), n));
  cl::Paths cortado;
  {
    cl::Clipper c;
    c.AddPaths(uniao, cl::ptSubject, true);
    c.AddPath(casco, cl::ptClip, true);
    c.Execute(cl::ctIntersection, cortado, cl::pftNonZero, cl::pftNonZero);
  }
  double area = 0.0;
  for (const cl::Path& p : cortado) area += cl::Area(p);
  cl::Paths abertos;
  {
    cl::Paths bordas = uniao;
    for (cl::Path& b : bordas) b.push_back(b.front());
    cl::Clipper c;
    c.AddPaths(bordas, cl::ptSubject, false);
    c.AddPath(casco, cl::ptClip, true);
    cl::PolyTree arvore;
    c.Execute(cl::ctIntersection, arvore, cl::pftNonZero, cl::pftNonZero);
    cl::OpenPathsFromPolyTree(arvore, abertos);
  }
  double S = 0.0;
  for (const cl::Path& p : abertos)
    for (std::size_t k = 0; k + 1 < p.size(); ++k)
      S += std::hypot(static_cast<double>(p[k + 1].X - p[k].X),
                      static_cast<double>(p[k + 1].Y - p[k].Y));
  return {S / escala, (cl::Area(casco) - area) / (escala * escala)};
}
#endif

// The worst relative error of S and of F at 40 points up to 99 % of the web.
template <class Mede>
void compara(benchmark::State& state, Mede mede) {
  const DescricaoSegmento& d = formas()[static_cast<std::size_t>(state.range(0))];
  const int n = static_cast<int>(state.range(1));
  state.SetLabel(d.forma);
  FormaCriada f = cria_forma(d);
  const auto& t =
      dynamic_cast<const TabelaSecao&>(dynamic_cast<const SegmentoSecao&>(*f.forma).perfil());
  const Secao& s = t.secao();
  double eS = 0.0, eF = 0.0;
  for (int k = 0; k <= 40; ++k) {
    const double x = 0.99 * t.espessura() * k / 40;
    const MedidaSecao exata = s.mede(x);
    const Medida m = mede(s, x, n);
    eS = std::max(eS, std::fabs(m.S - exata.S) / exata.S);
    eF = std::max(eF, std::fabs(m.F - exata.F) / exata.F);
  }
  const double x = 0.5 * t.espessura();
  for (auto _ : state) benchmark::DoNotOptimize(mede(s, x, n));
  state.counters["erro_S"] = eS;
  state.counters["erro_F"] = eF;
}

void Boost(benchmark::State& state) { compara(state, medida_boost); }
BENCHMARK(Boost)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6}, {90, 360, 1440}})
    ->Unit(benchmark::kMicrosecond);
#ifdef TAVRUM_CLIPPER
void Clipper(benchmark::State& state) { compara(state, medida_clipper); }
BENCHMARK(Clipper)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6}, {90, 360, 1440}})
    ->Unit(benchmark::kMicrosecond);
#endif

}  // namespace

BENCHMARK_MAIN();
