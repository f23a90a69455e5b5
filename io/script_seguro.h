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

// A text of the title's (a picture's title, a label) as a quoted string of
// a plot script: quoted as nome_citado quotes a name, each control byte
// written as a blank (a line feed would end the quoted text and start a
// command line of its own).
std::string texto_citado(std::string_view texto);

// The record that titles a picture, handed to the plotter before a script:
// set title '<texto>' noenhanced, the text as texto_citado quotes it, drawn
// as it reads: no enhanced-text markup.
std::string registro_titulo(std::string_view texto);

}  // namespace tavrum
