#pragma once
// The five plot scripts, one per quantity against time, each written and run
// through the plotter before the next.

#include <cstddef>
#include <string>

#include "io/processo.h"

namespace tavrum {

inline constexpr std::size_t numero_graficos = 5;

// Script `k` (0 to 4, in the order they are run) for the trimmed title, as
// its file holds it: records ending in CR LF, those that name a file made
// from the title written whole, with the name quoted (nome_citado), so that
// the script runs as it stands, by hand too.
std::string script_grafico(const std::string& titulo, std::size_t k);

// Writes each script to output/, checks the place of its picture, and hands
// the plotter the same bytes.
void grava_graficos(const std::string& titulo, const Plotador& plotador);

}  // namespace tavrum
