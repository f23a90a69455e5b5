#include "models/secao.h"

#include <algorithm>
// Without the integer rescaling of older Boost releases (later ones drop
// it by default): the pieces united here are convex and of one scale, and
// the rescaling reads values that static analysis cannot follow.
#define BOOST_GEOMETRY_NO_ROBUSTNESS
#include <boost/geometry.hpp>
#include <boost/geometry/geometries/multi_polygon.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>
#include <cmath>
#include <limits>
#include <utility>

#include "models/constantes.h"

namespace tavrum {

// A piece of the grown port's boundary, or the casing: a segment from a to
// b, or an arc about c of radius r from angle t0 sweeping dt counter-
// clockwise. Both are walked with the port on their left, by u from 0 to 1.
struct ElementoSecao {
  bool arco = false;
  Ponto2 a{}, b{};
  Ponto2 c{};
  double r = 0.0, t0 = 0.0, dt = 0.0;
  double xmin = 0.0, xmax = 0.0, ymin = 0.0, ymax = 0.0;
};

namespace {

Ponto2 soma(Ponto2 a, Ponto2 b) { return {a[0] + b[0], a[1] + b[1]}; }
Ponto2 menos(Ponto2 a, Ponto2 b) { return {a[0] - b[0], a[1] - b[1]}; }
Ponto2 vezes(double k, Ponto2 a) { return {k * a[0], k * a[1]}; }
double escalar(Ponto2 a, Ponto2 b) { return a[0] * b[0] + a[1] * b[1]; }
double vetorial(Ponto2 a, Ponto2 b) { return a[0] * b[1] - a[1] * b[0]; }
double norma(Ponto2 a) { return std::sqrt(a[0] * a[0] + a[1] * a[1]); }

double area_orientada(const Contorno& c) {
  double a = 0.0;
  for (std::size_t k = 0; k < c.size(); ++k) a += vetorial(c[k], c[(k + 1) % c.size()]);
  return 0.5 * a;
}

double distancia_segmento(Ponto2 p, Ponto2 a, Ponto2 b) {
  const Ponto2 d = menos(b, a);
  const double dd = escalar(d, d);
  double s = dd > 0.0 ? escalar(menos(p, a), d) / dd : 0.0;
  s = std::clamp(s, 0.0, 1.0);
  return norma(menos(p, soma(a, vezes(s, d))));
}

bool dentro_poligono(Ponto2 p, const Contorno& c) {
  bool dentro = false;
  for (std::size_t i = 0, j = c.size() - 1; i < c.size(); j = i++) {
    if ((c[i][1] > p[1]) != (c[j][1] > p[1]) &&
        p[0] < (c[j][0] - c[i][0]) * (p[1] - c[i][1]) / (c[j][1] - c[i][1]) + c[i][0])
      dentro = !dentro;
  }
  return dentro;
}

// Whether p is within d of the polygon: its edges first, cheaper than
// the crossings.
bool perto_poligono(Ponto2 p, const Contorno& c, double d) {
  const double d2 = d * d;
  for (std::size_t k = 0; k < c.size(); ++k) {
    const Ponto2 a = c[k], b = c[(k + 1) % c.size()];
    const Ponto2 e = menos(b, a), w = menos(p, a);
    const double ee = escalar(e, e);
    const double s = ee > 0.0 ? std::clamp(escalar(w, e) / ee, 0.0, 1.0) : 0.0;
    const Ponto2 r = menos(w, vezes(s, e));
    if (escalar(r, r) <= d2) return true;
  }
  return dentro_poligono(p, c);
}

double distancia_poligono(Ponto2 p, const Contorno& c) {
  if (dentro_poligono(p, c)) return 0.0;
  double d = std::numeric_limits<double>::infinity();
  for (std::size_t k = 0; k < c.size(); ++k)
    d = std::min(d, distancia_segmento(p, c[k], c[(k + 1) % c.size()]));
  return d;
}

ElementoSecao segmento(Ponto2 a, Ponto2 b) {
  ElementoSecao e;
  e.a = a;
  e.b = b;
  e.xmin = std::min(a[0], b[0]);
  e.xmax = std::max(a[0], b[0]);
  e.ymin = std::min(a[1], b[1]);
  e.ymax = std::max(a[1], b[1]);
  return e;
}

ElementoSecao arco(Ponto2 c, double r, double t0, double dt) {
  ElementoSecao e;
  e.arco = true;
  e.c = c;
  e.r = r;
  e.t0 = t0;
  e.dt = dt;
  e.xmin = c[0] - r;
  e.xmax = c[0] + r;
  e.ymin = c[1] - r;
  e.ymax = c[1] + r;
  return e;
}

Ponto2 ponto(const ElementoSecao& e, double u) {
  if (!e.arco) return soma(e.a, vezes(u, menos(e.b, e.a)));
  const double t = e.t0 + u * e.dt;
  return {e.c[0] + e.r * std::cos(t), e.c[1] + e.r * std::sin(t)};
}

// The outward normal (away from the port) at u.
Ponto2 normal(const ElementoSecao& e, double u) {
  if (!e.arco) {
    const Ponto2 d = menos(e.b, e.a);
    const double n = norma(d);
    return {d[1] / n, -d[0] / n};
  }
  const double t = e.t0 + u * e.dt;
  return {std::cos(t), std::sin(t)};
}

double comprimento(const ElementoSecao& e, double u0, double u1) {
  return (e.arco ? e.r * e.dt : norma(menos(e.b, e.a))) * (u1 - u0);
}

// The piece's share of the enclosed area, 1/2 of the integral of x dy - y dx.
double green(const ElementoSecao& e, double u0, double u1) {
  if (!e.arco) return 0.5 * vetorial(ponto(e, u0), ponto(e, u1));
  const double t0 = e.t0 + u0 * e.dt, t1 = e.t0 + u1 * e.dt;
  return 0.5 * (e.r * e.r * (t1 - t0) + e.c[0] * e.r * (std::sin(t1) - std::sin(t0)) -
                e.c[1] * e.r * (std::cos(t1) - std::cos(t0)));
}

// Where on the arc e the point p of its circle lies, u in [0, 1], or a value
// outside when it is not on the arc.
double parametro_arco(const ElementoSecao& e, Ponto2 p) {
  double d = std::atan2(p[1] - e.c[1], p[0] - e.c[0]) - e.t0;
  d = std::fmod(d, dois_pi);
  if (d < 0.0) d += dois_pi;
  if (e.dt >= dois_pi) return d / dois_pi;
  constexpr double folga = 1e-9;
  if (d > dois_pi - folga) d -= dois_pi;
  return d / e.dt;
}

bool no_intervalo(double u) {
  constexpr double folga = 1e-9;
  return u >= -folga && u <= 1.0 + folga;
}

// Points where the line a + s (b - a) meets the circle about c of radius r.
int corta_reta_circulo(Ponto2 a, Ponto2 b, Ponto2 c, double r, double s[2]) {
  const Ponto2 d = menos(b, a), f = menos(a, c);
  const double A = escalar(d, d), B = 2.0 * escalar(d, f), C = escalar(f, f) - r * r;
  const double disc = B * B - 4.0 * A * C;
  if (A <= 0.0 || disc < 0.0) return 0;
  const double q = std::sqrt(disc);
  s[0] = (-B - q) / (2.0 * A);
  s[1] = (-B + q) / (2.0 * A);
  return 2;
}

// Adds where e meets g, as parameters of each: ue for e, ug for g.
void cortes(const ElementoSecao& e, const ElementoSecao& g, std::vector<double>& ue,
            std::vector<double>& ug) {
  if (e.xmax < g.xmin || g.xmax < e.xmin || e.ymax < g.ymin || g.ymax < e.ymin) return;
  if (!e.arco && !g.arco) {
    const Ponto2 d = menos(e.b, e.a), h = menos(g.b, g.a), w = menos(g.a, e.a);
    const double den = vetorial(d, h);
    if (den == 0.0) return;
    const double s = vetorial(w, h) / den, t = vetorial(w, d) / den;
    if (no_intervalo(t) && no_intervalo(s)) {
      ue.push_back(s);
      ug.push_back(t);
    }
    return;
  }
  if (e.arco != g.arco) {
    const ElementoSecao& seg = e.arco ? g : e;
    const ElementoSecao& arc = e.arco ? e : g;
    std::vector<double>& us = e.arco ? ug : ue;
    std::vector<double>& ua = e.arco ? ue : ug;
    double s[2];
    const int n = corta_reta_circulo(seg.a, seg.b, arc.c, arc.r, s);
    for (int k = 0; k < n; ++k) {
      if (!no_intervalo(s[k])) continue;
      const double u = parametro_arco(arc, ponto(seg, s[k]));
      if (!no_intervalo(u)) continue;
      us.push_back(s[k]);
      ua.push_back(u);
    }
    return;
  }
  const Ponto2 d = menos(g.c, e.c);
  const double D = norma(d);
  if (D == 0.0 || D > e.r + g.r || D < std::fabs(e.r - g.r)) return;
  const double a = (D * D + e.r * e.r - g.r * g.r) / (2.0 * D);
  const double h = std::sqrt(std::max(0.0, e.r * e.r - a * a));
  const Ponto2 m = soma(e.c, vezes(a / D, d));
  const Ponto2 p[2] = {{m[0] - h * d[1] / D, m[1] + h * d[0] / D},
                       {m[0] + h * d[1] / D, m[1] - h * d[0] / D}};
  for (const Ponto2& q : p) {
    const double v = parametro_arco(g, q);
    if (!no_intervalo(v)) continue;
    const double u = parametro_arco(e, q);
    if (!no_intervalo(u)) continue;
    ue.push_back(u);
    ug.push_back(v);
  }
}

bool convexo(const Contorno& c) {
  const std::size_t n = c.size();
  for (std::size_t k = 0; k < n; ++k)
    if (vetorial(menos(c[k], c[(k + n - 1) % n]), menos(c[(k + 1) % n], c[k])) < 0.0) return false;
  return true;
}

// Whether p is well inside a disk, or a convex polygon counter-clockwise.
bool bem_dentro(Ponto2 p, const DiscoPorta& d) {
  const Ponto2 r = menos(p, d.centro);
  return escalar(r, r) < d.raio * d.raio * (1.0 - 1e-9);
}
bool bem_dentro(Ponto2 p, const Contorno& c) {
  for (std::size_t k = 0; k < c.size(); ++k) {
    const Ponto2 a = c[k], e = menos(c[(k + 1) % c.size()], a);
    if (vetorial(e, menos(p, a)) <= 1e-9 * escalar(e, e)) return false;
  }
  return true;
}

}  // namespace

// A corner or an edge well inside another piece stays inside that piece as
// both grow: it never bounds the port, and is left out once (a finocyl's
// fins start at the axis, deep in its core).
void Secao::prepara() {
  auto coberto = [this](std::size_t dono, std::initializer_list<Ponto2> ps) {
    auto todos = [&ps](const auto& peca) {
      for (const Ponto2& p : ps)
        if (!bem_dentro(p, peca)) return false;
      return true;
    };
    for (const DiscoPorta& d : porta_.discos)
      if (todos(d)) return true;
    for (std::size_t j = 0; j < porta_.poligonos.size(); ++j)
      if (j != dono && convexo(porta_.poligonos[j]) && todos(porta_.poligonos[j])) return true;
    return false;
  };
  for (std::size_t i = 0; i < porta_.poligonos.size(); ++i) {
    const Contorno& c = porta_.poligonos[i];
    const std::size_t n = c.size();
    Lados l;
    for (std::size_t k = 0; k < n; ++k) {
      const Ponto2 a = c[k], b = c[(k + 1) % n], d = menos(b, a);
      const double m = norma(d);
      l.normais.push_back({d[1] / m, -d[0] / m});
      l.aresta.push_back(!coberto(i, {a, b}));
      const Ponto2 dant = menos(a, c[(k + n - 1) % n]);
      l.canto.push_back(vetorial(dant, d) > 0.0 && !coberto(i, {a}));
    }
    lados_.push_back(std::move(l));
  }
}

// The grown port's candidate boundary at x: every polygon's edges moved out
// by x, an arc about each convex corner, each disk's circle.
std::vector<ElementoSecao> Secao::elementos(double x) const {
  std::vector<ElementoSecao> es;
  for (const DiscoPorta& d : porta_.discos) es.push_back(arco(d.centro, d.raio + x, 0.0, dois_pi));
  for (std::size_t i = 0; i < porta_.poligonos.size(); ++i) {
    const Contorno& c = porta_.poligonos[i];
    const Lados& l = lados_[i];
    const std::size_t n = c.size();
    for (std::size_t k = 0; k < n; ++k) {
      const std::size_t ant = (k + n - 1) % n;
      if (x > 0.0 && l.canto[k]) {
        const double t0 = std::atan2(l.normais[ant][1], l.normais[ant][0]);
        double dt = std::atan2(l.normais[k][1], l.normais[k][0]) - t0;
        if (dt < 0.0) dt += dois_pi;
        if (dt > 0.0) es.push_back(arco(c[k], x, t0, dt));
      }
      if (l.aresta[k])
        es.push_back(segmento(soma(c[k], vezes(x, l.normais[k])),
                              soma(c[(k + 1) % n], vezes(x, l.normais[k]))));
    }
  }
  return es;
}

Secao::Secao(double Re, PortaInicial porta) : Re_(Re), porta_(std::move(porta)) {
  for (Contorno& c : porta_.poligonos)
    if (area_orientada(c) < 0.0) std::reverse(c.begin(), c.end());
  prepara();
}

double Secao::distancia(Ponto2 p) const {
  double d = std::numeric_limits<double>::infinity();
  for (const DiscoPorta& disco : porta_.discos)
    d = std::min(d, std::max(0.0, norma(menos(p, disco.centro)) - disco.raio));
  for (const Contorno& c : porta_.poligonos) {
    if (d == 0.0) break;
    d = std::min(d, distancia_poligono(p, c));
  }
  return d;
}

bool Secao::perto(Ponto2 p, double d) const {
  for (const DiscoPorta& disco : porta_.discos) {
    const Ponto2 r = menos(p, disco.centro);
    const double l = disco.raio + d;
    if (escalar(r, r) <= l * l) return true;
  }
  for (const Contorno& c : porta_.poligonos)
    if (perto_poligono(p, c, d)) return true;
  return false;
}

double Secao::raio_maximo() const {
  double r = 0.0;
  for (const DiscoPorta& d : porta_.discos) r = std::max(r, norma(d.centro) + d.raio);
  for (const Contorno& c : porta_.poligonos)
    for (const Ponto2& p : c) r = std::max(r, norma(p));
  return r;
}

MedidaSecao Secao::mede(double x) const {
  std::vector<ElementoSecao> es = elementos(x);
  const std::size_t n_porta = es.size();
  es.push_back(arco({0.0, 0.0}, Re_, 0.0, dois_pi));  // the casing, last

  // A point this far off a piece, outwards, tells which side the port is on.
  double eps = 1e-9 * Re_;
  if (x > 0.0) eps = std::min(eps, 0.25 * x);
  const double Re2 = Re_ * Re_;

  MedidaSecao m;
  double area = 0.0, parede = 0.0;
  std::vector<std::vector<double>> cs(es.size(), std::vector<double>{0.0, 1.0});
  for (std::size_t i = 0; i < es.size(); ++i)
    for (std::size_t j = i + 1; j < es.size(); ++j) cortes(es[i], es[j], cs[i], cs[j]);
  for (std::size_t i = 0; i < es.size(); ++i) {
    const ElementoSecao& e = es[i];
    std::vector<double>& us = cs[i];
    for (double& u : us) u = std::clamp(u, 0.0, 1.0);
    std::sort(us.begin(), us.end());
    for (std::size_t k = 0; k + 1 < us.size(); ++k) {
      const double u0 = us[k], u1 = us[k + 1];
      if (u1 - u0 <= 1e-15) continue;
      const double um = 0.5 * (u0 + u1);
      const Ponto2 p = ponto(e, um);
      if (i == n_porta) {
        // The casing bounds the port where a point just inside it is in the port.
        if (perto(vezes(1.0 - eps / Re_, p), x)) {
          area += green(e, u0, u1);
          parede += comprimento(e, u0, u1);
        }
        continue;
      }
      if (escalar(p, p) >= Re2) continue;
      const Ponto2 q = soma(p, vezes(eps, normal(e, um)));
      if (!perto(q, x + 0.5 * eps)) {
        m.S += comprimento(e, u0, u1);
        area += green(e, u0, u1);
      }
    }
  }
  m.area_porta = area;
  m.F = pi * Re2 - area;
  m.perimetro_porta = m.S + parede;
  return m;
}

double Secao::espessura() const {
  // F falls as x grows, and a sliver of depth d left near the end still has
  // an area of the order of d squared (d to the 1.5 against the casing):
  // this floor is a few nanometres of web, far above the rounding of F.
  const double piso = 1e-14 * pi * Re_ * Re_;
  double a = 0.0, b = 2.0 * Re_;
  while (b - a > 1e-10) {
    const double m = 0.5 * (a + b);
    if (mede(m).F > piso)
      a = m;
    else
      b = m;
  }
  return b;
}

namespace {

namespace bg = boost::geometry;
using PontoBg = bg::model::d2::point_xy<double>;
using PoligonoBg = bg::model::polygon<PontoBg>;  // clockwise, closed
using MultiBg = bg::model::multi_polygon<PoligonoBg>;

// Points on a full turn of an arc drawn for a picture.
constexpr int pontos_volta = 240;

void arco_em(std::vector<Ponto2>& saida, Ponto2 c, double r, double t0, double dt) {
  const int n = std::max(1, static_cast<int>(std::ceil(dt / dois_pi * pontos_volta)));
  for (int k = 0; k <= n; ++k) {
    const double t = t0 + dt * static_cast<double>(k) / n;
    saida.push_back({c[0] + r * std::cos(t), c[1] + r * std::sin(t)});
  }
}

PoligonoBg poligono_bg(const std::vector<Ponto2>& pontos) {
  PoligonoBg p;
  for (const Ponto2& q : pontos) bg::append(p.outer(), PontoBg(q[0], q[1]));
  bg::correct(p);
  return p;
}

// A convex polygon (counter-clockwise) grown by x: its edges moved out and
// an arc about each corner.
std::vector<Ponto2> convexo_crescido(const Contorno& c, double x) {
  std::vector<Ponto2> s;
  const std::size_t n = c.size();
  for (std::size_t k = 0; k < n; ++k) {
    const Ponto2 dant = menos(c[k], c[(k + n - 1) % n]), d = menos(c[(k + 1) % n], c[k]);
    const double t0 = std::atan2(-dant[0], dant[1]);
    double dt = std::atan2(-d[0], d[1]) - t0;
    if (dt < 0.0) dt += dois_pi;
    if (dt > pi + 1e-6) dt = 0.0;  // a reflex corner; a capsule's ends sweep pi
    arco_em(s, c[k], x, t0, dt);
  }
  return s;
}

}  // namespace

std::vector<Contorno> Secao::frente(double x) const {
  // Growing a concave outline is where polygon libraries fail: only convex
  // pieces are grown (a concave polygon as itself and a capsule about each
  // edge), and the library unites them.
  std::vector<PoligonoBg> pecas;
  for (const DiscoPorta& d : porta_.discos)
    pecas.push_back(poligono_bg(circulo_poligonal(d.centro, d.raio + x, pontos_volta)));
  for (const Contorno& c : porta_.poligonos) {
    if (x <= 0.0 || !convexo(c)) pecas.push_back(poligono_bg(c));
    if (x <= 0.0) continue;
    if (convexo(c)) {
      pecas.push_back(poligono_bg(convexo_crescido(c, x)));
      continue;
    }
    for (std::size_t k = 0; k < c.size(); ++k)
      pecas.push_back(poligono_bg(convexo_crescido({c[k], c[(k + 1) % c.size()]}, x)));
  }
  if (pecas.empty()) return {};
  // The first piece starts the union: the library's scaling reads the
  // extent of both sides, and an empty side has none.
  MultiBg uniao{pecas.front()};
  for (std::size_t k = 1; k < pecas.size(); ++k) {
    MultiBg novo;
    bg::union_(uniao, pecas[k], novo);
    uniao = std::move(novo);
  }
  MultiBg cortado;
  bg::intersection(uniao, poligono_bg(circulo_poligonal({0.0, 0.0}, Re_, pontos_volta)), cortado);
  std::vector<Contorno> saida;
  auto anel = [&saida](const auto& r) {
    Contorno c;
    for (const PontoBg& p : r) c.push_back({p.x(), p.y()});
    if (c.size() > 1) c.pop_back();  // closed rings repeat their first point
    saida.push_back(std::move(c));
  };
  for (const PoligonoBg& p : cortado) {
    anel(p.outer());
    for (const auto& furo : p.inners()) anel(furo);
  }
  return saida;
}

Contorno circulo_poligonal(Ponto2 c, double r, int n) {
  Contorno s;
  s.reserve(static_cast<std::size_t>(n));
  for (int k = 0; k < n; ++k) {
    const double t = dois_pi * static_cast<double>(k) / n;
    s.push_back({c[0] + r * std::cos(t), c[1] + r * std::sin(t)});
  }
  return s;
}

bool contorno_simples(const Contorno& c) {
  const std::size_t n = c.size();
  if (n < 3 || std::fabs(area_orientada(c)) <= 0.0) return false;
  auto orient = [](Ponto2 a, Ponto2 b, Ponto2 p) { return vetorial(menos(b, a), menos(p, a)); };
  auto sobre = [](Ponto2 a, Ponto2 b, Ponto2 p) {
    return std::min(a[0], b[0]) <= p[0] && p[0] <= std::max(a[0], b[0]) &&
           std::min(a[1], b[1]) <= p[1] && p[1] <= std::max(a[1], b[1]);
  };
  auto cruzam = [&](Ponto2 a, Ponto2 b, Ponto2 c2, Ponto2 d) {
    const double o1 = orient(a, b, c2), o2 = orient(a, b, d), o3 = orient(c2, d, a),
                 o4 = orient(c2, d, b);
    if (((o1 > 0 && o2 < 0) || (o1 < 0 && o2 > 0)) && ((o3 > 0 && o4 < 0) || (o3 < 0 && o4 > 0)))
      return true;
    return (o1 == 0 && sobre(a, b, c2)) || (o2 == 0 && sobre(a, b, d)) ||
           (o3 == 0 && sobre(c2, d, a)) || (o4 == 0 && sobre(c2, d, b));
  };
  for (std::size_t i = 0; i < n; ++i) {
    const Ponto2 a = c[i], b = c[(i + 1) % n];
    if (a == b) return false;
    for (std::size_t j = i + 1; j < n; ++j) {
      const Ponto2 p = c[j], q = c[(j + 1) % n];
      if (j == i + 1 || (i == 0 && j == n - 1)) {
        // Neighbours share a point; they may not fold back over each other.
        const Ponto2 comum = j == i + 1 ? b : a;
        const Ponto2 outro_i = j == i + 1 ? a : b, outro_j = j == i + 1 ? q : p;
        if (orient(comum, outro_i, outro_j) == 0.0 &&
            escalar(menos(outro_i, comum), menos(outro_j, comum)) > 0.0)
          return false;
        continue;
      }
      if (cruzam(a, b, p, q)) return false;
    }
  }
  return true;
}

}  // namespace tavrum
