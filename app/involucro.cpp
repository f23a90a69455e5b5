/*
 * Merges the thrust-curve header's casing values field by field: a value set on the command line
 * wins, else the settings file's passes through. origem_involucro tells which sizes came from the
 * settings, for warnings.
 */
#include "app/involucro.h"

namespace tavrum {

DadosMotor dados_motor(const Involucro& inv, const DadosMotor& linha) {
  return {.diametro = linha.diametro ? linha.diametro : inv.diametro_mm,
          .comprimento = linha.comprimento ? linha.comprimento : inv.comprimento_mm,
          .massa_vazia = linha.massa_vazia ? linha.massa_vazia : inv.massa_vazia,
          .atrasos = linha.atrasos ? linha.atrasos : inv.atrasos,
          .fabricante = linha.fabricante ? linha.fabricante : inv.fabricante};
}

// A size counts as taken from the settings only when the command line left it unset and the
// settings gave one; atrasos and fabricante are not tracked.
OrigemInvolucro origem_involucro(const Involucro& inv, const DadosMotor& linha) {
  return {.diametro = !linha.diametro && inv.diametro_mm,
          .comprimento = !linha.comprimento && inv.comprimento_mm,
          .massa_vazia = !linha.massa_vazia && inv.massa_vazia};
}

}  // namespace tavrum
