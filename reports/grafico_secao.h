#pragma once
// The cross-sections of a stack whose segments are not all BATES:
// output/T_secao.png, one panel per distinct segment (a multiplot, up to
// three panels a row), each with the casing and the burning front at ten
// equal steps of the segment's web (from ignition to nine tenths of it),
// titled by the shape. Its script, output/T_secao.gnu, is kept as the other
// scripts are (records in CR LF, the title only inside quoted text) and
// holds the outlines inline, so that it draws the picture by hand too.

#include <cstddef>
#include <string>

#include "io/processo.h"
#include "models/grao.h"

namespace tavrum {

// Whether the run draws the section: a stack with a segment whose shape is
// not bates.
bool desenha_secao(const GeometriaGrao& g);

// Panels drawn at most (the first distinct segments, forward to aft), and
// points of one outline at most (a longer one is thinned evenly): the
// script's size stays bounded whatever the stack.
inline constexpr std::size_t max_paineis_secao = 12;
inline constexpr std::size_t max_pontos_curva = 1000;

// The script for the trimmed title, titled with `rotulo` (the title and the
// designation).
std::string script_secao(const std::string& titulo, const GeometriaGrao& g,
                         const std::string& rotulo);

// Checks, before the run writes anything, the places of the script and the
// picture, when the run draws them.
void confere_secao(const std::string& titulo, const GeometriaGrao& g);

// Writes the script to output/ and, once the run's files are in place, hands
// the plotter the same bytes; nothing when the run draws no section.
void grava_secao(const std::string& titulo, const GeometriaGrao& g, const Plotador& plotador,
                 const std::string& rotulo);

}  // namespace tavrum
