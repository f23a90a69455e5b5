#pragma once
// Running the plotter and cleaning up the frame files: the program's only
// child processes. One source per platform (processo_posix.cpp,
// processo_windows.cpp) behind this header.
//
// On Windows both go through the system directory's cmd.exe, as command
// lines: .\gnuplot\gnuplot "<script>" and del .\temp\*.txt. Elsewhere no
// shell is used, so that no title can smuggle in a command: the plotter is
// started directly and fed the script, made safe (script_seguro.h), on its
// standard input, and the files the run wrote in ./temp are removed natively.

#include <string>
#include <string_view>

namespace tavrum {

// Called first in main. On POSIX: SIGPIPE ignored, so that a console that
// cannot be written never stops the run; SIGXFSZ ignored, so that a file
// past the process's size limit is a write error like a full disk; and a
// closed standard input, output or error opened on /dev/null, so that no
// file of the run takes its number.
void prepara_processo();

// Runs the plotter on the script `script` (a path under the working
// directory), written for the trimmed case title `titulo`, and waits for it;
// returns its exit code, which callers ignore, or -1 when it was not run. The
// plotter is ./gnuplot/gnuplot when present, else gnuplot on the PATH. On
// Windows, where the plotter reads the script file itself, a title that
// could close its quoted names (an apostrophe, a double quote, a backquote)
// or that wrapped a record of the script keeps the plotter from that script,
// and a warning says why.
int executa_gnuplot(const std::string& script, std::string_view titulo);

// Removes the files the run wrote in ./temp: the frames (five digits and
// ".txt") and grao.txt, regular files only; the user's other files stay. On
// Windows, as del .\temp\*.txt, every .txt file there.
void apaga_quadros();

}  // namespace tavrum
