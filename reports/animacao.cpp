#include "reports/animacao.h"

#include "io/arquivo.h"
#include "io/caminhos.h"
#include "io/escritor.h"
#include "io/processo.h"
#include "io/texto.h"
#include "reports/campos.h"

namespace tavrum {

namespace {

// Margin (m) around the grain in the picture's ranges.
constexpr double margem = 0.001;

void faixa(ArquivoSaida& f, const char* eixo, double limite) {
  RegistroFixo r;
  literal(r, std::string("set ") + eixo + "range [");
  fixo(r, -margem, 13, 4);
  literal(r, ":");
  fixo(r, limite + margem, 13, 4);
  literal(r, "]");
  termina(r, f);
}

}  // namespace

bool quadro_devido(const Caso& caso, int32_t i) {
  return static_cast<TipoGrao>(caso.grao) == TipoGrao::ativacao && caso.freq > 0 &&
         i % caso.freq == 0;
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
  const int32_t N = g.ativacao;
  for (int64_t j = 1; j <= N; ++j)
    grava_livre(quadro, {static_cast<double>(j - 1) * g.delta_grao, g.frente[j - 1]});
  grava_livre(quadro, {static_cast<double>(N) * g.delta_grao, g.frente[N - 1]});
  quadro.fecha();
}

void grava_contorno(const GeometriaGrao& g) {
  ArquivoSaida contorno(caminho_temp("grao.txt"));
  grava_livre(contorno, {0.0, g.Ri});
  grava_livre(contorno, {g.L, g.Ri});
  grava_livre(contorno, {g.L, g.Re});
  grava_livre(contorno, {0.0, g.Re});
  grava_livre(contorno, {0.0, g.Ri});
  contorno.fecha();
}

void grava_animacao(const std::string& titulo, const Caso& caso, const GeometriaGrao& g,
                    const Animacao& animacao) {
  if (g.tipo != TipoGrao::ativacao) return;
  if (caso.freq > 0) {
    grava_contorno(g);
    const std::string script = caminho_saida(titulo, "plot_gif.gnu");
    {
      ArquivoSaida f(script);
      grava_livre(f, {"set terminal gif animate delay 10 size 1280, 720"});
      const std::string saida = "set out '" + caminho_saida(titulo, "progresso.gif") + "'";
      grava_livre(f, {saida});
      grava_livre(f, {"set style data lines"});
      grava_livre(f, {"set grid"});
      grava_livre(f, {"set xlabel 'x (m)'"});
      grava_livre(f, {"set ylabel 'r (m)'"});
      faixa(f, "x", g.L);
      faixa(f, "y", g.Re);
      const std::string contorno =
          cp1252(", '" + caminho_temp("grao.txt") + "' using 1:2 title 'Grão-propelente' lw 2 ");
      char nome[6] = {};
      // Counted in 64 bits: nquadros may be the largest int32_t.
      for (int64_t j = 1; j <= animacao.nquadros; ++j) {
        nome_do_quadro(static_cast<int32_t>(j), nome);
        const std::string plot = "plot '" + caminho_temp(std::string(nome) + ".txt") +
                                 "' using 1:2 title 'Frente de chama' \\";
        grava_livre(f, {plot});
        grava_livre(f, {contorno});
      }
      f.fecha();
    }
    executa_gnuplot(script, titulo);
  }
  apaga_quadros();
}

}  // namespace tavrum
