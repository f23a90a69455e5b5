#include "reports/animacao.h"

#include <algorithm>

#include "io/arquivo.h"
#include "io/caminhos.h"
#include "io/conjunto_saida.h"
#include "io/escritor.h"
#include "io/processo.h"
#include "io/script_seguro.h"
#include "io/texto.h"
#include "reports/campos.h"

namespace tavrum {

namespace {

// Margin (m) around the grain in the picture's ranges.
constexpr double margem = 0.001;

std::string faixa(const char* eixo, double limite) {
  RegistroFixo r;
  literal(r, std::string("set ") + eixo + "range [");
  fixo(r, -margem, 13, 4);
  literal(r, ":");
  fixo(r, limite + margem, 13, 4);
  literal(r, "]");
  return r.texto + "\r\n";
}

// Records 1 to 8: the terminal, the picture, the axes and their ranges.
std::string cabecalho(const std::string& titulo, const DescricaoGrao& g) {
  return registro_de_script("set terminal gif animate delay 10 size 1280, 720") +
         registro_de_script("set out " + nome_citado(caminho_saida(titulo, "progresso.gif"))) +
         registro_de_script("set style data lines") + registro_de_script("set grid") +
         registro_de_script("set xlabel 'x (m)'") + registro_de_script("set ylabel 'r (m)'") +
         faixa("x", g.L) + faixa("y", g.De * 0.5);
}

// The plot commands of frames `primeiro` to `ultimo`, two records each: the
// frame's front, then the grain's outline.
std::string quadros(int64_t primeiro, int64_t ultimo) {
  static const std::string contorno = registro_de_script(
      cp1252(", '" + caminho_temp("grao.txt") + "' using 1:2 title 'Grão-propelente' lw 2 "));
  std::string texto;
  char nome[6] = {};
  for (int64_t j = primeiro; j <= ultimo; ++j) {
    // Frames from 100000 on take the name of 99999.
    nome_do_quadro(static_cast<int32_t>(std::min<int64_t>(j, 99999)), nome);
    texto += registro_de_script("plot '" + caminho_temp(std::string(nome) + ".txt") +
                                "' using 1:2 title 'Frente de chama' \\");
    texto += contorno;
  }
  return texto;
}

// Frames handled at a time: the script is never held whole, for it grows
// with the frames.
constexpr int64_t quadros_por_vez = 512;

}  // namespace

bool quadro_devido(const GeometriaGrao& g, int32_t freq, int32_t i) {
  return celulas(g) && freq > 0 && i % freq == 0;
}

void nome_do_quadro(int32_t j, char nome[6]) {
  if (j < 1 || j >= 100000) return;  // from 100000 on the name of 99999 stays
  for (int k = 4; k >= 0; --k, j /= 10) nome[k] = static_cast<char>('0' + j % 10);
  nome[5] = '\0';
}

void grava_quadro(Animacao& animacao, const GeometriaGrao& g) {
  ++animacao.nquadros;
  nome_do_quadro(animacao.nquadros, animacao.nome_quadro);
  ArquivoSaida quadro(caminho_temp(std::string(animacao.nome_quadro) + ".txt"));
  const FrenteCelulas& c = *celulas(g);
  const int32_t N = c.N;
  for (int64_t j = 1; j <= N; ++j)
    grava_livre(quadro, {static_cast<double>(j - 1) * c.delta, c.raio[j - 1]});
  grava_livre(quadro, {static_cast<double>(N) * c.delta, c.raio[N - 1]});
  quadro.fecha();
}

void grava_contorno(const DescricaoGrao& g) {
  const double Re = g.De * 0.5, Ri = g.Di * 0.5;
  ArquivoSaida contorno(caminho_temp("grao.txt"));
  grava_livre(contorno, {0.0, Ri});
  grava_livre(contorno, {g.L, Ri});
  grava_livre(contorno, {g.L, Re});
  grava_livre(contorno, {0.0, Re});
  grava_livre(contorno, {0.0, Ri});
  contorno.fecha();
}

uint64_t bytes_do_quadro(const GeometriaGrao& g) {
  constexpr uint64_t bytes_da_linha = 2 * largura_real_livre + 2;  // two doubles, CR LF
  const int32_t N = celulas(g) ? celulas(g)->N : 0;
  return (static_cast<uint64_t>(N < 0 ? 0 : N) + 1) * bytes_da_linha;
}

void confere_animacao(const std::string& titulo, const Motor& motor) {
  if (motor.grao.codigo != tipo_ativacao || motor.grao.freq <= 0) return;
  confere_destino(caminho_saida(titulo, "plot_gif.gnu"));
  confere_destino(caminho_saida(titulo, "progresso.gif"));
}

void grava_animacao(const std::string& titulo, const Motor& motor, const GeometriaGrao& g,
                    const Animacao& animacao, const Plotador& plotador, const std::string& rotulo) {
  if (!celulas(g)) return;
  if (motor.grao.freq <= 0) {
    apos_confirmar([] { apaga_quadros(); });
    return;
  }
  grava_contorno(motor.grao);
  const std::string script = caminho_saida(titulo, "plot_gif.gnu");
  const std::string inicio = cabecalho(titulo, motor.grao);
  // Counted in 64 bits: nquadros may be the largest int32_t.
  const int64_t n = animacao.nquadros;
  {
    ArquivoSaida f(script);
    f.escreve(inicio);
    for (int64_t j = 1; j <= n; j += quadros_por_vez)
      f.escreve(quadros(j, std::min(n, j + quadros_por_vez - 1)));
    f.fecha();
  }
  // The same bytes again for the plotter, made as they were for the file,
  // once the run's files are in place.
  apos_confirmar([titulo, script, inicio, n, plotador, rotulo] {
    const std::string figura = caminho_saida(titulo, "progresso.gif");
    confere_destino(figura);
    ExecucaoPlotador execucao = inicia_plotador(plotador, script, titulo);
    envia_ao_plotador(execucao, registro_titulo(rotulo));
    envia_ao_plotador(execucao, inicio);
    for (int64_t j = 1; j <= n && execucao.ativa; j += quadros_por_vez)
      envia_ao_plotador(execucao, quadros(j, std::min(n, j + quadros_por_vez - 1)));
    termina_e_confere(execucao, figura);
    apaga_quadros();
  });
}

}  // namespace tavrum
