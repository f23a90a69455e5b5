#pragma once
// The run as the files describe it: the motor, the numerics and the ambient
// built from the case file, its burn-rate table and the settings file.

#include <optional>

#include "input/caso.h"
#include "models/motor.h"

namespace tavrum {

// The grain as the case file describes it, and its settings' segments.
DescricaoGrao descricao_grao(const Caso& caso);

// The case (its settings' model inside it) and its table, when it has one.
Simulacao monta_simulacao(const Caso& caso, std::optional<TabelaQueima> tabela);

}  // namespace tavrum
