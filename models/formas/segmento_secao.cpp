/*
 * Holds what every cross-section segment shares, so a shape only has to describe its port or give
 * its own profile. Each geometry method reaches the section through perfil(), which builds the
 * profile once, on first use, from cria_perfil. By default that profile is a table measured from
 * the casing radius and the port at ignition. The area, propellant and end-of-burn tests combine
 * the profile's S, F and web with the length left, L - e x. Checks run in two stages: the shared
 * De, L and faces_inibidas checks first, then the shape's own, so a shape's checks always see sane
 * shared values.
 */
#include "models/formas/segmento_secao.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "models/constantes.h"

namespace tavrum {

namespace {
// A relative margin, so the test scales with the casing: for Re = 0.05 it is 5e-11 m.
constexpr double folga_involucro = 1e-9;
}  // namespace

// With Re = 0.05, a radius up to 0.05 (1 + 1e-9) still counts as inside; only past that does the
// port leave the grain.
bool sai_do_involucro(double raio, double Re) { return raio > Re * (1.0 + folga_involucro); }
bool toca_involucro(double raio, double Re) {
  // The touching band runs from Re (1 - 1e-9) up to Re (1 + 1e-9): a radius in it passes the check
  // but should draw a warning.
  return !sai_do_involucro(raio, Re) && raio >= Re * (1.0 - folga_involucro);
}

// The number of burning ends follows from faces_inibidas: 0 gives e = 2, 1 gives 1, and 2 gives 0.
// Out-of-range values are not refused here; confere reports them later.
SegmentoSecao::SegmentoSecao(const DescricaoSegmento& d)
    : De(d.De),
      Re(d.De * 0.5),
      L(d.L),
      faces(d.faces_inibidas),
      e(2.0 - static_cast<double>(d.faces_inibidas)) {}

const PerfilSecao& SegmentoSecao::perfil() const {
  // std::call_once runs the builder once, even across threads. If cria_perfil throws, the flag
  // stays unset and the next call tries again.
  std::call_once(medido_, [this] { perfil_ = cria_perfil(); });
  return *perfil_;
}

std::shared_ptr<const PerfilSecao> SegmentoSecao::cria_perfil() const {
  // The default profile is a table of the section formed by the casing radius and the shape's port
  // at ignition.
  return tabela_secao(Secao(Re, porta()));
}

double SegmentoSecao::area(double x) const {
  // Without this early return, a finished segment could give a negative length L - e x, or go on
  // using a web that is gone.
  if (acabou(x)) return 0.0;
  const PerfilSecao& p = perfil();
  // Example: S = 0.1, F = 0.002, L = 0.1, e = 2 and x = 0.01 give 0.1 * 0.08 + 2 * 0.002 = 0.012
  // m2.
  return p.S(x) * (L - e * x) + e * p.F(x);
}

double SegmentoSecao::propelente(double x) const {
  if (acabou(x)) return 0.0;
  return perfil().F(x) * (L - e * x);
}

double SegmentoSecao::propelente_inicial() const { return perfil().F(0.0) * L; }

double SegmentoSecao::volume_livre_inicial() const { return area_porta(0.0) * L; }

// The segment ends either through its web, across the section, or through its length, from the
// free ends.
bool SegmentoSecao::acabou(double x) const { return x >= perfil().espessura() || L - e * x <= 0.0; }

double SegmentoSecao::espessura() const {
  const double web = perfil().espessura();
  // With both faces inhibited, e = 0 and the length never runs out; the test also avoids dividing
  // by zero.
  return e > 0.0 ? std::min(web, L / e) : web;
}

// The port is whatever part of the casing disc is not propellant.
double SegmentoSecao::area_porta(double x) const { return pi * Re * Re - perfil().F(x); }

double SegmentoSecao::perimetro_porta(double x) const { return perfil().perimetro_porta(x); }

double SegmentoSecao::garganta_maxima() const { return 2.0 * std::sqrt(area_porta(0.0) / pi); }

std::vector<ProblemaForma> SegmentoSecao::confere() const {
  std::vector<ProblemaForma> p;
  if (!(De > 0.0)) p.push_back({"De", "o diametro externo deve ser maior que zero"});
  if (!(L > 0.0)) p.push_back({"L", "o comprimento do segmento deve ser maior que zero"});
  if (faces < 0 || faces > 2) p.push_back({"faces_inibidas", "deve ser 0, 1 ou 2"});
  // Shared problems are returned together, before the shape's checks, which could otherwise divide
  // by or compare against a bad De or L.
  if (!p.empty()) return p;
  return confere_forma();
}

std::vector<ProblemaForma> SegmentoSecao::avisos() const {
  // The check reads the section's farthest port radius. Shapes whose port() is left empty override
  // avisos.
  const Secao s(Re, porta());
  if (toca_involucro(s.raio_maximo(), Re))
    return {{"forma", std::string("a porta do segmento '") + nome() +
                          "' toca o involucro no inicio da queima"}};
  return {};
}

std::vector<Contorno> SegmentoSecao::contorno(double x) const {
  std::vector<Contorno> c{circulo_poligonal({0.0, 0.0}, Re, 180)};
  for (Contorno& f : perfil().frente(x)) c.push_back(std::move(f));
  return c;
}

// An example of the order produced: De, Di, excentricidade, L, faces_inibidas.
std::vector<ValorForma> SegmentoSecao::valores_com(std::vector<ValorForma> proprios) const {
  std::vector<ValorForma> v{{"De", De}};
  v.insert(v.end(), proprios.begin(), proprios.end());
  v.push_back({"L", L});
  v.push_back({"faces_inibidas", static_cast<double>(faces)});
  return v;
}

}  // namespace tavrum
