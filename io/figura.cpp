/*
 * Finishes a plotter run and checks its picture. A non-zero status, a missing picture or an empty
 * one each bring a warning, and only a picture of non-zero size goes to figura_deixada, which is
 * how confirma comes to list it.
 */
#include <filesystem>
#include <string>
#include <system_error>

#include "io/avisa.h"
#include "io/conjunto_saida.h"
#include "io/processo.h"
#include "io/texto.h"

namespace tavrum {

void termina_e_confere(ExecucaoPlotador& execucao, const std::string& figura) {
  // Read before termina_plotador ends the run.
  const bool rodou = execucao.ativa;
  const int status = termina_plotador(execucao);
  if (!rodou) return;  // not started: a line already said so
  const std::string script = ascii_visivel(execucao.script);
  if (status != 0)
    avisa("o plotador terminou com " +
          (status < 0 ? std::string("um sinal") : "o status " + std::to_string(status)) +
          " ao desenhar " + script);
  std::error_code ec;
  const auto tamanho = std::filesystem::file_size(figura, ec);
  if (ec) {
    avisa("o plotador nao deixou a figura " + ascii_visivel(figura) + " (script " + script + ")");
  } else if (tamanho == 0) {
    avisa("o plotador deixou vazia a figura " + ascii_visivel(figura) + " (script " + script +
          "): o disco pode estar cheio");
  } else {
    figura_deixada(figura);
  }
}

}  // namespace tavrum
