#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "io/arquivo.h"
#include "io/avisa.h"
#include "io/erro.h"
#include "io/texto.h"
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
  // The bytes handed over (a title record before the script's, or a script
  // made in memory) go to a copy in ./temp, checked as every file of the
  // run is, which the plotter then reads.
  // The run's own files are in place by now: a copy that cannot be made
  // (no ./temp folder, or something but a file of the run's there) costs
  // the picture, not the run.
  // A script the run keeps in ./output is then drawn from that file, as
  // before pictures had titles: untitled, but drawn (./temp is required
  // only by grain type 4).
  try {
    e.copia = std::make_shared<ArquivoSaida>(caminho_temp(nome_copia_plotador));
  } catch (const ErroFatal& erro) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(script, ec)) {
      e.ativa = true;
      return e;
    }
    avisa("o plotador nao foi executado para " + script + ": " + ascii_visivel(erro.what()) +
          " (a copia que ele le fica em temp/; crie a pasta temp)");
    return e;
  }
  e.ativa = true;
  return e;
}

void envia_ao_plotador(ExecucaoPlotador& e, std::string_view bytes) {
  if (e.ativa && e.copia) e.copia->escreve(bytes);
}

int termina_plotador(ExecucaoPlotador& e) {
  if (!e.ativa) return -1;
  e.ativa = false;
  if (!e.copia) return executa_comando(".\\gnuplot\\gnuplot \"" + e.script + "\"");
  const std::string copia = e.copia->caminho();
  e.copia->fecha();
  e.copia.reset();
  // The path in double quotes, as a folder's path with a blank needs.
  const int status = executa_comando(".\\gnuplot\\gnuplot \"" + copia + "\"");
  std::error_code ec;
  std::filesystem::remove(copia, ec);
  return status;
}

void apaga_quadros() { executa_comando("del .\\temp\\*.txt"); }

}  // namespace tavrum
