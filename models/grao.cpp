#include "models/grao.h"

#include <algorithm>
#include <cmath>

#include "models/constantes.h"
#include "models/frente.h"

namespace tavrum {

const char* nome_grao(TipoGrao tipo) {
  switch (tipo) {
    case TipoGrao::cilindrico:
      return "cilindrico (queima cigarro)";
    case TipoGrao::tubular_interna:
      return "tubular (queima interna)";
    case TipoGrao::tubular_toda:
      return "tubular (queima em toda superficie)";
    case TipoGrao::ativacao:
      return "taxa de ativacao constante";
    case TipoGrao::cilindro_externo:
      return "cilindrico com superficie externa e coroas desinibidas";
    case TipoGrao::tubular_coroas:
      return "tubular com coroas desinibidas";
    case TipoGrao::quatro_segmentos:
      return "quatro segmentos tubulares de L/4";
    case TipoGrao::dois_segmentos:
      return "dois segmentos tubulares de L e L/2";
    case TipoGrao::bates:
      return "pilha de segmentos BATES";
  }
  return nullptr;
}

std::vector<Segmento> segmentos_do_caso(const Caso& caso) {
  if (!caso.modelo.segmentos.empty()) return caso.modelo.segmentos;
  return {{.De = caso.De, .Di = caso.Di, .L = caso.L, .faces_inibidas = 0}};
}

namespace {

// A tube of length Ls whose core and `e` ends burn: its area term.
double area_tubo(double Ls, double x, double Rc, double Re, double e) {
  return dois_pi * Rc * (Ls - e * x) + e * pi * (Re * Re - Rc * Rc);
}

// One BATES segment at the regression x: a tube inhibited outside whose core
// and uninhibited ends recede by x. Each formula is evaluated left to right
// as written, every square formed on its own: results are compared bit for
// bit, and another grouping changes their last bits.
struct Bates {
  double Re, Ri, L;
  double e;  // ends that burn: 2 less the inhibited faces

  explicit Bates(const Segmento& s)
      : Re(s.De * 0.5), Ri(s.Di * 0.5), L(s.L), e(2.0 - static_cast<double>(s.faces_inibidas)) {}

  // Done when the core reaches the outside or the burning ends meet; from
  // then on it has no area and no propellant.
  bool acabou(double x) const { return Ri + x >= Re || L - e * x <= 0.0; }

  // Core surface over the length left, and the burning annular ends.
  double area(double x) const {
    if (acabou(x)) return 0.0;
    return area_tubo(L, x, Ri + x, Re, e);
  }

  // Propellant left.
  double propelente(double x) const {
    if (acabou(x)) return 0.0;
    const double Rc = Ri + x;
    return pi * (Re * Re - Rc * Rc) * (L - e * x);
  }

  double propelente_inicial() const { return pi * (Re * Re - Ri * Ri) * L; }

  // The core before any burning: the chamber's free volume in this segment.
  double volume_alma() const { return pi * (Ri * Ri) * L; }

  // The regression at which the segment is done: the web, or half its length
  // (its whole length with one face inhibited), whichever comes first.
  double espessura() const {
    const double alma = Re - Ri;
    return e > 0.0 ? std::min(alma, L / e) : alma;
  }
};

}  // namespace

GeometriaGrao inicia_grao(const Caso& caso) {
  GeometriaGrao g;
  g.tipo = static_cast<TipoGrao>(caso.grao);
  g.V0 = pi_4 * caso.Di * caso.Di * caso.L;
  g.At = pi_4 * caso.Dg * caso.Dg;
  g.Re = caso.De * 0.5;
  g.Ri = caso.Di * 0.5;
  g.Ab = pi_4 * caso.De * caso.De;
  g.Vc = g.V0;
  g.L = caso.L;
  g.L_fim = caso.L;
  if (g.tipo == TipoGrao::tubular_interna) {
    g.L_fim = g.Re - g.Ri;  // the burn ends when the web is gone
  } else if (g.tipo == TipoGrao::tubular_toda) {
    g.L_fim = (caso.De - caso.Di) * 0.25;  // burning from both sides: half the web
  } else if (g.tipo == TipoGrao::bates) {
    // The chamber starts as the segments' cores, and the area as the stack's
    // at x = 0.
    g.segmentos = segmentos_do_caso(caso);
    double V0 = 0.0, Ab = 0.0;
    for (const Segmento& s : g.segmentos) {
      V0 += Bates(s).volume_alma();
      Ab += Bates(s).area(0.0);
    }
    g.V0 = V0;
    g.Vc = V0;
    g.Ab = Ab;
  }
  return g;
}

namespace {

// One type-6 tube of length Ls: its area term and its volume term. Each
// segment's terms are formed whole before the segments are added.
double area_segmento(double Ls, double x, double Rc, double Re) {
  return area_tubo(Ls, x, Rc, Re, 2.0);
}
double volume_segmento(double Ls, double x, double Rc, double Ri) {
  return pi * (Rc * Rc - Ri * Ri) * (Ls - 2.0 * x) + dois_pi * x * (Rc * Rc - Ri * Ri);
}

}  // namespace

bool avanca_grao(GeometriaGrao& g, double x, double dx, int32_t i) {
  const double Re = g.Re, Ri = g.Ri, L = g.L, V0 = g.V0;
  const double Rc = Ri + x;  // core radius
  const double Rx = Re - x;  // outer radius where the outside burns
  switch (g.tipo) {
    case TipoGrao::cilindrico:
      g.Vc = V0 + x * g.Ab;
      break;
    case TipoGrao::tubular_interna:
      g.Ab = dois_pi * L * Rc;
      g.Vc = V0 + pi * L * (Rc * Rc - Ri * Ri);
      break;
    case TipoGrao::tubular_toda:
      g.Ab = dois_pi * (((L - 2.0 * x) - Rc) * Rc + Rx * (L - 2.0 * x) + Rx * Rx);
      g.Vc = pi * L * (Re * Re - Rx * Rx + Rc * Rc) + dois_pi * x * (Rx * Rx - Rc * Rc) + V0;
      break;
    case TipoGrao::ativacao:
      return avanca_frente(g, dx, i);
    case TipoGrao::cilindro_externo:
      g.Ab = dois_pi * ((L - 2.0 * x) * Rx + Rx * Rx);
      g.Vc = dois_pi * x * (Rx * Rx) + V0 + pi * (Re * Re - Rx * Rx) * L;
      break;
    case TipoGrao::tubular_coroas:
      g.Ab = dois_pi * (((L - 2.0 * x) - Rc) * Rc + Re * Re);
      g.Vc = (dois_pi * x + pi * (L - 2.0 * x)) * (Rc * Rc - Ri * Ri) + V0;
      break;
    case TipoGrao::quatro_segmentos: {
      const double Ls = L / 4.0;
      double area = 0.0, volume = 0.0;
      for (int s = 0; s < 4; ++s) {
        area += area_segmento(Ls, x, Rc, Re);
        volume += volume_segmento(Ls, x, Rc, Ri);
      }
      g.Ab = area;
      g.Vc = V0 + volume;
      break;
    }
    case TipoGrao::dois_segmentos: {
      double area = 0.0, volume = 0.0;
      area += area_segmento(L / 1.0, x, Rc, Re);
      volume += volume_segmento(L / 1.0, x, Rc, Ri);
      // The short segment burns from both ends: past half its length it is
      // gone. It burns no more, and the chamber keeps the core it had freed
      // when its ends met (its volume term there, where Ls - 2x is 0).
      const double xs = (L / 2.0) * 0.5;
      if (x > xs) {
        const double Rcs = Ri + xs;
        area += 0.0;  // added all the same: the sum's bits stay those of the formula
        volume += (dois_pi * xs) * (Rcs * Rcs - Ri * Ri);
      } else {
        area += area_segmento(L / 2.0, x, Rc, Re);
        volume += volume_segmento(L / 2.0, x, Rc, Ri);
      }
      g.Ab = area;
      g.Vc = V0 + volume;
      break;
    }
    case TipoGrao::bates: {
      // Each segment's terms whole, added in stack order; the chamber gains
      // all the propellant burnt, the end faces' outside the core too.
      double area = 0.0, queimado = 0.0;
      for (const Segmento& s : g.segmentos) {
        const Bates b(s);
        area += b.area(x);
        queimado += b.propelente_inicial() - b.propelente(x);
      }
      g.Ab = area;
      g.Vc = V0 + queimado;
      break;
    }
    default:  // an unknown code keeps its starting area and volume
      break;
  }
  return false;
}

FimQueima fim_de_queima(const GeometriaGrao& g, double x, double tol) {
  switch (g.tipo) {
    case TipoGrao::cilindro_externo:
      // The solver's tolerance doubles as the smallest area worth burning.
      return tol > g.Ab ? FimQueima::acabou : FimQueima::continua;
    case TipoGrao::tubular_coroas:
      // Greater-or-equal, although the console line says ">".
      if (x >= g.Re - g.Ri) return FimQueima::alma_atingiu_externo;
      if (x > g.L * 0.5) return FimQueima::metade_do_comprimento;
      return FimQueima::continua;
    case TipoGrao::quatro_segmentos:
      return x >= g.Re - g.Ri || x > (g.L / 4.0) * 0.5 ? FimQueima::acabou : FimQueima::continua;
    case TipoGrao::dois_segmentos:
      // The web, or the long segment burnt from both ends.
      return x >= g.Re - g.Ri || x > g.L * 0.5 ? FimQueima::acabou : FimQueima::continua;
    case TipoGrao::bates:
      // When every segment is done.
      for (const Segmento& s : g.segmentos)
        if (!Bates(s).acabou(x)) return FimQueima::continua;
      return FimQueima::acabou;
    default:
      return x > g.L_fim ? FimQueima::acabou : FimQueima::continua;
  }
}

double espessura_queima(const GeometriaGrao& g) {
  const double alma = g.Re - g.Ri;
  switch (g.tipo) {
    case TipoGrao::cilindro_externo:
      // Its area 2 pi (Re - x)(L + Re - 3x) vanishes at x = Re or (L + Re) / 3.
      return std::min(g.Re, (g.L + g.Re) / 3.0);
    case TipoGrao::tubular_coroas:
    case TipoGrao::dois_segmentos:
      return std::min(alma, g.L * 0.5);
    case TipoGrao::quatro_segmentos:
      return std::min(alma, (g.L / 4.0) * 0.5);
    case TipoGrao::bates: {
      // The segment that lasts longest.
      double espessura = 0.0;
      for (const Segmento& s : g.segmentos) espessura = std::max(espessura, Bates(s).espessura());
      return espessura;
    }
    default:
      return g.L_fim;
  }
}

double area_porta(const GeometriaGrao& g, double x) {
  switch (g.tipo) {
    case TipoGrao::tubular_interna:
    case TipoGrao::tubular_toda:
    case TipoGrao::tubular_coroas:
    case TipoGrao::quatro_segmentos:
    case TipoGrao::dois_segmentos: {
      const double Rc = std::fmin(g.Ri + x, g.Re);
      return pi * Rc * Rc;
    }
    case TipoGrao::bates: {
      // The aft segment's core: the gas of every segment passes it.
      if (g.segmentos.empty()) return 0.0;
      const Segmento& s = g.segmentos.back();
      const double Rc = std::fmin(s.Di * 0.5 + x, s.De * 0.5);
      return pi * Rc * Rc;
    }
    default:
      return 0.0;
  }
}

double comprimento_grao(const GeometriaGrao& g) {
  if (g.tipo == TipoGrao::bates) {
    double L = 0.0;
    for (const Segmento& s : g.segmentos) L += s.L;
    return L;
  }
  return g.tipo == TipoGrao::dois_segmentos ? g.L + g.L / 2.0 : g.L;
}

double diametro_grao(const GeometriaGrao& g, const Caso& caso) {
  if (g.tipo != TipoGrao::bates) return caso.De;
  double De = 0.0;
  for (const Segmento& s : g.segmentos) De = std::max(De, s.De);
  return De;
}

std::optional<double> volume_propelente(const GeometriaGrao& g, const Caso& caso) {
  const double De = caso.De, Di = caso.Di;
  switch (g.tipo) {
    case TipoGrao::cilindrico:
    case TipoGrao::cilindro_externo:
      return pi_4 * De * De * g.L;
    case TipoGrao::tubular_interna:
    case TipoGrao::tubular_toda:
      return pi_4 * g.L * (De * De - Di * Di);
    case TipoGrao::ativacao:
    case TipoGrao::tubular_coroas:
    case TipoGrao::quatro_segmentos:
      return pi_4 * (De * De - Di * Di) * g.L;
    case TipoGrao::dois_segmentos:
      return pi_4 * (De * De - Di * Di) * (g.L + g.L / 2.0);
    case TipoGrao::bates: {
      double volume = 0.0;
      for (const Segmento& s : g.segmentos) volume += Bates(s).propelente_inicial();
      return volume;
    }
    default:
      return std::nullopt;
  }
}

double massa_propelente(const GeometriaGrao& g, const Caso& caso) {
  const std::optional<double> volume = volume_propelente(g, caso);
  return volume ? caso.rho_p * *volume : 0.0;
}

}  // namespace tavrum
