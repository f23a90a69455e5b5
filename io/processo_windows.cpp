#include <windows.h>

#include <cstdio>
#include <string>

#include "io/avisa.h"
#include "io/caminhos.h"
#include "io/processo.h"

namespace tavrum {

namespace {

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

ExecucaoPlotador inicia_plotador(const Plotador& /*plotador*/, const std::string& script,
                                 std::string_view titulo) {
  ExecucaoPlotador e;
  e.script = script;
  // The plotter reads the script file as it stands. Its quoted names hold
  // the title with every apostrophe doubled, but a double quote would end
  // the quoted path of the command line, and a backquote is the plotter's
  // command substitution, held off only inside apostrophe-quoted names: a
  // title with any of the three keeps the plotter away.
  const std::string nome = titulo_no_caminho(titulo);
  const std::string_view perigosos = "'\"`";
  if (nome.find_first_of(perigosos) != std::string::npos) {
    avisa("o plotador nao foi executado para " + script +
          ": o titulo tem apostrofo ('), aspas (\") ou crase (`); troque esses caracteres no "
          "titulo do caso");
    return e;
  }
  e.ativa = true;
  return e;
}

// The plotter reads the script file itself.
void envia_ao_plotador(ExecucaoPlotador& /*execucao*/, std::string_view /*bytes*/) {}

int termina_plotador(ExecucaoPlotador& e) {
  if (!e.ativa) return -1;
  e.ativa = false;
  // The path in double quotes, so that a title with a blank still plots.
  return executa_comando(".\\gnuplot\\gnuplot \"" + e.script + "\"");
}

void apaga_quadros() { executa_comando("del .\\temp\\*.txt"); }

}  // namespace tavrum
