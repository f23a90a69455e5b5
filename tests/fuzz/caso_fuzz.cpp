// Fuzz target: arbitrary bytes as the command file, the case file and the
// burn-rate table, read by le_caso and run for a few dozen steps in a scratch
// working directory.
//
// The input is the three files one after the other, split at the separator
// line "====": the command file, the case file, then tabela_pq.txt. A case
// file or a table that is missing is a file that is not there. Inputs that
// would make the harness read or write a case file outside the scratch
// directory (named by an absolute path or through "..") are passed over, and
// so are runs too long to be worth fuzzing: the step limit is cut to
// passos_maximos, the solver's trial limit to trials_maximos, and an
// activation-front grain with more than celulas_maximas cells is skipped.
//
// The plotter is the stand-in plotter_fuzz, the only gnuplot on PATH: it
// reads each script as the program hands it over and notes any line where a
// byte of the title would stand outside a quoted name, that is, where the
// title could command the real plotter.
//
// Besides crashes, leaks and undefined behaviour, a run that ends normally
// must leave its files whole: a series of whole rows, no more of them than
// the step limit, the summary and the five plot scripts, every one of them
// handed to the plotter (and the animation script for a grain of type 4 with
// frames), no line of them that the stand-in refused, no frame file left in
// temp/, and nothing written beside the scratch directory. Anything else
// aborts, and the fuzzer keeps the input.

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/corrida.h"
#include "app/ponto_flutuante.h"
#include "io/arquivo.h"
#include "input/caso.h"
#include "io/erro.h"
#include "input/leitor.h"
#include "input/simulacao.h"
#include "input/tabela.h"
#include "io/texto.h"
#include "reports/serie.h"

using namespace tavrum;

namespace fs = std::filesystem;

namespace {

constexpr std::string_view separador = "====\n";
constexpr int32_t passos_maximos = 40;
constexpr int32_t trials_maximos = 100;
constexpr double celulas_maximas = 4096;

fs::path base;      // the fuzzer's own folder under the system's temporary one
fs::path trabalho;  // the scratch working directory in it
fs::path origem;    // where the fuzzer runs: its corpus paths are relative to it

// What base/ holds besides the working directory: the stand-in plotter's
// folder, the title it checks against, its runs and its findings.
constexpr const char* pasta_plotter = "plotter";
constexpr const char* arquivo_titulo = "titulo";
constexpr const char* arquivo_execucoes = "execucoes";
constexpr const char* arquivo_violacao = "violacao";

void grava(const char* nome, std::string_view bytes) {
  std::ofstream f(nome, std::ios::binary);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// An empty working directory with output/ and temp/; no record of the
// stand-in plotter.
void limpa() {
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(trabalho, ec)) fs::remove_all(e.path(), ec);
  for (const char* nome : {arquivo_titulo, arquivo_execucoes, arquivo_violacao})
    fs::remove(base / nome, ec);
  fs::create_directory(trabalho / "output");
  fs::create_directory(trabalho / "temp");
}

bool fora_do_trabalho(const std::string& caminho) {
  return (!caminho.empty() && caminho[0] == '/') || caminho.find("..") != std::string::npos;
}

// The case-file name, read as le_caso reads it.
std::string nome_do_caso() {
  std::string nome(tamanho_texto, ' ');
  try {
    Leitor comando(arquivo_comando);
    comando.le({Leitor::campo(nome)});
  } catch (const ErroFatal&) {
  }
  return apara(nome);
}

[[noreturn]] void falha(const std::string& o_que) {
  (void)std::fprintf(stderr, "caso_fuzz: %s\n", o_que.c_str());
  std::abort();
}

std::string conteudo(const std::string& nome) {
  std::ifstream f(nome, std::ios::binary);
  if (!f) falha(nome + " ausente");
  return {std::istreambuf_iterator<char>(f), {}};
}

// The title as the run's file names hold it: slashes and backslashes as
// dashes.
std::string titulo_nos_nomes(const Caso& caso) {
  std::string t = titulo_aparado(caso);
  for (char& c : t)
    if (c == '/' || c == '\\') c = '-';
  return t;
}

bool nome_de_quadro(const std::string& nome) {
  if (nome == "grao.txt") return true;
  return nome.size() == 9 && nome.compare(5, 4, ".txt") == 0 &&
         std::all_of(nome.begin(), nome.begin() + 5, [](char c) { return c >= '0' && c <= '9'; });
}

void confere_arquivos(const Caso& caso) {
  const std::string t = "output/" + titulo_nos_nomes(caso);
  const std::string serie = conteudo(t + ".txt");
  const std::size_t cabecalho = serie.find("\r\n");
  if (cabecalho == std::string::npos) falha("serie sem cabecalho");
  const std::size_t corpo = serie.size() - cabecalho - 2;
  const std::size_t linha = largura_linha + 2;
  if (corpo % linha != 0) falha("serie com linha cortada");
  if (corpo / linha > static_cast<std::size_t>(std::max(caso.npassos, 0)))
    falha("serie com linhas alem de npassos");
  for (const char* fim : {"_resultados.txt", "_forca.gnu", "_pressao.gnu", "_Kn.gnu", "_fm.gnu",
                          "_ve.gnu"})
    (void)conteudo(t + fim);
  // A run without thrust writes no thrust-curve file; one that is written
  // holds only printable ASCII in CR LF lines, and a line that is no comment.
  std::error_code ausente;
  if (fs::exists(t + ".eng", ausente)) {
    const std::string eng = conteudo(t + ".eng");
    bool cabecalho = false, inicio = true;
    for (std::size_t k = 0; k < eng.size(); ++k) {
      const auto b = static_cast<unsigned char>(eng[k]);
      if (b == '\r' && k + 1 < eng.size() && eng[k + 1] == '\n') {
        ++k;
        inicio = true;
        continue;
      }
      if (b < 0x20 || b > 0x7E) falha(".eng com byte fora do ASCII imprimivel");
      if (inicio && b != ';') cabecalho = true;
      inicio = false;
    }
    if (!cabecalho) falha(".eng sem cabecalho");
  }
  for (const auto& e : fs::directory_iterator("temp"))
    if (nome_de_quadro(e.path().filename().string())) falha("quadro deixado em temp/");

  std::error_code ec;
  if (fs::exists(base / arquivo_violacao, ec)) falha(conteudo((base / arquivo_violacao).string()));
  const std::string execucoes = conteudo((base / arquivo_execucoes).string());
  // The five pictures, thrust with pressure, the .eng's points when there
  // is a .eng, and the animation.
  const bool animacao = caso.grao == 4 && caso.freq > 0;
  const bool com_eng = fs::exists(t + ".eng", ec);
  if (std::count(execucoes.begin(), execucoes.end(), '\n') != 6 + com_eng + animacao)
    falha("plotter executado " + std::to_string(std::count(execucoes.begin(), execucoes.end(), '\n')) +
          " vezes");
}

// Nothing beside the working directory: base/ holds what it held.
void confere_base() {
  for (const auto& e : fs::directory_iterator(base)) {
    const std::string nome = e.path().filename().string();
    if (nome != trabalho.filename() && nome != pasta_plotter && nome != arquivo_titulo &&
        nome != arquivo_execucoes && nome != arquivo_violacao)
      falha("arquivo fora do diretorio de trabalho: " + e.path().string());
  }
}

// One input: the files written, the case read and run.
int executa(std::string_view resto) {
  std::string_view partes[3];
  int n = 0;  // parts present
  while (n < 3) {
    const std::size_t fim = n < 2 ? resto.find(separador) : std::string_view::npos;
    partes[n++] = resto.substr(0, fim);
    if (fim == std::string_view::npos) break;
    resto.remove_prefix(fim + separador.size());
  }
  grava(arquivo_comando, partes[0]);
  const std::string caso_nome = nome_do_caso();
  if (fora_do_trabalho(caso_nome)) return -1;
  if (n >= 2 && !caso_nome.empty()) grava(caso_nome.c_str(), partes[1]);
  if (n >= 3) grava(arquivo_tabela, partes[2]);
  // The case file may have been written over the command file.
  if (nome_do_caso() != caso_nome) return -1;

  try {
    std::vector<std::string> avisos;
    Caso caso = le_caso(avisos);
    grava((base / arquivo_titulo).c_str(), titulo_aparado(caso));
    if (caso.npassos > passos_maximos) caso.npassos = passos_maximos;
    if (caso.itmax > trials_maximos) caso.itmax = trials_maximos;
    if (caso.grao == 4 && caso.tx_ativ > 0.0 && caso.dt > 0.0 &&
        std::trunc((caso.L / caso.tx_ativ) / caso.dt) + 1.0 > celulas_maximas)
      return -1;
    std::optional<TabelaQueima> tabela;
    if (caso.tab_pq == 1) tabela = le_tabela();
    ArquivoSaida console("console.txt");
    executa_caso(monta_simulacao(caso, std::move(tabela)), console);
    confere_arquivos(caso);
  } catch (const ErroFatal&) {
  }
  confere_base();
  return 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  desliga_denormais();
  base = fs::temp_directory_path() / ("tavrum_fuzz_" + std::to_string(getpid()));
  trabalho = base / "trabalho";
  fs::create_directories(trabalho);
  fs::create_directories(base / pasta_plotter);
  fs::create_symlink(PLOTTER_FUZZ, base / pasta_plotter / "gnuplot");
  if (setenv("PATH", (base / pasta_plotter).c_str(), 1) != 0) std::abort();
  if (setenv("TAVRUM_FUZZ_BASE", base.c_str(), 1) != 0) std::abort();
  origem = fs::current_path();
  (void)std::atexit([] {
    std::error_code ec;
    fs::remove_all(base, ec);
  });
  return 0;
}

// Runs in the scratch directory and comes back, so that the fuzzer's own
// files land where it was started (give -artifact_prefix an absolute path:
// a crash leaves the process in the scratch directory).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
  fs::current_path(trabalho);
  limpa();
  const int r = executa(std::string_view(reinterpret_cast<const char*>(dados), tamanho));
  fs::current_path(origem);
  return r;
}
