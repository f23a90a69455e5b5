#include "engine/queima_erosiva.h"

#include <cmath>
#include <limits>

namespace tavrum {

namespace {

// A segment's burning area at its regression, as the grain last computed
// it: none once it has burnt out.
double area_segmento(const GeometriaGrao& g, const Segmento& seg) {
  if (g.pilha && seg.forma->acabou(seg.x)) return 0.0;
  return seg.Ab;
}

}  // namespace

bool erosiva_ligada(const Simulacao& s) {
  return s.motor.escoamento == Escoamento::bifasico && s.motor.propelente.erosao.alfa > 0.0;
}

EstadoErosivo estado_erosivo(const GeometriaGrao& g) {
  const std::size_t n = g.segmentos.size();
  return {.r = std::vector<double>(n, 0.0),
          .dx = std::vector<double>(n, 0.0),
          .razao_max = std::vector<double>(n, 1.0),
          .t_acabou = std::vector<double>(n, std::numeric_limits<double>::quiet_NaN()),
          .sem_convergir = 0};
}

// The law's symbols in its own order (r0, then the flux's terms; r0 and dt or t).
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
double taxa_erosiva(const Erosao& er, double rho_p, double r0, double mdot_antes, double A,
                    double Ap, double Pp, bool& convergiu, double inicio) {
  convergiu = true;
  if (!(Ap > 0.0) || !(Pp > 0.0)) return r0;
  const double Dh = 4.0 * Ap / Pp;
  const double fator_Dh = std::pow(Dh, -0.2);
  double r = inicio > r0 ? inicio : r0;
  for (int32_t k = 0; k < iteracoes_erosivas; ++k) {
    const double G = (mdot_antes + rho_p * A * r) / Ap;
    // G^0.8 exp(-beta rho_p r / G) as one exponential: a third fewer
    // transcendental calls in the loop.
    const double novo =
        G > 0.0 ? r0 + er.alfa * fator_Dh * std::exp(0.8 * std::log(G) - er.beta * rho_p * r / G)
                : r0;
    if (std::fabs(novo - r) <= tolerancia_erosiva * std::fabs(novo)) return novo;
    r = novo;
  }
  convergiu = false;
  return r;
}

// The law's symbols in its own order (r0, then the flux's terms; r0 and dt or t).
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
void taxas_erosivas(const GeometriaGrao& g, const Simulacao& s, double r0, double dt,
                    EstadoErosivo& est) {
  const Propelente& prop = s.motor.propelente;
  double mdot = 0.0;  // burnt per second forward of the segment (kg/s)
  for (std::size_t k = 0; k < g.segmentos.size(); ++k) {
    const Segmento& seg = g.segmentos[k];
    const double A = area_segmento(g, seg);
    bool convergiu = true;
    const double r = A > 0.0 ? taxa_erosiva(prop.erosao, prop.rho_p, r0, mdot, A,
                                            seg.forma->area_porta(seg.x),
                                            seg.forma->perimetro_porta(seg.x), convergiu,
                                            est.r[k])
                             : r0;
    if (!convergiu) ++est.sem_convergir;
    est.r[k] = r;
    est.dx[k] = r * dt;
    mdot += prop.rho_p * A * r;
    if (r0 > 0.0 && A > 0.0 && r / r0 > est.razao_max[k]) est.razao_max[k] = r / r0;
  }
}

// The law's symbols in its own order (r0, then the flux's terms; r0 and dt or t).
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
double gerado_erosivo(const GeometriaGrao& g, const Simulacao& s, double r0, double t,
                      EstadoErosivo& est) {
  double extra = 0.0;
  for (std::size_t k = 0; k < g.segmentos.size(); ++k) {
    const Segmento& seg = g.segmentos[k];
    extra += area_segmento(g, seg) * (est.r[k] - r0);
    if (g.pilha && std::isnan(est.t_acabou[k]) && seg.forma->acabou(seg.x)) est.t_acabou[k] = t;
  }
  return s.motor.propelente.rho_p * extra;
}

}  // namespace tavrum
