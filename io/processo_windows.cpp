#include <windows.h>

#include <cstdio>
#include <string>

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

int executa_gnuplot(const std::string& script) {
  // The path in double quotes, so that a title with a blank still plots.
  return executa_comando(".\\gnuplot\\gnuplot \"" + script + "\"");
}

void apaga_quadros() { executa_comando("del .\\temp\\*.txt"); }

}  // namespace tavrum
