#pragma once
// A grain's cross-section: the port at ignition, a union of disks and simple
// polygons, grown by the regression x (every point within x of it) and cut
// by the casing, a circle of radius Re about the axis.
//
// The grown port is measured exactly: its boundary is made of the polygons'
// edges moved out by x, arcs of radius x about their convex corners and the
// disks' circles of radius r + x. Each of these is split where it meets any
// other and where it crosses the casing; a piece belongs to the port's
// boundary when a point just outside it is farther than x from the whole
// port at ignition. Lengths and areas then follow in closed form (Green's
// theorem), with no polygon standing for an arc.

#include <vector>

#include "models/forma.h"

namespace tavrum {

struct DiscoPorta {
  Ponto2 centro;
  double raio;
};

// The port at ignition (m, the axis at the origin). Polygons are simple, in
// either orientation; pieces may overlap.
struct PortaInicial {
  std::vector<DiscoPorta> discos;
  std::vector<Contorno> poligonos;
};

// The cross-section at a regression x.
struct MedidaSecao {
  double S = 0.0;           // burning perimeter: the grown port's boundary inside the casing (m)
  double F = 0.0;           // propellant face: the casing's area less the port's (m2)
  double area_porta = 0.0;  // the port's area inside the casing (m2)
  double perimetro_porta = 0.0;  // wetted: S and the casing's wall inside the port (m)
};

struct ElementoSecao;

class Secao {
 public:
  Secao(double Re, PortaInicial porta);

  double Re() const { return Re_; }
  const PortaInicial& porta() const { return porta_; }

  MedidaSecao mede(double x) const;
  // The regression at which the propellant face reaches 0 (m), within 1e-10 m.
  double espessura() const;
  // Distance from p to the port at ignition (0 inside it).
  double distancia(Ponto2 p) const;
  // The farthest point of the port at ignition from the axis (m).
  double raio_maximo() const;
  // The port's outlines at x cut by the casing, for pictures: arcs drawn as
  // polylines, the grown pieces united by Boost.Geometry.
  std::vector<Contorno> frente(double x) const;

 private:
  // Each polygon's outward normals, and which of its edges and convex
  // corners may bound the grown port.
  struct Lados {
    std::vector<Ponto2> normais;
    std::vector<bool> aresta, canto;
  };
  void prepara();
  std::vector<ElementoSecao> elementos(double x) const;
  // Whether p is within d of the port at ignition.
  bool perto(Ponto2 p, double d) const;

  double Re_;
  PortaInicial porta_;  // polygons counter-clockwise
  std::vector<Lados> lados_;
};

// True when the outline does not cross or touch itself (its last point joins
// its first) and encloses some area.
bool contorno_simples(const Contorno& c);

// A circle of radius r about c as a polyline of n points.
Contorno circulo_poligonal(Ponto2 c, double r, int n);

}  // namespace tavrum
