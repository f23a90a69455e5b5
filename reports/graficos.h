#pragma once
// The run's pictures against time: the five plot scripts, one per quantity,
// each written to output/ and run through the plotter before the next; then
// thrust and pressure on one picture, and the run's thrust against the
// points of its .eng, whose scripts are made in memory and kept nowhere.
// Every picture is titled with the case's title and the motor's designation
// by a record handed to the plotter before the script's bytes, so that the
// scripts of output/ keep theirs.

#include <cstddef>
#include <string>
#include <string_view>

#include "io/processo.h"
#include "reports/eng.h"

namespace tavrum {

inline constexpr std::size_t numero_graficos = 5;

// Script `k` (0 to 4, in the order they are run) for the trimmed title, as
// its file holds it: records ending in CR LF, those that name a file made
// from the title written whole, with the name quoted (nome_citado), so that
// the script runs as it stands, by hand too.
std::string script_grafico(const std::string& titulo, std::size_t k);

// The scripts of output/T_forca_pressao.png (thrust on the left axis,
// pressure in bar on the right, from the time series' columns) and of
// output/T_eng.png (the run's thrust as a line, the .eng's points as
// markers, from the implied (0, 0) on, inline, as the file writes them). Records end in CR LF, as
// the other scripts' do.
std::string script_forca_pressao(const std::string& titulo);
std::string script_eng(const std::string& titulo, const PontosEng& eng);

// What titles every picture of a run: the trimmed title, a blank and the
// designation (the title alone when there is none).
std::string rotulo_figura(std::string_view titulo, std::string_view designacao);

// Checks, before the run writes anything, the places of the scripts and
// their pictures (the open failure, 30, for a link, a FIFO, a device or a
// folder there).
void confere_graficos(const std::string& titulo);

// Hands the plotter the title record `rotulo` and the script's bytes for the
// picture `figura` (`script` names the script, the plotter's input on
// Windows), and warns, as for every picture, when it draws nothing.
void desenha(const Plotador& plotador, const std::string& script, const std::string& titulo,
             const std::string& rotulo, const std::string& bytes, const std::string& figura);

// Writes each of the five scripts to output/; once the run's files are in
// place, checks the place of each picture and hands the plotter the title
// record `rotulo` (registro_titulo) and the same bytes; then draws thrust
// and pressure, and, when the run wrote its .eng (`eng` has points), the
// thrust against it. A run without a .eng removes the T_eng.png an earlier
// run left, which no longer matches the files.
void grava_graficos(const std::string& titulo, const Plotador& plotador, const std::string& rotulo,
                    const PontosEng& eng);

}  // namespace tavrum
