#pragma once
// The shapes of the case file's grain types, each of the case's De, Di and
// L (m), computing the whole chamber alone (models/forma.h).

#include <cstdint>
#include <memory>

#include "models/forma.h"

namespace tavrum {

std::unique_ptr<Forma> cria_cilindrico(double De, double Di, double L);         // type 1
std::unique_ptr<Forma> cria_tubular_interna(double De, double Di, double L);    // type 2
std::unique_ptr<Forma> cria_tubular_toda(double De, double Di, double L);       // type 3
std::unique_ptr<Forma> cria_ativacao(double De, double Di, double L, int32_t N);  // type 4
std::unique_ptr<Forma> cria_cilindro_externo(double De, double Di, double L);   // type 5
std::unique_ptr<Forma> cria_tubular_coroas(double De, double Di, double L);     // type 6
std::unique_ptr<Forma> cria_quatro_segmentos(double De, double Di, double L);   // type 7
std::unique_ptr<Forma> cria_dois_segmentos(double De, double Di, double L);     // type 8
std::unique_ptr<Forma> cria_desconhecido(double De, double Di, double L);       // any other code

// The activation front's cell count N = trunc((L / tx_ativ) / dt) + 1: one
// cell per step, as the front crosses the grain in (L / tx_ativ) / dt steps.
// `motivo` says why no valid N (1 to 2147483647) can be formed, or is null.
struct CelulasFrente {
  int32_t N = 0;
  const char* motivo = nullptr;
};
CelulasFrente celulas_frente(double L, double tx_ativ, double dt);

}  // namespace tavrum
