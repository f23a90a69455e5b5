#pragma once
// A cross-section's burning perimeter S and propellant face F over the
// regression, measured once at chosen points from 0 to the web and
// interpolated: S linearly, F by cubic Hermite with its exact slope -S.
// Points are added where the interpolation strays from the measure, so
// that both stay within 0.1 % of it up to 99 % of the web.

#include <cstddef>
#include <memory>
#include <vector>

#include "models/secao.h"

namespace tavrum {

// What a segment needs of its cross-section at a regression x: a table, or a
// closed form where the shape has one. Past the web S and F are 0.
class PerfilSecao {
 public:
  virtual ~PerfilSecao() = default;
  virtual double Re() const = 0;
  virtual double S(double x) const = 0;
  virtual double F(double x) const = 0;
  // The port's wetted perimeter (m).
  virtual double perimetro_porta(double x) const = 0;
  // The regression at which F reaches 0 (m); infinite when it never does.
  virtual double espessura() const = 0;
  // The port's outlines at x inside the casing, for pictures.
  virtual std::vector<Contorno> frente(double x) const = 0;
};

class TabelaSecao final : public PerfilSecao {
 public:
  explicit TabelaSecao(Secao secao);

  double Re() const override { return secao_.Re(); }
  double S(double x) const override;
  double F(double x) const override;
  double perimetro_porta(double x) const override;
  double espessura() const override { return web_; }
  std::vector<Contorno> frente(double x) const override { return secao_.frente(x); }

  const Secao& secao() const { return secao_; }
  std::size_t pontos() const { return x_.size(); }

 private:
  struct Ponto {
    double x;
    MedidaSecao m;
  };
  void refina(const Ponto& a, const Ponto& b, std::vector<Ponto>& saida) const;
  std::size_t intervalo(double x) const;

  Secao secao_;
  double web_;
  std::vector<double> x_, S_, F_, P_;
};

// The table of a cross-section, shared by every segment of the same section
// alive at the time: a stack of equal segments measures it once.
std::shared_ptr<const TabelaSecao> tabela_secao(const Secao& secao);

}  // namespace tavrum
