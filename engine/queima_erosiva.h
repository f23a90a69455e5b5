#pragma once
// Erosive burning of each segment (two-phase model, [erosao]): the gas that
// the segments forward of a segment send down its port speeds up its burn,
// r_i = r0 + alfa G^0.8 Dh^-0.2 exp(-beta rho_p r_i / G) (Lenoir-Robillard),
// G the mass flux at the segment's aft end, Dh its port's hydraulic
// diameter. Each segment then recedes by its own distance.

#include <cstdint>
#include <vector>

#include "models/grao.h"
#include "models/motor.h"

namespace tavrum {

// Iterations of a segment's rate, and the relative change that ends them.
inline constexpr int32_t iteracoes_erosivas = 50;
inline constexpr double tolerancia_erosiva = 1e-10;

// What the erosive burning carries from step to step, one entry a segment.
struct EstadoErosivo {
  std::vector<double> r;          // this step's rate (m/s)
  std::vector<double> dx;         // this step's advance, r dt (m)
  std::vector<double> razao_max;  // peak of r / r0 so far
  std::vector<double> t_acabou;   // time the segment burnt out (s); NaN until then
  int32_t sem_convergir = 0;      // segment rates left unsettled after the iterations
};

// Erosive burning is on: the two-phase model with a positive alfa.
bool erosiva_ligada(const Simulacao& s);

// The state before the first step, for the grain g.
EstadoErosivo estado_erosivo(const GeometriaGrao& g);

// The rate of one segment: mdot_antes is the propellant burnt per second in
// the segments forward of it (kg/s), A its burning area, Ap and Pp its
// port's area and perimeter at its aft end; the iteration starts from
// `inicio` (the previous step's rate, which is close), or from r0 when that
// is not above r0. `convergiu` says whether the iteration settled. Never
// below r0; r0 where the port has no area.
double taxa_erosiva(const Erosao& er, double rho_p, double r0, double mdot_antes, double A,
                    double Ap, double Pp, bool& convergiu, double inicio = 0.0);

// Each segment's rate and advance for this step from the base rate r0 at
// the previous step's pressure, the grain as the previous step left it;
// the peaks updated. Returns the propellant burnt per second above r0 on the
// areas before the advance (kg/s).
void taxas_erosivas(const GeometriaGrao& g, const Simulacao& s, double r0, double dt,
                    EstadoErosivo& est);

// After the advance: the propellant burnt per second beyond the base rate's
// on the new areas (kg/s), for the balance, and the burnt-out times of the
// segments that ended at time t.
double gerado_erosivo(const GeometriaGrao& g, const Simulacao& s, double r0, double t,
                      EstadoErosivo& est);

}  // namespace tavrum
