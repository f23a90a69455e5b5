/*
 * Writes a dispersion study's outputs: the per-sample CSV, whose file the caller opens and fills
 * through grava_cabecalho_csv and grava_linha_csv, the summary T_dispersao.txt, and histograms of
 * peak pressure and total impulse. The table apresentacoes, indexed like valores_figuras, gives
 * each figure its summary name, CSV column and the divisor from SI to the unit shown. The
 * histogram scripts go to output/ at once, and the same bytes reach the plotter later through
 * apos_confirmar. confere_saidas_dispersao checks every one of these places before anything is
 * written.
 */
#include "reports/relatorio_dispersao.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <vector>

#include "io/arquivo.h"
#include "io/caminhos.h"
#include "io/conjunto_saida.h"
#include "io/processo.h"
#include "io/script_seguro.h"
#include "io/texto.h"
#include "models/constantes.h"
#include "models/limites.h"
#include "reports/graficos.h"

namespace tavrum {

namespace {

constexpr std::string_view crlf = "\r\n";

std::string inteiro_texto(int64_t v) { return std::to_string(v); }

// A number of the summary: seven significant digits, or the word for a
// value that is not a number.
std::string numero_resumo(double v) {
  // Fixed words for non-finite values, the same ones numero_csv writes, instead of what printf
  // would make of them.
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  return formata_numero("%.7g", v);
}

// A blank and the number right-aligned in 14 columns.
std::string coluna(double v) {
  // %.7g yields at most 14 characters (-1.234567e-100 is 14), so the columns stay aligned; 32
  // bytes hold the blank, the field and the terminator.
  char s[32];
  (void)std::snprintf(s, sizeof s, " %14s", numero_resumo(v).c_str());
  return s;
}

// How each figure is named and in what unit the summary and the histograms
// write it; `escala` divides the SI value.
struct Apresentacao {
  const char* nome;
  const char* coluna;  // CSV header
  // pascal_por_bar for the two pressures (Pa to bar), 1.0 for the rest.
  double escala;
};
// Row k is read together with r.figuras[k], nominal[k] and the CSV's figure columns, so this order
// has to follow valores_figuras.
constexpr Apresentacao apresentacoes[numero_figuras] = {
    {"Pressao maxima (bar)", "pressao_maxima_Pa", pascal_por_bar},
    {"Pressao media (bar)", "pressao_media_Pa", pascal_por_bar},
    {"Impulso total (N.s)", "impulso_total_Ns", 1.0},
    {"Tempo de queima total (s)", "tempo_queima_s", 1.0},
    {"Empuxo maximo (N)", "empuxo_maximo_N", 1.0},
    {"Impulso especifico na massa embarcada (s)", "impulso_especifico_massa_s", 1.0},
};

// A share as the summary writes it: "1 %".
std::string por_cento(double parcela) { return formata_numero("%g", parcela * 100.0) + " %"; }

// The summary's name of a kind of warning, in plain ASCII.
std::string nome_aviso(TipoAviso tipo) {
  // A value with no case here falls through to the empty name below.
  switch (tipo) {
    case TipoAviso::porta_estreita:
      return "alma com menos de " + formata_numero("%g", razao_porta_minima) +
             " vezes a area da garganta";
    case TipoAviso::saida_ignorada:
      return "diametro_saida ignorado, nao maior que Dg";
    case TipoAviso::fluxo_erosivo:
      return "fluxo de massa na alma acima de " + formata_numero("%g", fluxo_erosivo) +
             " kg/(m2 s)";
    case TipoAviso::sem_passos:
      return "nenhum passo (npassos menor que 1)";
    case TipoAviso::queima_no_limite:
      return "queima parada no limite de passos";
    case TipoAviso::sem_despressurizacao:
      return "sem passo para a despressurizacao, com empuxo no fim";
    case TipoAviso::despressurizacao_cortada:
      return "despressurizacao parada no limite de passos";
    case TipoAviso::solver_esgotado:
      return "solver sem solucao em mais de " + por_cento(parcela_falhas) + " das linhas";
    case TipoAviso::despressurizacao_lenta:
      return "despressurizacao que cai menos do que tol acompanha";
    case TipoAviso::pressao_sem_numero:
      return "chute do solver sem numero em mais de " + por_cento(parcela_falhas) + " das linhas";
    case TipoAviso::Kn_negativo:
      return "area de queima negativa (Kn < 0)";
    case TipoAviso::mais_gas:
      return "mais gas ejetado que propelente embarcado";
    case TipoAviso::queima_curta:
      return "queima de menos de " + std::to_string(passos_minimos) + " passos";
    case TipoAviso::erosiva_sem_convergir:
      return "taxa de queima erosiva sem convergir";
    case TipoAviso::lei_extrapolada:
      return "pico acima da maior pressao da lei de queima";
    case TipoAviso::figura_sem_numero:
      return "figura sem numero";
    case TipoAviso::pressao_maxima:
      return "pico de pressao acima do limite do involucro";
    case TipoAviso::descolamento:
      return "escoamento descolado no bocal durante a queima";
  }
  return "";
}

}  // namespace

// 17 significant digits, so every finite value reads back as the same double.
std::string numero_csv(double v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  return formata_numero("%.17g", v);
}

std::string caminho_csv_dispersao(const std::string& titulo) {
  return caminho_saida(titulo, "_dispersao.csv");
}

// Columns: j, the inputs, the six figures, then avisou and terminou. grava_linha_csv writes the
// same columns in the same order, so the two have to change together.
void grava_cabecalho_csv(ArquivoSaida& csv, bool tabela) {
  std::string l = "j";
  for (std::size_t k = 0; k < numero_entradas; ++k) {
    const auto e = static_cast<Entrada>(k);
    // With a burn-rate table, a and n are sampled as factors on each table row, and the header
    // says so.
    const bool fator = tabela && (e == Entrada::a || e == Entrada::n);
    l += ",";
    l += fator ? std::string("fator_") + nomes_entradas[k] : std::string(nomes_entradas[k]);
  }
  for (const Apresentacao& a : apresentacoes) l += std::string(",") + a.coluna;
  l += ",avisou,terminou";
  csv.escreve(l);
  csv.escreve(crlf);
}

void grava_linha_csv(ArquivoSaida& csv, const ResultadoAmostra& r, bool tabela) {
  std::string l = inteiro_texto(r.j);
  for (std::size_t k = 0; k < numero_entradas; ++k) {
    const auto e = static_cast<Entrada>(k);
    const bool fator = tabela && (e == Entrada::a || e == Entrada::n);
    l += ",";
    // Matching the header, a and n take the sampled factor from r.fatores rather than r.entradas.
    l += numero_csv(fator ? r.fatores[k] : r.entradas[k]);
  }
  for (double v : valores_figuras(r.figuras)) {
    l += ",";
    l += numero_csv(v);
  }
  // Flags as 1 or 0: any warning at all, and whether the burn ended.
  l += r.figuras.avisos.algum() ? ",1" : ",0";
  l += r.figuras.terminou ? ",1" : ",0";
  csv.escreve(l);
  csv.escreve(crlf);
}

void confere_saidas_dispersao(const std::string& titulo) {
  confere_destino(caminho_saida(titulo, "_dispersao.txt"));
  confere_destino(caminho_csv_dispersao(titulo));
  // The four names grava_histograma builds from "pressao" and "impulso".
  for (const char* nome : {"pressao", "impulso"})
    for (const char* extensao : {".gnu", ".png"})
      confere_destino(caminho_saida(titulo, std::string("_dispersao_") + nome + extensao));
}

void grava_resumo_dispersao(const std::string& titulo, const ResumoDispersao& r) {
  ArquivoSaida f(caminho_saida(titulo, "_dispersao.txt"));
  auto linha = [&](const std::string& l) {
    f.escreve(l);
    f.escreve(crlf);
  };
  linha("::: DISPERSAO DO DESEMPENHO :::");
  linha("");
  linha("Amostras: " + inteiro_texto(r.amostras) + "   Semente: " +
        inteiro_texto(r.dispersao.semente));
  std::string sig = "Desvios padrao relativos:";
  const std::array<double, numero_entradas> s = sigmas(r.dispersao);
  for (std::size_t k = 0; k < numero_entradas; ++k)
    sig += std::string(k == 0 ? " " : ", ") + nomes_entradas[k] + " " + formata_numero("%.6g", s[k]);
  linha(sig);
  linha("Cada entrada vale valor*(1 + sigma*z), z normal padrao truncada em 3 desvios.");
  if (r.tabela) linha("Os fatores de a e n multiplicam a e n de cada linha da tabela de queima.");
  if (r.segmentos)
    linha("Os fatores de De, Di e L multiplicam De, Di e L de cada segmento do grao.");
  linha("");

  // The header row is 42 + 8 × 15 = 162 characters, inside 256.
  char s_linha[256];
  (void)std::snprintf(s_linha, sizeof s_linha, "%-42s %14s %14s %14s %14s %14s %14s %14s %14s",
                      "Figura", "Nominal", "Media", "Desvio padrao", "P1", "P5", "P50", "P95",
                      "P99");
  linha(s_linha);
  const std::array<double, numero_figuras> nominal = valores_figuras(r.nominal);
  for (std::size_t k = 0; k < numero_figuras; ++k) {
    const Apresentacao& a = apresentacoes[k];
    const ResumoFigura& fig = r.figuras[k];
    std::string l(a.nome);
    // Pads the name to 42 columns; the longest, the specific impulse's, has 41.
    l.resize(42, ' ');
    // Every number is divided by the row's escala, so the pressures are shown in bar.
    for (double v : {nominal[k], fig.media, fig.desvio}) l += coluna(v / a.escala);
    // One column per entry of fig.percentil, which the header names P1 to P99.
    for (double v : fig.percentil) l += coluna(v / a.escala);
    linha(l);
  }
  linha("Percentis pelo posto mais proximo; desvio padrao amostral (n - 1).");
  for (std::size_t k = 0; k < numero_figuras; ++k) {
    // Samples whose figure had no number, so they were left out of that figure's statistics; the
    // line appears only when some were.
    const int64_t fora = r.amostras - r.figuras[k].validas;
    if (fora > 0)
      linha(std::string(apresentacoes[k].nome) + ": " + inteiro_texto(fora) +
            " amostras sem numero, fora das estatisticas");
  }
  linha("");

  // The fraction above the limit and its interval come ready in r.fracao_acima and are only
  // printed here.
  if (r.pressao_maxima) {
    const Proporcao& p = r.fracao_acima;
    linha("Pressao maxima do involucro: " + numero_resumo(*r.pressao_maxima / pascal_por_bar) +
          " bar (" + formata_numero("%.17g", *r.pressao_maxima) + " Pa)");
    linha("Amostras cujo pico passa dela: " + inteiro_texto(r.acima) + " de " +
          inteiro_texto(r.com_pico) + ", fracao " + numero_resumo(p.p) +
          "; intervalo de Wilson de 95 % (z = 1.959964): " + numero_resumo(p.baixo) + " a " +
          numero_resumo(p.alto));
  } else {
    linha("Pressao maxima do involucro: nao dada (involucro.pressao_maxima em tavrum.toml)");
  }
  linha("");
  const ContagemAvisos& av = r.avisaram;
  const auto do_tipo = [&av](TipoAviso t) {
    return inteiro_texto(av.por_tipo[static_cast<std::size_t>(t)]);
  };
  const std::string de = " de " + inteiro_texto(r.amostras);
  linha("Amostras com aviso: " + inteiro_texto(av.algum) + de);
  linha("  figuras em duvida: " + inteiro_texto(av.duvida) + de +
        " (limite de passos, solver sem solucao em mais de 1 % das linhas, Kn negativo, mais gas");
  linha("    ejetado que propelente embarcado, ou uma figura sem numero)");
  linha("  queima erosiva: " + inteiro_texto(av.erosiva) + de +
        " (alma com menos de " + formata_numero("%g", razao_porta_minima) +
        " vezes a area da garganta, ou fluxo de massa na alma acima de " +
        formata_numero("%g", fluxo_erosivo) + " kg/(m2 s))");
  // Without a casing limit, the threshold shown is pressao_maxima_padrao, and the note says so.
  linha("  pico de pressao acima de " +
        numero_resumo(r.pressao_maxima.value_or(pressao_maxima_padrao) / pascal_por_bar) +
        " bar: " + do_tipo(TipoAviso::pressao_maxima) + de +
        (r.pressao_maxima ? std::string(" (a pressao maxima do involucro)")
                          : std::string(" (sem a pressao maxima do involucro)")));
  linha("  escoamento descolado no bocal: " + do_tipo(TipoAviso::descolamento) + de +
        " (em mais de " + por_cento(parcela_descolada) +
        " das linhas da queima; so na ignicao e na despressurizacao nao conta)");
  linha("  diametro_saida ignorado, nao maior que Dg: " + do_tipo(TipoAviso::saida_ignorada) +
        de);
  linha("Amostras que nao terminaram a queima: " + inteiro_texto(r.nao_terminaram) + de);
  linha("");
  linha("Amostras por tipo de aviso (uma amostra pode ter varios):");
  bool algum_tipo = false;
  // Kinds with no sample are skipped; if every kind is skipped, "nenhum aviso" is written.
  for (std::size_t k = 0; k < numero_tipos_aviso; ++k) {
    if (av.por_tipo[k] == 0) continue;
    algum_tipo = true;
    linha("  " + nome_aviso(static_cast<TipoAviso>(k)) + ": " + inteiro_texto(av.por_tipo[k]) +
          de);
  }
  if (!algum_tipo) linha("  nenhum aviso");
  f.fecha();
}

namespace {

// A vertical line across the plot at x, in a colour and a dash type, with
// its label at the top.
struct Marca {
  double x;
  const char* rotulo;
  const char* cor;
  int tracado;  // gnuplot's dashtype: 1 solid, 2 dashed
};

// Scales the values to the axis unit, bins them, widens the x range to take in every finite mark,
// writes the script to output/ and defers the drawing.
void grava_histograma(const std::string& titulo, const Plotador& plotador,
                      const std::string& rotulo, const char* nome,
                      const char* eixo_x, const std::vector<double>& valores, double escala,
                      const std::vector<Marca>& marcas) {
  std::vector<double> em_escala;
  em_escala.reserve(valores.size());
  for (double v : valores) em_escala.push_back(v / escala);
  const Histograma h = histograma(em_escala);
  double menor = h.inicio;
  // The end of the last bin.
  double maior = h.inicio + h.largura * static_cast<double>(h.contagens.size());
  for (const Marca& m : marcas) {
    // A non-finite mark neither widens the range nor is drawn (see the loop below).
    if (!std::isfinite(m.x)) continue;
    menor = std::min(menor, m.x);
    maior = std::max(maior, m.x);
  }
  // Range 10 to 30 gives a margin of 1, so [9:31]; when menor equals maior, say 50, the margin is
  // 1, giving [49:51] rather than an empty range.
  const double margem = (maior - menor) * 0.05 + (maior > menor ? 0.0 : 1.0);

  const std::string script = caminho_saida(titulo, std::string("_dispersao_") + nome + ".gnu");
  const std::string figura =
      caminho_saida(titulo, std::string("_dispersao_") + nome + ".png");
  std::string texto;
  {
    // Every record whole, never wrapped, after one blank as the run's
    // scripts have it: the picture's record is the one that holds the
    // title, and the plotter reads it only inside the quoted name.
    auto registro = [&](const std::string& t) { texto += registro_de_script(t); };
    registro("set term png nocrop enhanced size 1280, 720");
    registro("set out " + nome_citado(figura));
    registro("set style fill solid 0.5 border -1");
    registro("set boxwidth " + formata_numero("%.17g", h.largura) + " absolute");
    registro("set grid");
    registro(std::string("set xlabel '") + eixo_x + "'");
    registro("set ylabel 'amostras'");
    registro("set xrange [" + formata_numero("%.17g", menor - margem) + ":" +
             formata_numero("%.17g", maior + margem) + "]");
    registro("set yrange [0:*]");
    // k counts only the drawn marks, so arrow and label numbers run 1, 2, 3 without gaps. It also
    // stacks the labels at 0.96, 0.92, 0.88 of the graph height.
    int k = 0;
    for (const Marca& m : marcas) {
      if (!std::isfinite(m.x)) continue;
      ++k;
      const std::string x = formata_numero("%.17g", m.x);
      const std::string numero = std::to_string(k);
      std::string seta = "set arrow ";
      seta += numero;
      seta += " from ";
      seta += x;
      seta += ", graph 0 to ";
      seta += x;
      seta += ", graph 1 nohead front linewidth 2 linecolor rgb '";
      seta += m.cor;
      seta += "' dashtype " + std::to_string(m.tracado);
      registro(seta);
      std::string rotulo = "set label ";
      rotulo += numero;
      rotulo += " '";
      rotulo += m.rotulo;
      rotulo += "' at " + x;
      // A label right of the middle goes left of its line, inside the plot.
      const bool a_direita = m.x > (menor + maior) / 2.0;
      rotulo += ", graph " + formata_numero("%.2f", 1.0 - 0.04 * k);
      rotulo += a_direita ? " right front offset -0.5, 0" : " front offset 0.5, 0";
      registro(rotulo);
    }
    registro("plot '-' using 1:2 with boxes linecolor rgb 'gray' notitle");
    // Each bin at its centre: inicio 10 and width 2 put bin 0 at 11 and bin 1 at 13.
    for (std::size_t c = 0; c < h.contagens.size(); ++c)
      registro(formata_numero("%.17g", h.inicio + (static_cast<double>(c) + 0.5) * h.largura) + " " +
               std::to_string(h.contagens[c]));
    registro("e");
  }
  {
    ArquivoSaida f(script);
    f.escreve(texto);
    f.fecha();
  }
  // The plotter is handed the bytes made here, never the file read back,
  // once the study's files are in place.
  apos_confirmar([titulo, plotador, rotulo, script, figura, texto] {
    desenha(plotador, script, titulo, rotulo, texto, figura);
  });
}

}  // namespace

void grava_histogramas(const std::string& titulo, const ColetaDispersao& c,
                       const ResumoDispersao& r, const Plotador& plotador,
                       const std::string& rotulo) {
  const auto p = static_cast<std::size_t>(Figura::p_max);
  const auto I = static_cast<std::size_t>(Figura::It);
  // The last percentile, drawn as the P99 mark.
  const std::size_t p99 = percentis.size() - 1;
  std::vector<Marca> marcas_p = {
      {r.nominal.p_max / pascal_por_bar, "nominal", "black", 2},
      {r.figuras[p].percentil[p99] / pascal_por_bar, "P99", "blue", 2},
  };
  // The casing limit, red and solid, only when it is given.
  if (r.pressao_maxima)
    marcas_p.push_back({*r.pressao_maxima / pascal_por_bar, "pressao maxima do involucro", "red", 1});
  grava_histograma(titulo, plotador, rotulo, "pressao", "pressao maxima (bar)", c.valores[p],
                   pascal_por_bar, marcas_p);
  // Impulse in N·s (scale 1.0), marked at nominal, P1 (the first percentile) and P99.
  grava_histograma(titulo, plotador, rotulo, "impulso", "impulso total (N.s)", c.valores[I], 1.0,
                   {{r.nominal.It, "nominal", "black", 2},
                    {r.figuras[I].percentil[0], "P1", "blue", 2},
                    {r.figuras[I].percentil[p99], "P99", "blue", 2}});
}

}  // namespace tavrum
