#include <windows.h>

#include <cstdio>
#include <string>

#include "io/avisos.h"
#include "io/caminhos.h"
#include "io/processo.h"
#include "io/script_seguro.h"

namespace tavrum {

namespace {

// The longest title whose picture record fits in one record of every script:
// " set out './output/" + title + "progresso.gif'" is 1 + 18 + 47 + 14 = 80
// columns, and the other pictures' tails are shorter.
constexpr int titulo_maximo_windows = 47;

// Runs one command line through the system directory's cmd.exe /c and waits
// for it. Returns its exit code, or -1 when it cannot be started or waited
// for.
int executa_comando(const std::string& linha) {
  std::string texto = linha;
  while (!texto.empty() && texto.back() == ' ') texto.pop_back();
  char sistema[MAX_PATH];
  UINT n = GetSystemDirectoryA(sistema, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return -1;
  std::string comando = std::string(sistema) + "\\cmd.exe /c " + texto;
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  std::fflush(stdout);
  if (!CreateProcessA(nullptr, comando.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si,
                      &pi))
    return -1;
  DWORD codigo = 0;
  bool ok = WaitForSingleObject(pi.hProcess, INFINITE) == WAIT_OBJECT_0 &&
            GetExitCodeProcess(pi.hProcess, &codigo);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return ok ? static_cast<int>(codigo) : -1;
}

}  // namespace

// Nothing to prepare: Windows has no SIGPIPE, and a console that cannot be
// written fails its writes quietly.
void prepara_processo() {}

int executa_gnuplot(const std::string& script, std::string_view titulo) {
  // The plotter reads the script file as it stands: an apostrophe of the
  // title would close the quoted name and let the rest of the title run as
  // its commands, and whatever of a wrapped record lands on the next line is
  // read as a command. A double quote would end the quoted path of the
  // command line. A backquote is kept out too: it is the plotter's command
  // substitution, held off only inside apostrophe-quoted names.
  const std::string nome = titulo_no_caminho(titulo);
  const std::string_view perigosos = "'\"`";
  if (nome.find_first_of(perigosos) != std::string::npos) {
    avisa("o plotador nao foi executado para " + script +
          ": o titulo tem apostrofo ('), aspas (\") ou crase (`); troque esses caracteres no "
          "titulo do caso");
    return -1;
  }
  if (LeitorScriptSeguro(script, nome).quebrado()) {
    avisa("o plotador nao foi executado para " + script +
          ": com este titulo o nome da figura nao cabe numa linha de 80 colunas do script; "
          "encurte o titulo do caso para no maximo " +
          std::to_string(titulo_maximo_windows) + " caracteres");
    return -1;
  }
  // The path in double quotes, so that a title with a blank still plots.
  return executa_comando(".\\gnuplot\\gnuplot \"" + script + "\"");
}

void apaga_quadros() { executa_comando("del .\\temp\\*.txt"); }

}  // namespace tavrum
