#pragma once
// What a run came to: its totals, the figures that the summary, the
// thrust-curve file and the design tools report, and the conditions that
// the warnings and the studies judge. Computed once, from the march after
// its last step, and read by everyone who reports the run; nobody derives a
// figure again.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/marcha.h"
#include "engine/registro.h"
#include "models/motor.h"

namespace tavrum {

struct Desfecho {
  TotaisCorrida totais;

  // How the burn and the run ended.
  bool queimou = false;          // the burn ended at the grain's end test
  bool no_limite = false;        // the burn stopped at the step limit
  bool terminou = false;         // the burn ended, not at the step limit (nor with no step)
  bool sem_despressurizacao = false;  // burnt out on the last step allowed: no tail-off step
  bool despressurizacao_cortada = false;  // the tail-off stopped at the step limit with thrust left
  int32_t i_final = 0;           // the last step's index

  // The grain: its size, the propellant loaded, the share burnt and where
  // the burn stopped.
  const char* nome_grao = nullptr;  // null for a code that names no grain
  bool pilha = false;               // a stack of segments, each listed by the summary
  double comprimento = 0.0;         // m
  double diametro = 0.0;            // m
  std::optional<double> volume_propelente;  // m3
  double m_prop = 0.0;              // kg, 0 without a volume
  double parcela_queimada = 0.0;    // 0 to 1
  double x = 0.0;                   // regression where the burn stopped (m)
  double espessura = 0.0;           // the grain's web (m)
  // An activation front's cells burnt through and in all; none for other
  // grains. Counts, not the cells: the outcome outlives the grain.
  std::optional<std::pair<int32_t, int32_t>> celulas;
  // The port at ignition narrower than twice the throat (erosive burning).
  bool porta_estreita = false;
  double Dg_final = 0.0;  // throat diameter at the end of the run (m): the nozzle's, grown by erosion
  // Erosive burning, when on: each segment's peak of r / r0 and the time it
  // burnt out (NaN if it did not), and the segment rates left unsettled.
  bool erosiva = false;
  std::vector<double> razao_erosiva_max;
  std::vector<double> t_acabou;
  int32_t erosiva_sem_convergir = 0;
  // A stack with a segment whose shape is not bates: each segment's shape,
  // its values as it lists them and its web, and the motor's Kn at ignition
  // (the peak is the totals'). Empty for every other grain.
  struct SecaoSegmento {
    std::string forma;
    std::vector<ValorForma> valores;
    double espessura = 0.0;  // m
  };
  std::vector<SecaoSegmento> secoes;
  double Kn_inicial = 0.0;

  // The figures, each division in the order the summary writes it: a zero
  // divisor gives an infinity or a NaN.
  double m_gas = 0.0;     // mass ejected, dt times the sum of the flows (kg)
  double Fd_med = 0.0;    // mean thrust, It / t_fim (N)
  double p_media = 0.0;   // mean pressure, soma_pdt / t_fim (Pa)
  double ve_media = 0.0;  // mean exhaust velocity, It / soma_fmt / dt (m/s)
  double Is = 0.0;        // specific impulse, ve_media / g0 (s)
  double Is_massa = 0.0;  // on the propellant loaded, It / m_prop / g0 (s)
  double ve_massa = 0.0;  // It / m_prop (m/s)
};

// The outcome of the march m, which has run to its end.
Desfecho desfecho(const Marcha& m);

}  // namespace tavrum
