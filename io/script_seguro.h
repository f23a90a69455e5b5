#pragma once
// What keeps a title from commanding the plotter: the title stands in a plot
// script only inside file names quoted with apostrophes, inside which the
// plotter runs nothing (no command, no backquote, no macro) and reads two
// apostrophes as one. So the scripts written to output/ are safe as they
// stand, run by the program or by hand (gnuplot output/T_forca.gnu).

#include <string>
#include <string_view>

namespace tavrum {

// `caminho` as a quoted name of a plot script: between apostrophes, each of
// its own apostrophes doubled.
std::string nome_citado(std::string_view caminho);

// A text record of a script as the free-form writer writes one (a blank,
// the text, CR LF), but never cut at 80 columns: a record that holds the
// title, cut inside its quoted name, would hand the plotter the rest of the
// title as a command line of its own.
std::string registro_de_script(std::string_view texto);

}  // namespace tavrum
