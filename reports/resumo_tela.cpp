#include "reports/resumo_tela.h"

#include <cmath>
#include <string_view>
#include <utility>

#include "io/texto.h"
#include "models/constantes.h"
#include "reports/eng.h"
#include "reports/resultados.h"

namespace tavrum {

namespace {

// The labels' column, in characters; the summary's lines stay within this
// many columns where the file names allow.
constexpr std::size_t coluna_valores = 18;
constexpr std::size_t largura_linha = 79;

// A figure to the digits worth reading on a screen.
std::string fig(double v) {
  if (!std::isfinite(v)) return "sem número";
  return formata_numero(std::fabs(v) >= 1000.0 ? "%.0f" : "%.4g", v);
}

std::string rotulo(std::string_view r) {
  // Labels may hold accented letters: the width counts characters, not the
  // bytes of their UTF-8 form.
  std::size_t caracteres = 0;
  for (char c : r) caracteres += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  std::string s = "  " + std::string(r);
  for (std::size_t k = caracteres + 2; k < coluna_valores; ++k) s += ' ';
  return s;
}

// Text from the user (a title, a file name from it) made safe for a UTF-8
// terminal: its UTF-8 letters kept, a Windows-1252 letter (a case file
// written on Windows) turned into UTF-8, and every control character,
// ASCII's or Unicode's C1, written as '?', so that no escape sequence
// reaches the terminal.
std::string texto_seguro(std::string_view t) {
  std::string s;
  for (std::size_t k = 0; k < t.size();) {
    const auto c = static_cast<unsigned char>(t[k]);
    if (c < 0x80) {
      s += (c < 0x20 || c == 0x7F) ? '?' : static_cast<char>(c);
      ++k;
      continue;
    }
    const std::size_t n = caractere_utf8(t.substr(k));
    if (n > 0) {
      // U+0080 to U+009F, the C1 controls, are C2 80 to C2 9F.
      const bool c1 = c == 0xC2 && static_cast<unsigned char>(t[k + 1]) < 0xA0;
      if (c1) {
        s += '?';
      } else {
        s.append(t.substr(k, n));
      }
      k += n;
      continue;
    }
    // Latin-1's letters are Windows-1252's at the same bytes: U+00A0 to
    // U+00FF, two bytes each.
    if (c >= 0xA0) {
      s += static_cast<char>(0xC0 | (c >> 6));
      s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      s += '?';
    }
    ++k;
  }
  return s;
}

// A path of the run's own form, "./output/T.txt", as the user writes it.
std::string caminho_mostrado(std::string_view caminho) {
  if (caminho.starts_with("./")) caminho.remove_prefix(2);
  return texto_seguro(caminho);
}

}  // namespace

ResumoTela resumo_tela(const Simulacao& s, const Desfecho& d, std::vector<std::string> arquivos) {
  const TotaisCorrida& t = d.totais;
  const std::string classe = classe_impulso(t.It, d.Fd_med);
  return {.titulo = titulo_aparado(s.motor),
          .designacao = designacao(classe, d.Fd_med),
          .classe = classe_de(classe),
          .It = t.It,
          .t_queima = t.t_fim,
          .p_max = t.p_max,
          .p_media = d.p_media,
          .Fd_max = t.Fd_max,
          .Kn_inicial = t.Kn_inicial,
          .Kn_max = t.Kn_max,
          .escoamento = s.motor.escoamento,
          .arquivos = std::move(arquivos)};
}

std::string texto_resumo_tela(const ResumoTela& r) {
  std::string s = "\n";
  auto linha = [&s](std::string_view l) {
    s.append(l);
    s += '\n';
  };
  const std::string titulo = r.titulo.empty() ? "(sem título)" : texto_seguro(r.titulo);
  linha("Resumo: " + titulo + (r.designacao.empty() ? "" : " — " + r.designacao));
  linha(rotulo("Impulso total") + fig(r.It) + " N·s, " +
        (r.classe.empty() ? std::string("sem classe") : "classe " + r.classe));
  linha(rotulo("Tempo de queima") + fig(r.t_queima) + " s");
  linha(rotulo("Pressão") + "máxima " + fig(r.p_max / pascal_por_bar) + " bar, média " +
        fig(r.p_media / pascal_por_bar) + " bar");
  linha(rotulo("Empuxo máximo") + fig(r.Fd_max) + " N");
  linha(rotulo("Kn") + fig(r.Kn_inicial) + " no início, " + fig(r.Kn_max) + " no máximo");
  if (r.escoamento == Escoamento::gas) {
    linha(rotulo("Modelo") + "do arquivo do caso: pressões cerca de metade das de um motor");
    linha(std::string(coluna_valores, ' ') +
          "real; para projetar, [modelo] escoamento = \"bifasico\" em tavrum.toml");
  } else {
    linha(rotulo("Modelo") + "bifásico ([modelo] escoamento = \"bifasico\")");
  }
  // The files, as many to a line as fit.
  std::string l = rotulo("Arquivos");
  std::size_t na_linha = 0;
  for (std::size_t k = 0; k < r.arquivos.size(); ++k) {
    const std::string nome = caminho_mostrado(r.arquivos[k]) + (k + 1 < r.arquivos.size() ? "," : "");
    if (na_linha > 0 && l.size() + 1 + nome.size() > largura_linha) {
      linha(l);
      l = std::string(coluna_valores, ' ');
      na_linha = 0;
    }
    if (na_linha > 0) l += ' ';
    l += nome;
    ++na_linha;
  }
  if (r.arquivos.empty()) l += "nenhum";
  linha(l);
  return s;
}

}  // namespace tavrum
