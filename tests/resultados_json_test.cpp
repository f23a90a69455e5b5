// The files for other tools, met as a user meets them: [saida] in
// tavrum.toml asks for the figures as JSON and the series as CSV; both are
// read back by a strict reader (and by Python's, where there is one), agree
// with the summary, the series and the standard error, and join the run's
// set of files, checked before its first byte. Without them, the set is as
// it always was.

#include "reports/resultados_json.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "execucao.h"
#include "io/texto.h"
#include "leitor_json.h"
#include "reports/campos.h"
#include "reports/serie_csv.h"

using namespace tavrum;

namespace fs = std::filesystem;

namespace {

// An apostrophe, a quote and a Windows-1252 letter, as a case file written
// on Windows holds them: the file names are its bytes, the JSON its UTF-8.
const std::string titulo = "Motor d'Ana \"X\" Propuls\xE3o";
const std::string titulo_utf8 = "Motor d'Ana \"X\" Propuls\xC3\xA3o";

CasoTeste caso_titulado() {
  CasoTeste c;
  c.titulo = "'Motor d''Ana \"X\" Propuls\xE3o'";
  return c;
}

// Both files asked for; a rated pressure of 10 Pa, warned as a unit slip
// when read and as passed after the run, so that the warnings' kinds show.
constexpr const char* com_saida =
    "[saida]\njson = true\ncsv = true\n[involucro]\npressao_maxima = 10\nmassa_vazia = 0.5\n";

std::vector<std::string> linhas(const std::string& texto, const char* fim) {
  std::vector<std::string> v;
  const std::string sep(fim);
  std::size_t inicio = 0;
  for (std::size_t k; (k = texto.find(sep, inicio)) != std::string::npos; inicio = k + sep.size())
    v.push_back(texto.substr(inicio, k - inicio));
  if (inicio < texto.size()) v.push_back(texto.substr(inicio));
  return v;
}

std::vector<std::string> campos(const std::string& linha) {
  std::vector<std::string> v;
  std::stringstream s(linha);
  for (std::string c; std::getline(s, c, ',');) v.push_back(c);
  return v;
}

// A figure of the summary, "     <rotulo> = <valor>", its label in Windows-1252.
double figura(const std::string& resumo, const std::string& rotulo) {
  const std::size_t k = resumo.find(cp1252(rotulo));
  if (k == std::string::npos) return std::nan("");
  return std::strtod(resumo.c_str() + resumo.find('=', k) + 1, nullptr);
}

}  // namespace

TEST(ResultadosJson, FiguresWarningsAndFilesAgreeWithTheRun) {
  DiretorioTrabalho dir;
  prepara_caso(dir, caso_titulado());
  dir.escreve("tavrum.toml", com_saida);
  const Execucao e = dir.executa();
  ASSERT_EQ(e.status, 0) << e.erro;

  const std::string base = "output/" + titulo;
  const LeituraJson lido = le_json(dir.le(base + "_resultados.json"));
  ASSERT_TRUE(lido.valor) << lido.erro;
  const ValorJson& j = *lido.valor;
  EXPECT_EQ(j["titulo"].s, titulo_utf8);
  EXPECT_EQ(j["modelo"].s, "gas");
  EXPECT_EQ(j["entradas"]["caso"]["Dg"]["valor"].n, 0.010);
  EXPECT_EQ(j["entradas"]["caso"]["Dg"]["unidade"].s, "m");
  EXPECT_EQ(j["entradas"]["caso"]["npassos"].n, 100000.0);
  EXPECT_EQ(j["entradas"]["propelente"]["nome"].s, "KNSu 65/35");
  EXPECT_EQ(j["entradas"]["grao"]["codigo"].n, 6.0);

  // The figures: the summary's, to the digits it writes.
  const std::string resumo = dir.le(base + "_resultados.txt");
  const ValorJson& r = j["resultados"];
  const struct {
    const char* chave;
    const char* rotulo;
    double fator;  // summary unit per JSON unit
    const char* unidade;
  } figuras[] = {
      {"impulso_total", "Impulso total (N.s)", 1.0, "N.s"},
      {"tempo_total", "Tempo de queima total (s)", 1.0, "s"},
      {"empuxo_medio", "Empuxo médio (N)", 1.0, "N"},
      {"empuxo_maximo", "Empuxo máximo (N)", 1.0, "N"},
      {"pressao_media", "Pressão média (bar)", 1e-5, "Pa"},
      {"pressao_maxima", "Pressão máxima (bar)", 1e-5, "Pa"},
  };
  for (const auto& f : figuras) {
    SCOPED_TRACE(f.chave);
    EXPECT_EQ(r[f.chave]["unidade"].s, f.unidade);
    EXPECT_NEAR(r[f.chave]["valor"].n * f.fator, figura(resumo, f.rotulo), 0.6e-4);
  }
  const std::string eng = dir.le(base + ".eng");
  const std::string designacao = r["designacao"].s;
  EXPECT_NE(eng.find("\r\n" + designacao + " "), std::string::npos) << designacao;
  EXPECT_EQ(designacao.substr(0, r["classe"].s.size()), r["classe"].s);
  EXPECT_GT(r["Kn_maximo"]["valor"].n, r["Kn_inicial"]["valor"].n * 0.999);

  // The warnings: those standard error showed, in its order, with kinds.
  const std::vector<std::string> ditos = linhas(e.avisos, "\n");
  const ValorJson& avisos = j["avisos"];
  ASSERT_EQ(avisos.itens.size(), ditos.size()) << e.avisos;
  std::vector<std::string> tipos;
  for (std::size_t k = 0; k < ditos.size(); ++k) {
    EXPECT_EQ("aviso: " + avisos.itens[k]["texto"].s, ditos[k]);
    tipos.push_back(avisos.itens[k]["tipo"].s);
  }
  const auto ajustes = std::find(tipos.begin(), tipos.end(), "ajustes");
  EXPECT_NE(ajustes, tipos.end());
  EXPECT_NE(std::find(ajustes, tipos.end(), "pressao_maxima"), tipos.end()) << e.avisos;

  // The files: the run's set, this one included, every one there.
  std::vector<std::string> nomes;
  for (const ValorJson& a : j["arquivos"].itens) nomes.push_back(a.s);
  const std::string b = "output/" + titulo_utf8;
  for (const std::string& n : {b + ".txt", b + ".csv", b + "_resultados.txt", b + ".eng",
                               b + "_resultados.json", b + "_forca.gnu"})
    EXPECT_NE(std::find(nomes.begin(), nomes.end(), n), nomes.end()) << n;
  std::size_t no_disco = 0;
  for (const auto& f : fs::directory_iterator(dir.caminho() / "output"))
    if (f.path().filename().string().starts_with(titulo)) ++no_disco;
  EXPECT_EQ(nomes.size(), no_disco);

  // The CSV: the series' rows, each value the one the series rounds.
  const std::vector<std::string> serie = linhas(dir.le(base + ".txt"), "\r\n");
  const std::vector<std::string> csv = linhas(dir.le(base + ".csv"), "\r\n");
  ASSERT_EQ(csv.size(), serie.size());
  ASSERT_GT(csv.size(), 100u);
  EXPECT_EQ(r["linhas"].n, static_cast<double>(csv.size() - 1));
  EXPECT_EQ(csv[0] + "\r\n", cabecalho_csv());
  EXPECT_EQ(csv[0],
            "i,tempo (s),Fd (N),r (mm/s),p (bar),K (adim.),fmt (g/s),Ve (m/s),x (mm),"
            "Cf (adim.),Is (s),dp (Pa),iterações,a (m/s/Pa^n),n (adim.)");
  double Kn_primeiro = 0.0, Kn_max = 0.0;  // K of the first row and the largest
  for (std::size_t k = 1; k < csv.size(); ++k) {
    const std::vector<std::string> c = campos(csv[k]);
    ASSERT_EQ(c.size(), 15u) << csv[k];
    const double Kn = std::strtod(c[5].c_str(), nullptr);
    if (k == 1) Kn_primeiro = Kn;
    Kn_max = std::max(Kn_max, Kn);
    std::string refeita;
    char campo[16];
    for (std::size_t m = 0; m < c.size(); ++m) {
      if (m == 0 || m == 12) {
        formata_inteiro_8(campo, std::strtoll(c[m].c_str(), nullptr, 10));
        refeita.append(campo, 8);
      } else {
        formata_cientifico_15_4(campo, std::strtod(c[m].c_str(), nullptr));
        refeita.append(campo, 15);
      }
    }
    ASSERT_EQ(refeita, serie[k]) << "row " << k << ": " << csv[k];
  }
  // Kn as the rows give it, the burn's first and its largest (the tail-off's
  // rows have none).
  EXPECT_EQ(r["Kn_inicial"]["valor"].n, Kn_primeiro);
  EXPECT_EQ(r["Kn_maximo"]["valor"].n, Kn_max);
}

// Python's json and csv modules take both files as they stand, where the
// machine has Python.
TEST(ResultadosJson, PythonReadsBothFiles) {
  if (std::system("command -v python3 >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "python3 nao esta instalado: os arquivos so foram lidos pelo leitor do teste";
  DiretorioTrabalho dir;
  prepara_caso(dir, caso_titulado());
  dir.escreve("tavrum.toml", com_saida);
  const Execucao e = dir.executa();
  ASSERT_EQ(e.status, 0);
  dir.escreve("le.py",
              "import csv, json, os\n"
              "nomes = sorted(os.listdir(b'output'))\n"
              "js = [n for n in nomes if n.endswith(b'_resultados.json')][0]\n"
              "cs = [n for n in nomes if n.endswith(b'.csv')][0]\n"
              "d = json.load(open(b'output/' + js, encoding='utf-8'))\n"
              "with open(b'output/' + cs, encoding='utf-8', newline='') as f:\n"
              "    linhas = list(csv.reader(f))\n"
              "print(d['titulo'].encode('utf-8').hex(), len(d['avisos']), len(linhas),\n"
              "      len(linhas[0]), linhas[0][12].encode('utf-8').hex(),\n"
              "      d['resultados']['impulso_total']['unidade'])\n");
  const std::string comando = "cd '" + dir.caminho().string() + "' && python3 le.py 2>&1";
  FILE* p = popen(comando.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string saida;
  char bloco[4096];
  for (std::size_t n; (n = std::fread(bloco, 1, sizeof bloco, p)) > 0;) saida.append(bloco, n);
  ASSERT_EQ(pclose(p), 0) << saida;
  const std::size_t linhas_serie = linhas(dir.le("output/" + titulo + ".txt"), "\r\n").size();
  std::string hex;
  for (unsigned char c : titulo_utf8) {
    char h[3];
    std::snprintf(h, sizeof h, "%02x", c);
    hex += h;
  }
  const std::size_t avisos = linhas(e.avisos, "\n").size();
  EXPECT_EQ(saida, hex + " " + std::to_string(avisos) + " " + std::to_string(linhas_serie) +
                       " 15 " + "6974657261c3a7c3b56573 N.s\n");
}

// Asked off, the files are not written, and the set is what a run without
// tavrum.toml leaves, byte for byte.
TEST(ResultadosJson, WithoutThemTheSetIsUnchanged) {
  DiretorioTrabalho sem, desligada;
  prepara_caso(sem, caso_titulado());
  prepara_caso(desligada, caso_titulado());
  desligada.escreve("tavrum.toml", "[saida]\njson = false\ncsv = false\n");
  ASSERT_EQ(sem.executa().status, 0);
  ASSERT_EQ(desligada.executa().status, 0);
  EXPECT_EQ(arquivos(sem, "output"), arquivos(desligada, "output"));
  EXPECT_FALSE(desligada.existe("output/" + titulo + ".csv"));
  EXPECT_FALSE(desligada.existe("output/" + titulo + "_resultados.json"));
}

// A link or a folder in the place of either new file is refused before
// the run writes anything: the previous set stays as it was.
TEST(ResultadosJson, TheNewFilesAreCheckedBeforeTheFirstByte) {
  const struct {
    const char* nome;
    const char* sufixo;
    bool pasta;
  } casos[] = {
      {"a link for the CSV", ".csv", false},
      {"a folder for the JSON", "_resultados.json", true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    DiretorioTrabalho dir;
    prepara_caso(dir, caso_titulado());
    ASSERT_EQ(dir.executa().status, 0);
    const std::string lugar = (dir.caminho() / "output" / (titulo + c.sufixo)).string();
    if (c.pasta) {
      fs::create_directory(lugar);
    } else {
      dir.escreve("alvo_do_link", "intocado");
      fs::create_symlink(dir.caminho() / "alvo_do_link", lugar);
    }
    const auto antes = arquivos(dir, "output");
    dir.escreve("tavrum.toml", com_saida);
    const Execucao e = dir.executa();
    EXPECT_EQ(e.status, 30) << e.erro;
    EXPECT_EQ(arquivos(dir, "output"), antes);
    // Refused before the burn, with no file begun that had to be discarded.
    EXPECT_EQ(e.saida.find("INCIANDO"), std::string::npos) << e.saida;
    EXPECT_EQ(e.avisos.find("descartado"), std::string::npos) << e.avisos;
    if (!c.pasta) {
      EXPECT_EQ(dir.le("alvo_do_link"), "intocado");
    }
  }
}

// A design tool's own files come after the run's: the JSON, written last,
// lists them with the rest, and the warnings the study said after the
// nominal run.
TEST(ResultadosJson, ADesignToolsFilesAndWarningsAreListedToo) {
  DiretorioTrabalho dir;
  CasoTeste caso;
  caso.titulo = "'estudo'";
  prepara_caso(dir, caso);
  dir.escreve("tavrum.toml", "[saida]\njson = true\n");
  const Execucao e = dir.executa_com({"--dispersao", "--amostras", "2"});
  ASSERT_EQ(e.status, 0) << e.erro;
  const LeituraJson lido = le_json(dir.le("output/estudo_resultados.json"));
  ASSERT_TRUE(lido.valor) << lido.erro;
  std::vector<std::string> nomes;
  for (const ValorJson& a : (*lido.valor)["arquivos"].itens) nomes.push_back(a.s);
  ASSERT_FALSE(nomes.empty());
  EXPECT_EQ(nomes.back(), "output/estudo_resultados.json");
  EXPECT_NE(std::find(nomes.begin(), nomes.end(), "output/estudo_dispersao.csv"), nomes.end());
  for (const std::string& n : nomes) EXPECT_TRUE(dir.existe(n)) << n;
  // No spread in [dispersao]: the study says its samples repeat the motor.
  const ValorJson& avisos = (*lido.valor)["avisos"];
  ASSERT_EQ(avisos.itens.size(), linhas(e.avisos, "\n").size()) << e.avisos;
  ASSERT_FALSE(avisos.itens.empty());
  EXPECT_NE(avisos.itens.back()["texto"].s.find("nenhuma entrada e dispersa"), std::string::npos);
}
