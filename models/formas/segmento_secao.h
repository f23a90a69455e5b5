#pragma once
// A segment of any cross-section: a length L of the section, inhibited
// outside, burning on its port and on its e = 2 - faces_inibidas free ends.
// At a regression x its burning area is S(x) (L - e x) + e F(x) and its
// propellant F(x) (L - e x); it is done when F reaches 0 or L - e x <= 0.
// Each shape in models/formas/ says what its port is and what is wrong with
// its values; this holds the rest.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "models/forma.h"
#include "models/formas/catalogo.h"
#include "models/secao.h"
#include "models/tabela_secao.h"

namespace tavrum {

class SegmentoSecao : public Forma {
 public:
  double area(double x) const override;
  // Propellant left at x, and loaded (m3).
  double propelente(double x) const override;
  double propelente_inicial() const;
  std::optional<double> volume_propelente() const override { return propelente_inicial(); }
  double queimado(double x) const override { return propelente_inicial() - propelente(x); }
  double comprimento() const override { return L; }
  double diametro() const override { return De; }
  double area_inicial() const override { return area(0.0); }
  double volume_camara(double x, double V0) const override { return V0 + queimado(x); }
  FimQueima fim(double x, double, double) const override {
    return acabou(x) ? FimQueima::acabou : FimQueima::continua;
  }
  bool tem_alma() const override { return true; }
  double volume_livre_inicial() const override;
  bool acabou(double x) const override;
  double espessura() const override;
  double area_porta(double x) const override;
  double perimetro_porta(double x) const override;
  double garganta_maxima() const override;
  std::vector<ProblemaForma> confere() const override;
  std::vector<Contorno> contorno(double x) const override;

  // What the designer should hear of but may mean; by default, a port that
  // touches the casing at ignition.
  virtual std::vector<ProblemaForma> avisos() const;

  // The section's S, F and port, measured on first use (after the checks:
  // an impossible section is never measured).
  const PerfilSecao& perfil() const;

 protected:
  explicit SegmentoSecao(const DescricaoSegmento& d);

  // The shape's own checks, besides De, L and faces_inibidas.
  virtual std::vector<ProblemaForma> confere_forma() const = 0;
  // The port at ignition; shapes with closed forms give their own profile
  // instead.
  virtual PortaInicial porta() const { return {}; }
  virtual std::shared_ptr<const PerfilSecao> cria_perfil() const;

  // De, then the shape's values in order, then L and faces_inibidas.
  std::vector<ValorForma> valores_com(std::vector<ValorForma> proprios) const;

  double De, Re, L;
  int32_t faces;
  double e;  // ends that burn: 2 less the inhibited faces

 private:
  mutable std::once_flag medido_;
  mutable std::shared_ptr<const PerfilSecao> perfil_;
};

// The farthest point of a port from the axis against the casing: beyond it
// the port is not inside the grain. Both within a relative 1e-9.
bool sai_do_involucro(double raio, double Re);
bool toca_involucro(double raio, double Re);

}  // namespace tavrum
