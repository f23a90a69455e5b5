#pragma once
// Running the plotter and cleaning up the frame files: the program's only
// child processes. One source per platform (processo_posix.cpp,
// processo_windows.cpp) behind this header.
//
// On POSIX systems no shell is used, so that no title can smuggle in a
// command: the plotter is gnuplot found on the PATH, or the program the user
// names with --plotador, never one that came with the motor's folder. It is
// started with no argument and handed the script the program made, on its
// standard input, never the file read back from disk (something else may
// stand there by then); its standard error is read while the script is
// written, so that neither pipe can fill, and passed on in plain ASCII, so
// that the title's bytes it echoes cannot drive the terminal. The files the
// run wrote in ./temp are removed natively.
//
// On Windows both go through the system directory's cmd.exe, as command
// lines: .\gnuplot\gnuplot "<copy>", which reads a copy in ./temp of the
// bytes the program hands it (the scripts of output/ keep their own bytes;
// the copy is removed once the plotter ends), and del .\temp\*.txt.

#include <memory>
#include <string>
#include <string_view>

namespace tavrum {

class ArquivoSaida;

// Called first in main. On POSIX: SIGPIPE ignored, so that a console that
// cannot be written never stops the run; SIGXFSZ ignored, so that a file
// past the process's size limit is a write error like a full disk; and a
// closed standard input, output or error opened on /dev/null, so that no
// file of the run takes its number.
void prepara_processo();

// Which plotter to run.
struct Plotador {
  // What --plotador named: a path (made absolute against the folder the
  // program was started in) or a name looked up on the PATH. Empty: gnuplot
  // on the PATH.
  std::string programa;
};

// Whether --plotador may choose the plotter: on Windows it is always
// .\gnuplot\gnuplot.
#ifdef _WIN32
inline constexpr bool plotador_escolhivel = false;
#else
inline constexpr bool plotador_escolhivel = true;
#endif

// One run of the plotter on one script: inicia_plotador starts it,
// envia_ao_plotador hands it the script a piece at a time (so that a long
// animation script is never held whole), termina_plotador ends its input
// and waits for it. Plain data: what the platform's runner needs.
struct ExecucaoPlotador {
  std::string script;        // the script file's path
  bool ativa = false;        // started and not yet waited for
  long pid = -1;             // the child process
  int entrada = -1;          // the write end of its standard input, -1 once closed
  int erro = -1;             // the read end of its standard error, -1 once at its end
  bool cr_pendente = false;  // the last piece ended in a carriage return
  // Windows: the copy in ./temp the plotter reads, written as the bytes come.
  std::shared_ptr<ArquivoSaida> copia;
};

// Windows: the copy of the bytes handed to the plotter, which it reads
// (a fixed name, so that no title reaches the command line).
inline constexpr const char* nome_copia_plotador = "grafico.gnu";

// Starts the plotter for the script file `script`, written for the trimmed
// case title `titulo`. When it cannot be started, one line on standard error
// says which program, as a shell would, and the run goes on without it; on
// Windows a title that could end the script's quoted names (an apostrophe,
// a double quote, a backquote) keeps the plotter from the script, and a
// warning says why.
ExecucaoPlotador inicia_plotador(const Plotador& plotador, const std::string& script,
                                 std::string_view titulo);

// Hands the plotter the next bytes of the script as written to its file:
// records that end in CR LF, each carriage return that ends a line left
// out, since on POSIX the plotter would read it as part of the line. A
// plotter that stopped reading gets nothing more. On Windows the bytes go,
// as they are, to the copy in ./temp that the plotter reads when it is run.
void envia_ao_plotador(ExecucaoPlotador& execucao, std::string_view bytes);

// Ends the plotter's input and waits for it; its exit code, which callers
// ignore, or -1 when it did not run.
int termina_plotador(ExecucaoPlotador& execucao);

// Ends the plotter as termina_plotador does; then, when it ran, warns by
// name of a plotter that ended with a non-zero status (or by a signal) and
// of a picture `figura` it left missing or empty (io/figura.cpp). The run
// goes on: its results are whole without the picture.
void termina_e_confere(ExecucaoPlotador& execucao, const std::string& figura);

// Removes the files the run wrote in ./temp: the frames (five digits and
// ".txt") and grao.txt, regular files only; the user's other files stay. On
// Windows, as del .\temp\*.txt, every .txt file there.
void apaga_quadros();

}  // namespace tavrum
