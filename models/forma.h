#pragma once
// A grain segment's shape: the one interface behind which every kind of
// grain computes its own geometry. The march, the warnings and the writers
// ask a segment's shape for what they need and never which shape it is, so
// that a new shape is one new file in models/formas/ and one line where the
// shapes are registered.
//
// Distances are the regression x of the segment's burning surfaces (m), from
// 0 at ignition.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tavrum {

// A point of a cross-section (m), the grain's axis at the origin.
using Ponto2 = std::array<double, 2>;
// A closed outline: its last point joins its first.
using Contorno = std::vector<Ponto2>;

// Something a shape found wrong with its own values: the key of the
// settings file that holds it, and what is wrong, in plain ASCII.
struct ProblemaForma {
  std::string chave;
  std::string texto;
};

// One of a shape's values, as the summary lists them: its key and value in
// the unit its key names.
struct ValorForma {
  std::string chave;
  double valor;
};

class Forma {
 public:
  virtual ~Forma() = default;

  // The shape's name as the settings file writes it ("bates", "finocyl").
  virtual const char* nome() const = 0;
  // Its values, in the order the summary lists them.
  virtual std::vector<ValorForma> valores() const = 0;

  // Burning area at x (m2).
  virtual double area(double x) const = 0;
  // Propellant left at x (m3); the propellant loaded at x = 0.
  virtual double propelente(double x) const = 0;
  virtual double propelente_inicial() const = 0;
  // The chamber's free volume inside the segment before any burning (m3).
  virtual double volume_livre_inicial() const = 0;
  // The segment has burnt out at x: from then on it has no area and no
  // propellant.
  virtual bool acabou(double x) const = 0;
  // The regression at which it burns out (m), its web.
  virtual double espessura() const = 0;

  // The port, where the gas of this segment and of those forward of it
  // flows: its cross-section's area (m2) and wetted perimeter (m) at x.
  virtual double area_porta(double x) const = 0;
  virtual double perimetro_porta(double x) const = 0;
  // The widest throat diameter the port lets through at ignition (m): the
  // diameter of a circle of the port's area.
  virtual double garganta_maxima() const = 0;

  // What is wrong with the shape's values; empty when nothing is.
  virtual std::vector<ProblemaForma> confere() const { return {}; }
  // The cross-section's outlines at x, for pictures: the casing first, then
  // the port's boundary.
  virtual std::vector<Contorno> contorno(double x) const = 0;
};

}  // namespace tavrum
