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
  }
  return nullptr;
}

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
  }
  return g;
}

namespace {

// One type-6 tube of length Ls: its area term and its volume term. Each
// segment's terms are formed whole before the segments are added.
double area_segmento(double Ls, double x, double Rc, double Re) {
  return dois_pi * Rc * (Ls - 2.0 * x) + dois_pi * (Re * Re - Rc * Rc);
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
    default:
      return 0.0;
  }
}

double comprimento_grao(const GeometriaGrao& g) {
  return g.tipo == TipoGrao::dois_segmentos ? g.L + g.L / 2.0 : g.L;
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
    default:
      return std::nullopt;
  }
}

}  // namespace tavrum
