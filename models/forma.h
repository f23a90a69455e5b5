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
#include <optional>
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

// The cells of an activation front, for its frames and its progress: N
// axial cells of length delta; the front radius of cell j (from 1) is
// raio[j - 1]; cells 1 to n_queimadas are burnt through.
struct FrenteCelulas {
  int32_t N = 0;
  double delta = 0.0;
  double pi_delta = 0.0;  // pi times delta, formed once
  std::vector<double> raio;
  int32_t n_queimadas = 0;
};

// How the burn ended, if it did. The tube of type 6 says which of its two
// limits was reached, for the console.
enum class FimQueima {
  continua,
  acabou,
  alma_atingiu_externo,   // x >= Re - Ri
  metade_do_comprimento,  // x > L/2
};

// A grain is either one shape that computes the whole chamber (the case
// file's grain types 1 to 8 and codes that name none: each keeps the
// chamber's formulas it has always had, to the last bit) or a stack of
// segments, each a shape with its own regression, whose areas and burnt
// propellant the grain adds (grain type 9). The methods marked "alone" serve
// the first, those marked "in a stack" the second; the rest serve both.
class Forma {
 public:
  virtual ~Forma() = default;

  // The shape's name as the settings file writes it ("bates", "finocyl").
  virtual const char* nome() const = 0;
  // Its values, in the order the summary lists them.
  virtual std::vector<ValorForma> valores() const = 0;

  // Burning area at x (m2).
  virtual double area(double x) const = 0;
  // The propellant loaded (m3); none for a grain code that names no grain.
  virtual std::optional<double> volume_propelente() const = 0;
  // The chamber's free volume inside the segment before any burning (m3).
  virtual double volume_livre_inicial() const = 0;
  // The regression at which it burns out (m), its web.
  virtual double espessura() const = 0;
  // Its length end to end, and its outer diameter (m).
  virtual double comprimento() const = 0;
  virtual double diametro() const = 0;

  // The propellant left at x (m3).
  virtual double propelente(double x) const { return *volume_propelente() - queimado(x); }

  // In a stack: the chamber's volume freed by the burn at x (m3), and
  // whether the segment has burnt out at x (from then on it has no area and
  // no propellant).
  virtual double queimado(double) const { return 0.0; }
  virtual bool acabou(double) const { return false; }

  // Alone: the burning area before the first step (m2); the chamber's free
  // volume at x from the one it started with, V0 (m3); the end test after a
  // step at x with the step's area Ab and the solver's tolerance tol.
  virtual double area_inicial() const = 0;
  virtual double volume_camara(double x, double V0) const = 0;
  virtual FimQueima fim(double x, double Ab, double tol) const = 0;
  // Alone, for a shape that keeps state from step to step (the activation
  // front): step i advances it by dx; true when it has burnt out in this
  // step, which then has no solve and no row. area and volume_camara then
  // give what this step left.
  virtual bool avanca(double /*dx*/, int32_t /*i*/) { return false; }
  // Alone: whether the chamber empties through a tail-off after the burn.
  virtual bool despressuriza() const { return true; }
  // Alone: an activation front's cells; null for every other shape.
  virtual const FrenteCelulas* celulas() const { return nullptr; }
  // Alone: the share of the grain burnt at x, from 0 to 1.
  virtual double parcela_queimada(double x) const { return x / espessura(); }

  // The port, where the gas of this segment and of those forward of it
  // flows: its cross-section's area (m2) and wetted perimeter (m) at x.
  virtual double area_porta(double x) const = 0;
  virtual double perimetro_porta(double x) const = 0;
  // The widest throat diameter the port lets through at ignition (m): the
  // diameter of a circle of the port's area.
  virtual double garganta_maxima() const = 0;
  // The value that limit is, as the case names it.
  virtual const char* chave_garganta_maxima() const { return "Di"; }

  // Whether the shape has a core, whose diameter Di must then be positive
  // and wider than the throat; whether Di gives it only the chamber's free
  // volume at the start (a grain without a core); whether its end test reads
  // the solver's tolerance as the smallest area worth burning (m2).
  virtual bool tem_alma() const = 0;
  virtual bool alma_so_volume() const { return false; }
  virtual bool tol_como_area() const { return false; }

  // What is wrong with the shape's values; empty when nothing is.
  virtual std::vector<ProblemaForma> confere() const { return {}; }
  // The cross-section's outlines at x, for pictures: the casing first, then
  // the port's boundary.
  virtual std::vector<Contorno> contorno(double x) const = 0;
};

}  // namespace tavrum
