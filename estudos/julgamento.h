#pragma once
// What makes a run's results doubtful, judged once from its outcome: the
// driver words each kind of warning (app/avisos.h) and the design tools
// count them. A warning is data, its kind; the values it speaks of are the
// outcome's and the simulation's.

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/desfecho.h"
#include "models/motor.h"

namespace tavrum {

enum class TipoAviso {
  // Said before the run, from the motor alone.
  porta_estreita,  // a core narrow for the throat: erosive burning
  saida_ignorada,  // a nozzle exit no larger than the throat
  // Said during the run, once.
  fluxo_erosivo,  // the mass flux through the core past fluxo_erosivo
  // Said after the run, in this order.
  sem_passos,                // no step at all (npassos < 1; said with the case's warnings)
  queima_no_limite,          // the burn stopped at the step limit
  sem_despressurizacao,      // burnt out on the last step allowed: no tail-off
  despressurizacao_cortada,  // the tail-off stopped at the step limit with thrust left
  solver_esgotado,           // solves out of trials in too many rows
  despressurizacao_lenta,    // tail-off steps that fall by less than the tolerance follows
  pressao_sem_numero,        // solves stopped at a trial that was not a number, too often
  Kn_negativo,               // burning rows with a negative burning area
  mais_gas,                  // more gas ejected than the propellant loaded
  queima_curta,              // a burn of too few steps
  erosiva_sem_convergir,     // segment rates of the erosive burning that did not settle
  lei_extrapolada,           // the peak above the highest pressure the propellant's own law was measured at
  figura_sem_numero,         // a figure of the run is not a finite number
  pressao_maxima,            // the peak above the casing's rating
  descolamento,              // rows whose nozzle flow separated
};
inline constexpr std::size_t numero_tipos_aviso =
    static_cast<std::size_t>(TipoAviso::descolamento) + 1;

// A tail-off step whose pressure falls by less than this many times tol is
// not followed: the case file's solver stops a few times tol from the
// pressure it seeks, always on the side of its first trial, so the error
// builds up from step to step and the chamber empties too slowly.
inline constexpr double quedas_por_tol = 10.0;

struct Aviso {
  TipoAviso tipo;
};

// Every kind the run with outcome d gives, in the order above; the casing's
// rated pressure (Pa) when one is given.
std::vector<Aviso> julga_corrida(const Simulacao& s, const Desfecho& d,
                                 std::optional<double> pressao_maxima);

bool tem_aviso(const std::vector<Aviso>& avisos, TipoAviso tipo);

}  // namespace tavrum
