#pragma once
// The Illinois method, which the two-phase solver and the target search both
// use: regula falsi inside a bracket whose ends have residuals of opposite
// sign, the end kept twice in a row having its residual halved, so that the
// points cannot creep towards the root from one side only.

namespace tavrum {

// The bracket: at x_baixo the residual is positive, at x_alto negative.
struct Colchete {
  double x_baixo, f_baixo;
  double x_alto, f_alto;
  int lado = 0;  // which end the last point replaced: -1 the lower, +1 the upper
};

// The regula falsi point between the ends.
inline double ponto_falso(const Colchete& c) {
  return (c.x_baixo * c.f_alto - c.x_alto * c.f_baixo) / (c.f_alto - c.f_baixo);
}

enum class Substituida { baixo, alto, ambas };

// A point tried and its residual.
struct Tentado {
  double x, f;
};

// The point tried takes the place of the end of its residual's sign; a zero
// residual closes the bracket on it.
inline Substituida substitui(Colchete& c, Tentado t) {
  const double x = t.x, f = t.f;
  if (f > 0.0) {
    c.x_baixo = x;
    c.f_baixo = f;
    if (c.lado == -1) c.f_alto /= 2.0;
    c.lado = -1;
    return Substituida::baixo;
  }
  if (f < 0.0) {
    c.x_alto = x;
    c.f_alto = f;
    if (c.lado == +1) c.f_baixo /= 2.0;
    c.lado = +1;
    return Substituida::alto;
  }
  c.x_baixo = c.x_alto = x;
  c.f_baixo = c.f_alto = f;
  return Substituida::ambas;
}

}  // namespace tavrum
