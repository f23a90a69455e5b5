#include "reports/resumo_tela.h"

#include <cmath>
#include <cstdint>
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

void acrescenta_utf8(std::string& s, uint32_t cp) {
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else if (cp < 0x800) {
    s += static_cast<char>(0xC0 | (cp >> 6));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    s += static_cast<char>(0xE0 | (cp >> 12));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (cp >> 18));
    s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// The UTF-8 sequence at the start of `t`: its code point and length, or a
// length of 0 when it is not one (a lone Windows-1252 byte, a truncated or
// overlong sequence).
std::pair<uint32_t, std::size_t> sequencia_utf8(std::string_view t) {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(t[k]); };
  const unsigned char c = b(0);
  std::size_t n = 0;
  uint32_t cp = 0;
  uint32_t minimo = 0;
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2, cp = c & 0x1F, minimo = 0x80;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3, cp = c & 0x0F, minimo = 0x800;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4, cp = c & 0x07, minimo = 0x10000;
  } else {
    return {0, 0};
  }
  if (t.size() < n) return {0, 0};
  for (std::size_t k = 1; k < n; ++k) {
    if ((b(k) & 0xC0) != 0x80) return {0, 0};
    cp = (cp << 6) | (b(k) & 0x3F);
  }
  if (cp < minimo || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {0, 0};
  return {cp, n};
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
    const auto [cp, n] = sequencia_utf8(t.substr(k));
    if (n > 0) {
      if (cp < 0xA0) {
        s += '?';
      } else {
        s.append(t.substr(k, n));
      }
      k += n;
      continue;
    }
    if (c >= 0xA0) {
      acrescenta_utf8(s, c);  // Latin-1's letters are Windows-1252's at the same bytes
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
