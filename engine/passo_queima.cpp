#include "engine/passo_queima.h"

#include <algorithm>
#include <cmath>

#include "engine/passo.h"
#include "engine/solver.h"

namespace tavrum {

namespace {

// The mass flux through the aft end of the core: all the propellant burnt
// per second over the core's area there; 0 without a core.
double fluxo_na_saida(const GeometriaGrao& g, const Simulacao& s, double r, double gerado_erosivo,
                      bool erosiva) {
  const double porta = area_porta(g);
  if (!(porta > 0.0)) return 0.0;
  return erosiva ? (s.motor.propelente.rho_p * g.Ab * r + gerado_erosivo) / porta
                 : s.motor.propelente.rho_p * g.Ab * r / porta;
}

// The largest mass flux at a segment's aft end: what it and every segment
// forward of it burn per second, over its own port there. A port that is
// narrow forward of a wide one chokes there first.
double fluxo_por_segmento(const GeometriaGrao& g, const Simulacao& s, double r,
                          const EstadoErosivo* erosivo) {
  const double rho_p = s.motor.propelente.rho_p;
  double gerado = 0.0, maximo = 0.0;
  for (std::size_t k = 0; k < g.segmentos.size(); ++k) {
    const Segmento& seg = g.segmentos[k];
    const double rk = erosivo ? erosivo->r[k] : r;
    gerado += rho_p * seg.Ab * rk;
    const double porta = seg.forma->area_porta(seg.x);
    if (porta > 0.0) maximo = std::max(maximo, gerado / porta);
  }
  return maximo;
}

}  // namespace

EstadoPasso estado_inicial(const Simulacao& s, const TaxaQueima& lei) {
  EstadoPasso e;
  e.p = s.ambiente.pa;
  const LeiQueima em_pa = lei.em(s.ambiente.pa);
  e.a = em_pa.a;
  e.n = em_pa.n;
  e.Dg = s.motor.bocal.Dg;
  e.At = s.motor.bocal.At;
  e.gas = avalia_gas(e.p, s);
  e.erosiva = {};
  return e;
}

std::optional<RegistroPasso> passo_queima(EstadoPasso& e, const Simulacao& s, GeometriaGrao& g,
                                          const TaxaQueima& lei, TotaisCorrida& totais) {
  const double dt = s.numerica.dt;
  const double At = e.At;
  // Burn-rate law and the regression's rate: both from the previous step's
  // pressure, never from the pressure being solved.
  e.Vc_ant = g.Vc;
  const double p_ant = e.p;
  const LeiQueima em_p_ant = lei.em(p_ant);
  e.a = em_p_ant.a;
  e.n = em_p_ant.n;
  // p_ant^n is usually known from the last trial of the previous step, and
  // this solve's start takes it from here; a measured table interpolates.
  const double r = lei.forma() == TaxaQueima::Forma::medida
                       ? lei.taxa(p_ant)
                       : e.a * (e.gas.p == p_ant ? potencia(e.gas, e.n) : std::pow(p_ant, e.n));
  const double t = static_cast<double>(e.i) * dt;

  // Advance of the burning surfaces.
  const double dx = r * dt;
  e.x = e.x + dx;
  totais.t_fim = t;
  const bool erosiva = erosiva_ligada(s);
  if (erosiva) {
    if (e.erosiva.r.size() != g.segmentos.size()) e.erosiva = estado_erosivo(g);
    taxas_erosivas(g, s, r, dt, e.erosiva);
  }
  if (erosiva ? avanca_grao(g, e.erosiva.dx, e.i) : avanca_grao(g, dx, e.i)) return std::nullopt;
  if (erosiva) e.gerado_erosivo = gerado_erosivo(g, s, r, t, e.erosiva);

  // Chamber pressure, from the gas at the previous step's pressure.
  const Solucao sol = resolve_passo(e, s, g, true, lei);
  const int64_t iteracoes = sol.iteracoes;

  // Performance.
  Desempenho d = desempenho(e.gas, s, {.At = e.At, .Dg = e.Dg}, e.fmt);
  if (std::isnan(d.Is)) d.Is = 0.0;

  // Totals. A maximum is left alone by a NaN.
  totais.It += dt * d.Fd;
  totais.soma_fmt += d.fmt;
  if (d.Fd > totais.Fd_max) totais.Fd_max = d.Fd;
  if (e.p > totais.p_max) totais.p_max = e.p;
  if (e.p > s.ambiente.pa) totais.soma_pdt += dt * e.p;
  const double Kn = g.Ab / At;
  if (totais.linhas_queima == 0) totais.Kn_inicial = Kn;
  if (Kn > totais.Kn_max) totais.Kn_max = Kn;
  ++totais.linhas_queima;
  if (esgotou(iteracoes, s.numerica.itmax)) ++totais.esgotados_queima;
  if (sol.sem_numero) conta_sem_numero(totais, t);
  if (Kn < 0.0 && totais.linhas_Kn_negativo++ == 0) totais.t_Kn_negativo = t;
  if (d.separou) {
    ++totais.linhas_separadas;
    ++totais.separadas_queima;
  }
  totais.Fd_ultimo = d.Fd;
  const double fluxo = g.formas
                           ? fluxo_por_segmento(g, s, r, erosiva ? &e.erosiva : nullptr)
                           : fluxo_na_saida(g, s, r, e.gerado_erosivo, erosiva);
  if (fluxo > totais.fluxo_max) {
    totais.fluxo_max = fluxo;
    totais.t_fluxo_max = t;
  }

  const RegistroPasso linha = registro_do_passo(e, t, d, iteracoes, {.r = r, .Kn = Kn});
  erode_garganta(e, s);
  return linha;
}

}  // namespace tavrum
