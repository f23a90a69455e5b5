/*
 * Writes the run's five time plots as gnuplot scripts and draws them, plus two pictures whose
 * scripts exist only in memory. The table `graficos` pairs each quantity with its script and
 * picture tails, its y label and the series columns it plots, and inicio_no_tempo gives the five
 * records every time plot opens with. grava_graficos writes the script files at once, but defers
 * all drawing through apos_confirmar, because the scripts read the series file by name. Every
 * picture goes through desenha, which sends the title record before the script's bytes.
 */
#include "reports/graficos.h"

#include "io/arquivo.h"
#include "io/caminhos.h"
#include "io/conjunto_saida.h"
#include "io/script_seguro.h"
#include "io/texto.h"

namespace tavrum {

namespace {

// One row per quantity against time; the title turns its tails into the script's and the picture's
// paths.
struct Grafico {
  const char* script;  // script file's tail
  const char* figura;  // picture's tail: no underscore for fm and ve
  const char* eixo_y;
  const char* colunas;  // time against the quantity's column of the series
};
// The row order fixes k for script_grafico, confere_graficos and grava_graficos alike. Column 2,
// time, is every row's x; the y column follows the label: 3 thrust, 5 pressure, 6 Kn, 7 mass flow,
// 8 ejection speed.
constexpr Grafico graficos[numero_graficos] = {
    {"_forca.gnu", "_forca.png", "set ylabel 'F (N)'", "2:3"},
    {"_pressao.gnu", "_pressao.png", "set ylabel 'pressão (bar)'", "2:5"},
    {"_Kn.gnu", "_Kn.png", "set ylabel 'Kn (adim)'", "2:6"},
    {"_fm.gnu", "fm.png", "set ylabel 'Fluxo de Massa (g/s)'", "2:7"},
    {"_ve.gnu", "ve.png", "set ylabel 'Velocidade de Ejeção (m/s)'", "2:8"},
};

// No .gnu tails here: these two scripts are never written to a file.
constexpr const char* figura_forca_pressao = "_forca_pressao.png";
constexpr const char* figura_eng = "_eng.png";

// Records 1 to 5 of every picture against time.
std::string inicio_no_tempo(const std::string& titulo, const char* figura) {
  // The picture's path is built from the title by caminho_saida and quoted with nome_citado, as
  // the plot records quote the series.
  return registro_de_script("set term png nocrop enhanced size 1280, 720") +
         registro_de_script("set out " + nome_citado(caminho_saida(titulo, figura))) +
         registro_de_script("set style data lines") + registro_de_script("set grid") +
         registro_de_script("set xlabel 't (s)'");
}

}  // namespace

void desenha(const Plotador& plotador, const std::string& script, const std::string& titulo,
             const std::string& rotulo, const std::string& bytes, const std::string& figura) {
  // The place is checked again at drawing time, which comes after the set of files is confirmed.
  confere_destino(figura);
  ExecucaoPlotador execucao = inicia_plotador(plotador, script, titulo);
  // The title travels only in this record, so the script files keep no title of their own.
  envia_ao_plotador(execucao, registro_titulo(rotulo));
  envia_ao_plotador(execucao, bytes);
  termina_e_confere(execucao, figura);
}

std::string script_grafico(const std::string& titulo, std::size_t k) {
  const Grafico& g = graficos[k];
  // Only the y label passes through cp1252, since the pressure and ejection-speed labels hold
  // accented letters and the other records are plain ASCII.
  return inicio_no_tempo(titulo, g.figura) + registro_de_script(cp1252(g.eixo_y)) +
         // The date stamp; the plotter no longer knows the short "set time".
         registro_de_script("set timestamp") +
         // A fixed-layout record: nothing in front.
         "plot " + nome_citado(caminho_saida(titulo, ".txt")) + " using " + g.colunas +
         " notitle with lines linetype -1 linewidth 2\r\n";
}

std::string script_forca_pressao(const std::string& titulo) {
  // Quoted once, used by both curves of the plot record.
  const std::string serie = nome_citado(caminho_saida(titulo, ".txt"));
  // Both axes from zero, so that the two curves share their baseline.
  return inicio_no_tempo(titulo, figura_forca_pressao) + registro_de_script("set ylabel 'F (N)'") +
         registro_de_script(cp1252("set y2label 'pressão (bar)'")) +
         registro_de_script("set ytics nomirror") + registro_de_script("set y2tics") +
         registro_de_script("set yrange [0:*]") + registro_de_script("set y2range [0:*]") +
         registro_de_script("set key top right") + registro_de_script("set timestamp") +
         registro_de_script("plot " + serie +
                            " using 2:3 axes x1y1 title 'empuxo' with lines linetype 1 "
                            "linewidth 2, " +
                            serie +
                            cp1252(" using 2:5 axes x1y2 title 'pressão' with lines "
                                   "linetype 2 linewidth 2"));
}

// The second curve reads inline data ('-'), so its data records must follow the plot record
// directly and end with the "e" record.
std::string script_eng(const std::string& titulo, const PontosEng& eng) {
  std::string s = inicio_no_tempo(titulo, figura_eng) + registro_de_script("set ylabel 'F (N)'") +
                  registro_de_script("set yrange [0:*]") + registro_de_script("set key top right") +
                  registro_de_script("set timestamp") +
                  registro_de_script("plot " + nome_citado(caminho_saida(titulo, ".txt")) +
                                     " using 2:3 title 'empuxo da corrida' with lines "
                                     "linetype -1 linewidth 2, '-' using 1:2 title "
                                     "'pontos do .eng' with linespoints linecolor rgb "
                                     "'#d62728' dashtype 2 linewidth 1 pointtype 7 "
                                     "pointsize 1.2");
  // The point (0, 0) that the file implies, then its own (at most 32).
  s += registro_de_script("0 0");
  for (const Ponto& p : eng.pontos) s += registro_de_script(texto_ponto(eng, p));
  s += registro_de_script("e");
  return s;
}

// "Motor A" with "K550" gives "Motor A K550"; with an empty designation, "Motor A", with no
// trailing blank.
std::string rotulo_figura(std::string_view titulo, std::string_view designacao) {
  std::string r(titulo);
  if (!designacao.empty()) {
    r += ' ';
    r += designacao;
  }
  return r;
}

// The two in-memory pictures have no script file, so only their pictures' places are checked.
void confere_graficos(const std::string& titulo) {
  for (const Grafico& g : graficos) {
    confere_destino(caminho_saida(titulo, g.script));
    confere_destino(caminho_saida(titulo, g.figura));
  }
  confere_destino(caminho_saida(titulo, figura_forca_pressao));
  confere_destino(caminho_saida(titulo, figura_eng));
}

void grava_graficos(const std::string& titulo, const Plotador& plotador, const std::string& rotulo,
                    const PontosEng& eng) {
  // The files are written now; only the plotter waits for confirmation.
  for (std::size_t k = 0; k < numero_graficos; ++k) {
    ArquivoSaida f(caminho_saida(titulo, graficos[k].script));
    f.escreve(script_grafico(titulo, k));
    f.fecha();
  }
  const std::string figura_e = caminho_saida(titulo, figura_eng);
  // No points means no T_eng.png is drawn this run; the result of the removal is discarded.
  if (eng.pontos.empty()) (void)remove_no_conjunto(figura_e);
  // The plotter reads the series by its name: once the set is in place.
  apos_confirmar([titulo, plotador, rotulo, eng, figura_e] {
    // script_grafico is called again, so the plotter gets the same bytes the file got without
    // reading the file back.
    for (std::size_t k = 0; k < numero_graficos; ++k)
      desenha(plotador, caminho_saida(titulo, graficos[k].script), titulo, rotulo,
              script_grafico(titulo, k), caminho_saida(titulo, graficos[k].figura));
    // Made in memory: the picture names what was drawn.
    const std::string figura_fp = caminho_saida(titulo, figura_forca_pressao);
    desenha(plotador, figura_fp, titulo, rotulo, script_forca_pressao(titulo), figura_fp);
    // Drawn only with points, matching the removal above.
    if (!eng.pontos.empty())
      desenha(plotador, figura_e, titulo, rotulo, script_eng(titulo, eng), figura_e);
  });
}

}  // namespace tavrum
