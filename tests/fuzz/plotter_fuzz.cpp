// Stand-in plotter of the fuzz target: reads a script on its standard input,
// as the program hands it to the plotter, and checks that no byte of the
// title stands outside a quoted name, where the plotter would read it as
// part of a command.
//
// The scripts have a few fixed forms: every line must be one of the fixed
// records, a range record of numbers, a frame record, or a record that names
// a file made from the title, "set out" or "plot" followed by an
// apostrophe-quoted name (two apostrophes inside stand for one), read here as
// the plotter reads it, which must be exactly ./output/, the title with its
// slashes as dashes, and one of the known tails; after the name only the
// fixed rest of that record. Anything else is written, with the script, to
// $TAVRUM_FUZZ_BASE/violacao, which the fuzz target turns into a finding.
// The title comes from $TAVRUM_FUZZ_BASE/titulo, written by the fuzz target
// before each run; each run adds a line to $TAVRUM_FUZZ_BASE/execucoes.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::string le(std::FILE* f) {
  std::string texto;
  char bloco[4096];
  std::size_t n;
  while ((n = std::fread(bloco, 1, sizeof bloco, f)) > 0) texto.append(bloco, n);
  return texto;
}

std::string le_arquivo(const std::string& nome) {
  std::FILE* f = std::fopen(nome.c_str(), "rb");
  if (!f) return "";
  std::string texto = le(f);
  (void)std::fclose(f);
  return texto;
}

// The stand-in's two records in $TAVRUM_FUZZ_BASE.
enum class Registro { execucoes, violacao };

void acrescenta(Registro registro, const std::string& texto) {
  const char* base = std::getenv("TAVRUM_FUZZ_BASE");
  if (!base) std::abort();
  const std::string nome =
      std::string(base) + (registro == Registro::execucoes ? "/execucoes" : "/violacao");
  std::FILE* f = std::fopen(nome.c_str(), "ab");
  if (!f) std::abort();
  (void)std::fwrite(texto.data(), 1, texto.size(), f);
  (void)std::fclose(f);
}

bool comeca(std::string_view s, std::string_view inicio) {
  return s.substr(0, inicio.size()) == inicio;
}

// The apostrophe-quoted name at the start of `s`, as the plotter reads it;
// `resto` gets what follows the closing apostrophe. False when `s` does not
// open with an apostrophe or the name is never closed.
bool nome_citado(std::string_view s, std::string& nome, std::string_view& resto) {
  if (s.empty() || s[0] != '\'') return false;
  nome.clear();
  for (std::size_t k = 1; k < s.size(); ++k) {
    if (s[k] != '\'') {
      nome += s[k];
    } else if (k + 1 < s.size() && s[k + 1] == '\'') {
      nome += '\'';
      ++k;
    } else {
      resto = s.substr(k + 1);
      return true;
    }
  }
  return false;
}

// A line of inline data (the .eng's points) or its end.
bool linha_de_dados(std::string_view linha) {
  if (linha == " e") return true;
  if (linha.size() < 4 || linha[0] != ' ') return false;
  const std::size_t branco = linha.find(' ', 1);
  if (branco == std::string_view::npos || branco == 1 || branco + 1 >= linha.size()) return false;
  return linha.find_first_not_of("0123456789.e+- ", 1) == std::string_view::npos &&
         linha.find(' ', branco + 1) == std::string_view::npos;
}

// The title record and the records of the pictures whose scripts are made
// in memory: every apostrophe-quoted name is read as the plotter reads it
// and stands as 'Q' in the record's shape, which must be one of the known
// shapes; the files they plot are the series and the inline data alone.
bool forma_nova_valida(std::string_view linha, const std::string& T) {
  std::string forma;
  std::vector<std::string> nomes;
  for (std::size_t k = 0; k < linha.size();) {
    if (linha[k] != '\'') {
      forma += linha[k++];
      continue;
    }
    std::string nome;
    std::string_view resto;
    if (!nome_citado(linha.substr(k), nome, resto)) return false;
    nomes.push_back(nome);
    forma += "'Q'";
    k = linha.size() - resto.size();
  }
  static constexpr std::string_view plot_forca_pressao =
      " plot 'Q' using 2:3 axes x1y1 title 'Q' with lines linetype 1 linewidth 2, 'Q' using 2:5 "
      "axes x1y2 title 'Q' with lines linetype 2 linewidth 2";
  static constexpr std::string_view plot_eng =
      " plot 'Q' using 2:3 title 'Q' with lines linetype -1 linewidth 2, 'Q' using 1:2 title 'Q' "
      "with linespoints linecolor rgb 'Q' dashtype 2 linewidth 1 pointtype 7 pointsize 1.2";
  static constexpr std::string_view formas[] = {
      " set title 'Q' noenhanced",
      " set y2label 'Q'",
      " set ytics nomirror",
      " set y2tics",
      " set yrange [0:*]",
      " set y2range [0:*]",
      " set key top right",
      plot_forca_pressao,
      plot_eng,
  };
  bool conhecida = false;
  for (std::string_view f : formas) conhecida = conhecida || forma == f;
  if (!conhecida) return false;
  if (!comeca(forma, " plot ")) return true;
  const std::string serie = "./output/" + T + ".txt";
  return nomes.size() >= 3 && nomes[0] == serie && (nomes[2] == serie || nomes[2] == "-");
}

bool linha_valida(std::string_view linha, const std::string& T) {
  static constexpr std::string_view fixas[] = {
      " set term png nocrop enhanced size 1280, 720",
      " set terminal gif animate delay 10 size 1280, 720",
      " set style data lines",
      " set grid",
      " set xlabel 't (s)'",
      " set xlabel 'x (m)'",
      " set ylabel 'F (N)'",
      " set ylabel 'press\xE3o (bar)'",
      " set ylabel 'Kn (adim)'",
      " set ylabel 'Fluxo de Massa (g/s)'",
      " set ylabel 'Velocidade de Eje\xE7\xE3o (m/s)'",
      " set ylabel 'r (m)'",
      " set timestamp",
      " , './temp/grao.txt' using 1:2 title 'Gr\xE3o-propelente' lw 2 ",
  };
  for (std::string_view f : fixas)
    if (linha == f) return true;

  for (std::string_view faixa : {"set xrange [", "set yrange ["}) {
    if (!comeca(linha, faixa) || linha.back() != ']') continue;
    const std::string_view dentro = linha.substr(faixa.size(), linha.size() - faixa.size() - 1);
    return dentro.find_first_not_of("0123456789 -.:*") == std::string_view::npos;
  }

  constexpr std::string_view quadro = " plot './temp/";
  constexpr std::string_view quadro_fim = ".txt' using 1:2 title 'Frente de chama' \\";
  if (comeca(linha, quadro) && linha.size() == quadro.size() + 5 + quadro_fim.size()) {
    const std::string_view digitos = linha.substr(quadro.size(), 5);
    return digitos.find_first_not_of("0123456789") == std::string_view::npos &&
           linha.substr(quadro.size() + 5) == quadro_fim;
  }

  std::string nome;
  std::string_view resto;
  const std::string pasta = "./output/" + T;
  if (comeca(linha, " set out ")) {
    if (!nome_citado(linha.substr(9), nome, resto) || !resto.empty()) return false;
    for (const char* cauda : {"_forca.png", "_pressao.png", "_Kn.png", "fm.png", "ve.png",
                              "progresso.gif", "_forca_pressao.png", "_eng.png"})
      if (nome == pasta + cauda) return true;
    return false;
  }
  if (comeca(linha, "plot ")) {
    if (!nome_citado(linha.substr(5), nome, resto) || nome != pasta + ".txt") return false;
    for (const char* colunas : {"2:3", "2:5", "2:6", "2:7", "2:8"})
      if (resto == std::string(" using ") + colunas +
                       " notitle with lines linetype -1 linewidth 2")
        return true;
  }
  return forma_nova_valida(linha, T) || linha_de_dados(linha);
}

}  // namespace

int main() {
  const char* base = std::getenv("TAVRUM_FUZZ_BASE");
  if (!base) return 2;
  const std::string script = le(stdin);
  std::string T = le_arquivo(std::string(base) + "/titulo");
  for (char& c : T)
    if (c == '/' || c == '\\') c = '-';

  std::string erro;
  if (script.empty() || script.back() != '\n') erro = "script sem fim de linha\n";
  int figuras = 0;
  std::size_t inicio = 0;
  for (std::size_t fim; erro.empty() && (fim = script.find('\n', inicio)) != std::string::npos;
       inicio = fim + 1) {
    const std::string_view linha = std::string_view(script).substr(inicio, fim - inicio);
    if (comeca(linha, " set out ")) ++figuras;
    if (!linha_valida(linha, T)) erro = "linha fora das formas do script: " + std::string(linha) + "\n";
  }
  if (erro.empty() && figuras != 1) erro = "script sem um registro set out\n";
  if (!erro.empty()) acrescenta(Registro::violacao, erro + "--- script:\n" + script);
  acrescenta(Registro::execucoes, "x\n");
  return 0;
}
