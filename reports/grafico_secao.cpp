#include "reports/grafico_secao.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "io/arquivo.h"
#include "io/caminhos.h"
#include "io/conjunto_saida.h"
#include "io/script_seguro.h"
#include "io/texto.h"
#include "models/constantes.h"
#include "reports/graficos.h"

namespace tavrum {

namespace {

// Fronts drawn: at 0, 1/10, ..., 9/10 of the web (at the web itself the
// port fills the casing).
constexpr int frentes = 10;
// Pixels of a panel's side; panels a row.
constexpr int lado_painel = 640;
constexpr std::size_t paineis_por_linha = 3;

// A distinct segment and the segments (numbered from 1) that share it.
struct Painel {
  const Forma* forma;
  std::vector<std::size_t> segmentos;
};

bool mesma_secao(const Forma& a, const Forma& b) {
  if (std::strcmp(a.nome(), b.nome()) != 0) return false;
  const std::vector<ValorForma> va = a.valores(), vb = b.valores();
  if (va.size() != vb.size()) return false;
  for (std::size_t k = 0; k < va.size(); ++k)
    if (va[k].chave != vb[k].chave || va[k].valor != vb[k].valor) return false;
  return true;
}

// The first max_paineis_secao distinct segments, each with the segments
// that share it; `mais` when others were left out. Each segment is compared
// with the panels kept only, so that a stack of thousands of segments costs
// a few comparisons each.
struct Paineis {
  std::vector<Painel> p;
  bool mais = false;
};

Paineis paineis(const GeometriaGrao& g) {
  Paineis r;
  for (std::size_t k = 0; k < g.segmentos.size(); ++k) {
    const Forma& f = *g.segmentos[k].forma;
    auto igual = std::find_if(r.p.begin(), r.p.end(),
                              [&f](const Painel& q) { return mesma_secao(*q.forma, f); });
    if (igual != r.p.end()) {
      igual->segmentos.push_back(k + 1);
    } else if (r.p.size() < max_paineis_secao) {
      r.p.push_back({.forma = &f, .segmentos = {k + 1}});
    } else {
      r.mais = true;
    }
  }
  return r;
}

// Millimetres, to four figures in titles and ranges, to six in the data.
std::string mm(double metros) { return formata_numero("%.4g", metros * mm_por_m); }
// A point of a drawn outline, to 0.1 um: the sines and cosines of the
// fronts differ in their last bits between C libraries, and a coordinate
// that is 0 must not print as 1e-15 on one system and -1e-15 on another.
std::string mm_ponto(double metros) {
  const double v = metros * mm_por_m;
  return formata_numero("%.4f", std::fabs(v) < 5e-5 ? 0.0 : v);
}

// One closed outline as data records (mm), thinned evenly to at most
// max_pontos_curva points, and closed by its first point again.
std::string anel(const Contorno& c) {
  std::string s;
  if (c.empty()) return s;
  const std::size_t passo = (c.size() + max_pontos_curva - 1) / max_pontos_curva;
  auto ponto = [&s](const Ponto2& p) { s += registro_de_script(mm_ponto(p[0]) + " " + mm_ponto(p[1])); };
  for (std::size_t k = 0; k < c.size(); k += passo) ponto(c[k]);
  ponto(c.front());
  return s;
}

// A front's colour, from red at ignition to blue at nine tenths of the web.
std::string cor(int k) {
  const double f = static_cast<double>(k) / (frentes - 1);
  auto canal = [f](int de, int para) {
    return static_cast<int>(std::lround(de + (para - de) * f));
  };
  char texto[8];
  (void)std::snprintf(texto, sizeof texto, "#%02x%02x%02x", canal(0xd6, 0x1f), canal(0x27, 0x77),
                      canal(0x28, 0xb4));
  return texto;
}

std::string painel(const Painel& p) {
  const Forma& f = *p.forma;
  const double w = f.espessura();
  const double Re = 0.5 * f.diametro();
  std::string quais = p.segmentos.size() == 1 ? "segmento " : "segmentos ";
  for (std::size_t k = 0; k < p.segmentos.size(); ++k) {
    if (k > 0) quais += ", ";
    quais += std::to_string(p.segmentos[k]);
  }
  std::string faixa = "[";
  faixa += mm(-1.05 * Re);
  faixa += ':';
  faixa += mm(1.05 * Re);
  faixa += ']';

  // The casing, then each front: its outlines one data block, apart by a
  // blank record, so that no line joins two of them.
  std::vector<std::string> blocos{anel(f.contorno(0.0).front())};
  std::string comando =
      "plot '-' using 1:2 title 'involucro' with lines linecolor rgb 'black' "
      "linewidth 2";
  for (int k = 0; k < frentes; ++k) {
    const double x = w * k / frentes;
    const std::vector<Contorno> c = f.contorno(x);
    std::string bloco;
    for (std::size_t j = 1; j < c.size(); ++j) {
      if (j > 1) bloco += "\r\n";
      bloco += anel(c[j]);
    }
    if (bloco.empty()) continue;  // no port: a segment that burns on its ends only
    blocos.push_back(std::move(bloco));
    const std::string legenda =
        k == 0 ? "title 'x = 0'"
               : (k == frentes - 1 ? "title 'x = " + mm(x) + " mm'" : std::string("notitle"));
    comando += ", '-' using 1:2 " + legenda + " with lines linecolor rgb '" + cor(k) +
               "' linewidth " + (k == 0 ? "2" : "1");
  }
  // A segment without a port burns on its free ends only: no front to draw.
  const std::string frentes_texto = blocos.size() > 1
                                        ? "frentes a cada " + mm(w / frentes) + " mm"
                                        : std::string("sem porta: queima so pelas faces livres");
  std::string s = registro_de_script("set title " +
                                     texto_citado(std::string(f.nome()) + " (" + quais +
                                                  "): espessura " + mm(w) + " mm, " +
                                                  frentes_texto) +
                                     " noenhanced");
  s += registro_de_script("set xrange " + faixa);
  s += registro_de_script("set yrange " + faixa);
  s += registro_de_script(comando);
  for (const std::string& b : blocos) s += b + registro_de_script("e");
  return s;
}

}  // namespace

bool desenha_secao(const GeometriaGrao& g) {
  if (!g.pilha) return false;
  for (const Segmento& s : g.segmentos)
    if (std::strcmp(s.forma->nome(), "bates") != 0) return true;
  return false;
}

std::string script_secao(const std::string& titulo, const GeometriaGrao& g,
                         const std::string& rotulo) {
  const Paineis ps = paineis(g);
  const std::vector<Painel>& p = ps.p;
  std::string pagina = rotulo;
  if (ps.mais)
    pagina += " (as " + std::to_string(max_paineis_secao) + " primeiras secoes distintas)";
  const std::size_t colunas = std::min(p.size(), paineis_por_linha);
  const std::size_t linhas = (p.size() + paineis_por_linha - 1) / paineis_por_linha;
  std::string s =
      registro_de_script("set term png nocrop enhanced size " +
                         std::to_string(lado_painel * colunas) + ", " +
                         std::to_string(lado_painel * linhas)) +
      registro_de_script("set out " + nome_citado(caminho_saida(titulo, "_secao.png"))) +
      registro_de_script("set multiplot layout " + std::to_string(linhas) + ", " +
                         std::to_string(colunas) + " title " + texto_citado(pagina) +
                         " noenhanced") +
      registro_de_script("set size ratio -1") + registro_de_script("set grid") +
      registro_de_script("set xlabel 'x (mm)'") + registro_de_script("set ylabel 'y (mm)'") +
      registro_de_script("set key top left") + registro_de_script("set timestamp");
  for (const Painel& q : p) s += painel(q);
  s += registro_de_script("unset multiplot");
  return s;
}

void confere_secao(const std::string& titulo, const GeometriaGrao& g) {
  if (!desenha_secao(g)) return;
  confere_destino(caminho_saida(titulo, "_secao.gnu"));
  confere_destino(caminho_saida(titulo, "_secao.png"));
}

void grava_secao(const std::string& titulo, const GeometriaGrao& g, const Plotador& plotador,
                 const std::string& rotulo) {
  if (!desenha_secao(g)) return;
  const std::string script = caminho_saida(titulo, "_secao.gnu");
  const std::string texto = script_secao(titulo, g, rotulo);
  {
    ArquivoSaida f(script);
    f.escreve(texto);
    f.fecha();
  }
  // The picture's title stands in the script itself (a page title above the
  // panels, whose own titles name the shapes); the bytes handed over are the
  // file's.
  apos_confirmar([titulo, plotador, script, texto] {
    const std::string figura = caminho_saida(titulo, "_secao.png");
    confere_destino(figura);
    ExecucaoPlotador execucao = inicia_plotador(plotador, script, titulo);
    envia_ao_plotador(execucao, texto);
    termina_e_confere(execucao, figura);
  });
}

}  // namespace tavrum
