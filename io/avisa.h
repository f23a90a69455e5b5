#pragma once
// Warnings: where the input or a run's outcome makes the results doubtful,
// one line on standard error, "aviso: " and the text, in plain ASCII. A
// warning changes no output file, no console line and no exit status.

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace tavrum {

// Writes "aviso: " + texto as one line; bytes outside printable ASCII (a
// title's, say) go out as \xHH. `tipo` names the warning's kind for the
// files that list them (an ASCII name: "caso", "queima_no_limite"...).
void avisa(std::string_view texto, std::string_view tipo = "outro");

// A warning as it was said: its kind and its text, bytes as given.
struct AvisoDito {
  std::string tipo;
  std::string texto;
};

// While one lives, every warning said is also kept, in order, for the
// run's results file; an inner one keeps them in place of the outer one
// until it ends. Warnings are said once each, so what it keeps does not
// grow with the run's steps.
class ColetaAvisos {
 public:
  ColetaAvisos();
  ~ColetaAvisos();
  ColetaAvisos(const ColetaAvisos&) = delete;
  ColetaAvisos& operator=(const ColetaAvisos&) = delete;

  std::vector<AvisoDito> ditos() const;
  void guarda(std::string_view tipo, std::string_view texto);

 private:
  ColetaAvisos* anterior_;
  mutable std::mutex trava_;  // a study's threads may warn
  std::vector<AvisoDito> ditos_;
};

// Writes "nota: " + texto as one line, the same way: what the user should
// know of every run of a kind, which is not a doubt about this run's results
// and is not counted with the warnings.
void anota(std::string_view texto);

}  // namespace tavrum
