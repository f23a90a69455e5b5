#pragma once
// The BATES segment: a tube inhibited outside, burning on its round core and
// on its uninhibited ends, all surfaces receding by the same x.

#include <cstdint>
#include <memory>

#include "models/forma.h"

namespace tavrum {

// De, Di and L in metres; faces_inibidas 0, 1 or 2.
std::unique_ptr<Forma> cria_bates(double De, double Di, double L, int32_t faces_inibidas);

}  // namespace tavrum
