#include "estudos/alvo.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "estudos/corrida_silenciosa.h"
#include "models/grao.h"
#include "models/illinois.h"

namespace tavrum {

namespace {

// The figure is met within this share of the target.
constexpr double tolerancia_relativa = 1e-4;
// A bracket narrower than this share of its throat stops the search: the
// mean pressure moves in steps as the burn gains or loses a step of dt, so
// it may jump over the target rather than meet it.
constexpr double largura_minima = 1e-9;
// A miss at a closed bracket beyond this share of the target is a jump of
// the figure itself (a band edge of the burn law); a mean pressure that
// moves by a step of dt misses by far less.
constexpr double salto_relevante = 1e-2;
// Halvings of the throat before a target too high is out of reach: 2^-40 of
// the first throat is far below where the pressure reaches the solver's
// ceiling.
constexpr int32_t reducoes_maximas = 40;
// Illinois points after the bracket, a safeguard: the bracket narrows at
// every point, by at least half every few points.
constexpr int32_t pontos_maximos = 200;
// The first throat when the case has none: a quarter of the core.
constexpr double fracao_alma = 0.25;

struct Ponto {
  double Dg;
  double figura;
  double f;  // figura less the target; halved at a stale end by Illinois
};

struct Busca {
  const Simulacao& s;
  Alvo alvo;
  BuscaAlvo r;

  Ponto avalia(double Dg) {
    const TentativaAlvo t = tentativa_alvo(s, alvo.figura, Dg);
    r.tentativas.push_back(t);
    return {.Dg = Dg, .figura = t.figura, .f = t.figura - alvo.valor};
  }
  bool atingiu(const Ponto& p) const {
    return std::fabs(p.figura - alvo.valor) <= tolerancia_relativa * alvo.valor;
  }
  BuscaAlvo resposta(const Ponto& p, bool alcancado) {
    r.alcancado = alcancado;
    r.Dg = p.Dg;
    r.figura = p.figura;
    return r;
  }
  // Out of reach: the range of what was tried, and the trial nearest.
  BuscaAlvo fora_de_alcance() {
    const TentativaAlvo* perto = nullptr;
    bool primeira = true;
    for (const TentativaAlvo& t : r.tentativas) {
      if (!std::isfinite(t.figura)) continue;
      if (primeira) {
        r.Dg_min = r.Dg_max = t.Dg;
        r.figura_min = r.figura_max = t.figura;
        primeira = false;
      }
      r.Dg_min = std::min(r.Dg_min, t.Dg);
      r.Dg_max = std::max(r.Dg_max, t.Dg);
      r.figura_min = std::min(r.figura_min, t.figura);
      r.figura_max = std::max(r.figura_max, t.figura);
      if (!perto || std::fabs(t.figura - alvo.valor) < std::fabs(perto->figura - alvo.valor))
        perto = &t;
    }
    r.alcancado = false;
    if (perto) {
      r.Dg = perto->Dg;
      r.figura = perto->figura;
    }
    return r;
  }
};

}  // namespace

double Dg_maximo(const Simulacao& s) { return garganta_maxima(s.motor.grao); }

TentativaAlvo tentativa_alvo(const Simulacao& s, FiguraAlvo figura, double Dg) {
  Simulacao c = s;
  poe_garganta(c.motor.bocal, Dg);
  const Figuras f = corrida_silenciosa(c, std::nullopt);
  return {.Dg = Dg,
          .figura = figura == FiguraAlvo::pressao_maxima ? f.p_max : f.p_media,
          .nao_resolvidos = f.nao_resolvidos};
}

double figura_alvo(const Simulacao& s, FiguraAlvo figura, double Dg) {
  return tentativa_alvo(s, figura, Dg).figura;
}

BuscaAlvo busca_alvo(const Simulacao& s, Alvo alvo) {
  Busca b{.s = s, .alvo = alvo, .r = {}};
  const double Dg_max = Dg_maximo(s);
  if (!(Dg_max > 0.0) || !std::isfinite(Dg_max) || !(alvo.valor > 0.0)) return b.fora_de_alcance();
  double Dg0 = s.motor.bocal.Dg > 0.0 ? s.motor.bocal.Dg : fracao_alma * s.motor.grao.Di;
  if (!(Dg0 > 0.0)) Dg0 = fracao_alma * Dg_max;
  Dg0 = std::min(Dg0, Dg_max);

  // The bracket: baixo, a throat whose figure is above the target, and alto,
  // a wider one whose figure is below it.
  Ponto p = b.avalia(Dg0);
  if (b.atingiu(p)) return b.resposta(p, true);
  if (std::isnan(p.f)) return b.fora_de_alcance();
  Ponto baixo = p, alto = p;
  if (p.f > 0.0) {
    for (;;) {
      if (!(baixo.Dg < Dg_max)) return b.fora_de_alcance();
      p = b.avalia(std::min(2.0 * baixo.Dg, Dg_max));
      if (b.atingiu(p)) return b.resposta(p, true);
      if (std::isnan(p.f)) return b.fora_de_alcance();
      if (p.f < 0.0) {
        alto = p;
        break;
      }
      baixo = p;
    }
  } else {
    for (int32_t k = 0;; ++k) {
      if (k >= reducoes_maximas) return b.fora_de_alcance();
      p = b.avalia(alto.Dg / 2.0);
      if (b.atingiu(p)) return b.resposta(p, true);
      if (std::isnan(p.f)) return b.fora_de_alcance();
      if (p.f > 0.0) {
        baixo = p;
        break;
      }
      alto = p;
    }
  }

  // Illinois inside the bracket; a point whose figure meets the target
  // within the tolerance ends the search before its residual is 0.
  Colchete c{.x_baixo = baixo.Dg, .f_baixo = baixo.f, .x_alto = alto.Dg, .f_alto = alto.f};
  for (int32_t k = 0; k < pontos_maximos; ++k) {
    if (alto.Dg - baixo.Dg < largura_minima * alto.Dg) break;
    double Dg = ponto_falso(c);
    // Rounding may put the point on an end, or outside: bisect instead.
    if (!(Dg > baixo.Dg && Dg < alto.Dg)) Dg = baixo.Dg + (alto.Dg - baixo.Dg) / 2.0;
    p = b.avalia(Dg);
    if (b.atingiu(p)) return b.resposta(p, true);
    if (std::isnan(p.f)) break;
    (substitui(c, {.x = p.Dg, .f = p.f}) == Substituida::baixo ? baixo : alto) = p;
  }
  const bool baixo_mais_perto =
      std::fabs(baixo.figura - alvo.valor) <= std::fabs(alto.figura - alvo.valor);
  const bool estreito = alto.Dg - baixo.Dg < largura_minima * alto.Dg;
  b.r.fora_da_tolerancia = !estreito;
  const Ponto& perto = baixo_mais_perto ? baixo : alto;
  if (estreito && std::fabs(perto.figura - alvo.valor) > salto_relevante * alvo.valor) {
    b.r.salto = true;
    b.r.Dg_baixo = baixo.Dg;
    b.r.Dg_alto = alto.Dg;
    b.r.figura_baixo = baixo.figura;
    b.r.figura_alto = alto.figura;
  }
  return b.resposta(perto, true);
}

}  // namespace tavrum
