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

// Checks, before the run writes anything, the places of the scripts and
// their pictures (the open failure, 30, for a link, a FIFO, a device or a
// folder there).
void confere_graficos(const std::string& titulo);

// Writes each script to output/; once the run's files are in place, checks
// the place of each picture and hands the plotter the same bytes.
void grava_graficos(const std::string& titulo, const Plotador& plotador);

}  // namespace tavrum
