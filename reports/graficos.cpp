#include "reports/graficos.h"

#include "io/arquivo.h"
#include "io/caminhos.h"
#include "io/conjunto_saida.h"
#include "io/script_seguro.h"
#include "io/texto.h"

namespace tavrum {

namespace {

struct Grafico {
  const char* script;  // script file's tail
  const char* figura;  // picture's tail: no underscore for fm and ve
  const char* eixo_y;
  const char* colunas;  // time against the quantity's column of the series
};
constexpr Grafico graficos[numero_graficos] = {
    {"_forca.gnu", "_forca.png", "set ylabel 'F (N)'", "2:3"},
    {"_pressao.gnu", "_pressao.png", "set ylabel 'pressão (bar)'", "2:5"},
    {"_Kn.gnu", "_Kn.png", "set ylabel 'Kn (adim)'", "2:6"},
    {"_fm.gnu", "fm.png", "set ylabel 'Fluxo de Massa (g/s)'", "2:7"},
    {"_ve.gnu", "ve.png", "set ylabel 'Velocidade de Ejeção (m/s)'", "2:8"},
};

}  // namespace

std::string script_grafico(const std::string& titulo, std::size_t k) {
  const Grafico& g = graficos[k];
  return registro_de_script("set term png nocrop enhanced size 1280, 720") +
         registro_de_script("set out " + nome_citado(caminho_saida(titulo, g.figura))) +
         registro_de_script("set style data lines") + registro_de_script("set grid") +
         registro_de_script("set xlabel 't (s)'") + registro_de_script(cp1252(g.eixo_y)) +
         // The date stamp; the plotter no longer knows the short "set time".
         registro_de_script("set timestamp") +
         // A fixed-layout record: nothing in front.
         "plot " + nome_citado(caminho_saida(titulo, ".txt")) + " using " + g.colunas +
         " notitle with lines linetype -1 linewidth 2\r\n";
}

void confere_graficos(const std::string& titulo) {
  for (const Grafico& g : graficos) {
    confere_destino(caminho_saida(titulo, g.script));
    confere_destino(caminho_saida(titulo, g.figura));
  }
}

void grava_graficos(const std::string& titulo, const Plotador& plotador) {
  for (std::size_t k = 0; k < numero_graficos; ++k) {
    ArquivoSaida f(caminho_saida(titulo, graficos[k].script));
    f.escreve(script_grafico(titulo, k));
    f.fecha();
  }
  // The plotter reads the series by its name: once the set is in place.
  apos_confirmar([titulo, plotador] {
    for (std::size_t k = 0; k < numero_graficos; ++k) {
      const std::string script = caminho_saida(titulo, graficos[k].script);
      const std::string figura = caminho_saida(titulo, graficos[k].figura);
      confere_destino(figura);
      ExecucaoPlotador execucao = inicia_plotador(plotador, script, titulo);
      envia_ao_plotador(execucao, script_grafico(titulo, k));
      termina_e_confere(execucao, figura);
    }
  });
}

}  // namespace tavrum
