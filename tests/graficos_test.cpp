// The five plot scripts and the plotter runs: the scripts' bytes, what the
// plotter is handed, and real runs of gnuplot when it is installed.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "execucao.h"

using namespace tavrum;

namespace fs = std::filesystem;

namespace {

struct Grafico {
  const char* script;   // tail of the script's name
  const char* figura;   // tail of the picture's name
  const char* eixo;     // y-axis label
  const char* colunas;  // columns of the time series
};

// In the order they are written and run. The pictures of the mass flow and
// the exhaust velocity have no underscore before their tail.
const Grafico graficos[] = {
    {"_forca.gnu", "_forca.png", "F (N)", "2:3"},
    {"_pressao.gnu", "_pressao.png", "press\xE3o (bar)", "2:5"},
    {"_Kn.gnu", "_Kn.png", "Kn (adim)", "2:6"},
    {"_fm.gnu", "fm.png", "Fluxo de Massa (g/s)", "2:7"},
    {"_ve.gnu", "ve.png", "Velocidade de Eje\xE7\xE3o (m/s)", "2:8"},
};

// Seven free-form records (a blank in front), then the plot record with none.
// `T` as it stands in the quoted names.
std::string script_esperado(const std::string& T, const Grafico& g) {
  return std::string(" set term png nocrop enhanced size 1280, 720\r\n") +
         " set out './output/" + T + g.figura + "'\r\n" +
         " set style data lines\r\n"
         " set grid\r\n"
         " set xlabel 't (s)'\r\n"
         " set ylabel '" +
         g.eixo + "'\r\n" +
         " set timestamp\r\n"
         "plot './output/" +
         T + ".txt' using " + g.colunas + " notitle with lines linetype -1 linewidth 2\r\n";
}

std::vector<std::string> linhas_de(const std::string& texto) {
  std::vector<std::string> r;
  std::size_t inicio = 0;
  for (std::size_t fim; (fim = texto.find('\n', inicio)) != std::string::npos; inicio = fim + 1)
    r.push_back(texto.substr(inicio, fim - inicio));
  if (inicio < texto.size()) r.push_back(texto.substr(inicio));
  return r;
}

// The designation of a run's .eng: its header's first field.
std::string designacao_do_eng(const std::string& eng) {
  for (const std::string& l : linhas_de(eng))
    if (!l.empty() && l[0] != ';') return l.substr(0, l.find(' '));
  return "";
}

// Runs `argumentos` (a program and its arguments, no shell) in `dir`, as a
// user at the prompt would; its standard error into `erro`. Its exit status.
int executa_a_mao(const fs::path& dir, const std::vector<std::string>& argumentos,
                  std::string& erro) {
  const fs::path arquivo_erro = dir.string() + ".a_mao";
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(127);
    const int e = open(arquivo_erro.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int n = open("/dev/null", O_RDWR);
    dup2(n, 0);
    dup2(n, 1);
    dup2(e, 2);
    std::vector<char*> argv;
    for (const std::string& a : argumentos) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  erro = le_arquivo(arquivo_erro);
  fs::remove(arquivo_erro);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ScriptsGraficos, FiveScriptsByteForByte) {
  DiretorioTrabalho dir;
  CasoTeste caso;
  caso.titulo = "'  motor A  '";
  caso.npassos = "0";  // no rows at all: the scripts are written all the same
  prepara_caso(dir, caso);
  // Scripts of an earlier run, longer than the new ones: they are replaced.
  for (const Grafico& g : graficos)
    dir.escreve(std::string("output/motor A") + g.script, std::string(2000, '#') + "\r\n");
  // A picture against an earlier .eng: a run that writes none removes it.
  dir.escreve("output/motor A_eng.png", "PNG");

  Execucao r = dir.executa();
  ASSERT_EQ(r.status, 0) << r.erro;
  for (const Grafico& g : graficos) {
    const std::string nome = std::string("output/motor A") + g.script;
    ASSERT_TRUE(dir.existe(nome)) << nome;
    EXPECT_EQ(dir.le(nome), script_esperado("motor A", g)) << nome;
  }
  EXPECT_FALSE(dir.existe("output/motor A.eng"));
  EXPECT_FALSE(dir.existe("output/motor A_eng.png"));
  // The two pictures whose scripts are made in memory leave no script.
  for (const auto& [nome, bytes] : arquivos(dir, "output"))
    EXPECT_EQ(nome.find("forca_pressao"), std::string::npos) << nome;
}

// The picture's record holds the title whole, however long: cut at 80
// columns, the rest of the title would be a command line of its own.
TEST(ScriptsGraficos, LongTitleRecordsAreWrittenWhole) {
  const std::string T(128, 'm');
  DiretorioTrabalho dir;
  CasoTeste caso;
  caso.titulo = "'" + T + "'";
  caso.npassos = "0";
  prepara_caso(dir, caso);
  ASSERT_EQ(dir.executa().status, 0);
  for (const Grafico& g : graficos)
    EXPECT_EQ(dir.le("output/" + T + g.script), script_esperado(T, g)) << g.script;
}

TEST(ScriptsGraficos, RunWithoutAnyPlotterStillSucceeds) {
  DiretorioTrabalho dir;
  CasoTeste caso;
  caso.npassos = "20";
  prepara_caso(dir, caso);
  Execucao r = dir.executa("/nonexistent");  // no gnuplot on PATH, no ./gnuplot/gnuplot

  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.saida,
            " ::: INCIANDO CALCULOS :::\r\n ::: DESPRESSURIZOU :::\r\n\r\n\r\n"
            " ::: FIM DOS CALCULOS :::\r\n");
  for (const char* nome : {"teste.txt", "teste_resultados.txt", "teste_forca.gnu",
                           "teste_pressao.gnu", "teste_Kn.gnu", "teste_fm.gnu", "teste_ve.gnu"})
    EXPECT_TRUE(dir.existe(std::string("output/") + nome)) << nome;
  const std::string serie = dir.le("output/teste.txt");
  EXPECT_EQ(std::count(serie.begin(), serie.end(), '\n'), 21) << "header and 20 rows";
  // One line per plotter that could not be started, naming it.
  const std::vector<std::string> erros = linhas_de(r.erro);
  ASSERT_EQ(erros.size(), 7u) << r.erro;
  EXPECT_EQ(r.erro.back(), '\n');
  for (const std::string& e : erros) EXPECT_NE(e.find("gnuplot"), std::string::npos) << e;
}

// The plotter gets no argument and reads, on its standard input, a record
// that titles the picture with the title and the .eng's designation (the
// title's apostrophes doubled inside the quoted text), then the bytes of the
// script files without the CR of each line end; then the scripts of thrust
// and pressure and of the thrust against the .eng's points, made in memory.
TEST(Plotador, ReadsTheScriptOnItsInput) {
  DiretorioTrabalho dir;
  CasoTeste caso;
  caso.titulo = "'motor d''A'";
  prepara_caso(dir, caso);
  instala_plotter(dir,
                  "#!/bin/sh\n"
                  "echo \"$#:$*\" >> argumentos.txt\n"
                  "/bin/cat >> entrada.txt\n");

  Execucao r = dir.executa("/usr/local/bin:/usr/bin:/bin");
  ASSERT_EQ(r.status, 0) << r.erro;
  EXPECT_EQ(r.erro, "");
  ASSERT_TRUE(dir.existe("argumentos.txt"));
  EXPECT_EQ(dir.le("argumentos.txt"), "0:\n0:\n0:\n0:\n0:\n0:\n0:\n");
  // The designation and the points, as the .eng has them.
  const std::vector<std::string> eng = linhas_de(lido_pelo_plotter(dir.le("output/motor d'A.eng")));
  std::size_t cabecalho = 0;
  while (cabecalho < eng.size() && eng[cabecalho].rfind(";", 0) == 0) ++cabecalho;
  ASSERT_LT(cabecalho + 2, eng.size());
  const std::string designacao = eng[cabecalho].substr(0, eng[cabecalho].find(' '));
  ASSERT_FALSE(designacao.empty());
  EXPECT_TRUE(designacao.front() >= 'A' && designacao.front() <= 'O') << eng[cabecalho];
  const std::string titulo = " set title 'motor d''A " + designacao + "' noenhanced\n";
  std::string esperado;
  for (const Grafico& g : graficos)
    esperado += titulo + lido_pelo_plotter(script_esperado("motor d''A", g));
  const std::string serie = "'./output/motor d''A.txt'";
  esperado += titulo + " set term png nocrop enhanced size 1280, 720\n"
              " set out './output/motor d''A_forca_pressao.png'\n"
              " set style data lines\n set grid\n set xlabel 't (s)'\n"
              " set ylabel 'F (N)'\n set y2label 'press\xE3o (bar)'\n"
              " set ytics nomirror\n set y2tics\n set yrange [0:*]\n set y2range [0:*]\n"
              " set key top right\n set timestamp\n"
              " plot " + serie + " using 2:3 axes x1y1 title 'empuxo' with lines linetype 1 "
              "linewidth 2, " + serie + " using 2:5 axes x1y2 title 'press\xE3o' with lines "
              "linetype 2 linewidth 2\n";
  esperado += titulo + " set term png nocrop enhanced size 1280, 720\n"
              " set out './output/motor d''A_eng.png'\n"
              " set style data lines\n set grid\n set xlabel 't (s)'\n"
              " set ylabel 'F (N)'\n set yrange [0:*]\n set key top right\n set timestamp\n"
              " plot " + serie + " using 2:3 title 'empuxo da corrida' with lines linetype -1 "
              "linewidth 2, '-' using 1:2 title 'pontos do .eng' with linespoints linecolor rgb "
              "'#d62728' dashtype 2 linewidth 1 pointtype 7 pointsize 1.2\n"
              " 0 0\n";
  for (std::size_t k = cabecalho + 1; k < eng.size(); ++k) esperado += " " + eng[k] + "\n";
  esperado += " e\n";
  ASSERT_TRUE(dir.existe("entrada.txt"));
  EXPECT_EQ(dir.le("entrada.txt"), esperado);
}

// A program that came with the motor's folder never runs as the plotter: not
// ./gnuplot/gnuplot, not a gnuplot at the folder's top found through a "."
// or an empty entry of the PATH. The plotter is the gnuplot of the PATH's
// absolute folders, or the program --plotador names, a relative path taken
// from where the program was started.
TEST(Plotador, NeverOneThatCameWithTheFolder) {
  const std::string plantado = "#!/bin/sh\n/bin/cat >/dev/null\n: > PLANTADO_EXECUTADO\n";
  const std::string do_usuario = "#!/bin/sh\n/bin/cat >/dev/null\necho run >> usuario.txt\n";
  const struct {
    const char* nome;
    const char* onde;                     // where the folder holds a program
    std::string path;                     // entries before the user's plotter's folder
    std::vector<std::string> argumentos;  // before the folder's name
    bool plantado_roda;
  } casos[] = {
      {"./gnuplot/gnuplot", "gnuplot/gnuplot", "", {}, false},
      {"a gnuplot found through a relative entry of the PATH", "bin/gnuplot", "bin:", {}, false},
      {"a gnuplot found through an empty entry of the PATH", "gnuplot", ":", {}, false},
      {"named with --plotador",
       "gnuplot/gnuplot",
       "",
       {"--plotador", "motor/gnuplot/gnuplot"},
       true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    DiretorioTrabalho raiz(false);
    const fs::path dir = raiz.caminho() / "motor";
    fs::create_directories(dir / "output");
    fs::create_directories((dir / c.onde).parent_path());
    CasoTeste caso;
    caso.npassos = "20";
    raiz.escreve("motor/tavrum_1p4.in", "'caso.txt'\r\n");
    raiz.escreve("motor/caso.txt", caso.texto());
    raiz.escreve(std::string("motor/") + c.onde, plantado);
    fs::permissions(dir / c.onde, fs::perms::owner_all);
    const fs::path usuario = raiz.caminho() / "usuario";
    fs::create_directories(usuario);
    std::ofstream(usuario / "gnuplot") << do_usuario;
    fs::permissions(usuario / "gnuplot", fs::perms::owner_all);

    AmbienteProcesso ambiente;
    ambiente.path = c.path + usuario.string() + ":/usr/bin:/bin";
    ambiente.argumentos = c.argumentos;
    ambiente.argumentos.push_back("motor");
    const Execucao r = executa_em(raiz.caminho(), ambiente);

    EXPECT_EQ(r.status, 0) << r.erro;
    EXPECT_EQ(fs::exists(dir / "PLANTADO_EXECUTADO"), c.plantado_roda);
    EXPECT_EQ(le_arquivo(dir / "usuario.txt"),
              c.plantado_roda ? "" : "run\nrun\nrun\nrun\nrun\nrun\nrun\n");
    const bool aviso = std::string(c.onde) == "gnuplot/gnuplot" && !c.plantado_roda;
    const std::string linha =
        "aviso: ./gnuplot/gnuplot nao foi executado: um programa que veio "
        "com a pasta do motor roda com os seus direitos e pode fazer "
        "qualquer coisa, e os graficos usam o gnuplot do PATH; se confia "
        "nele, rode com --plotador " +
        (fs::canonical(dir) / "gnuplot/gnuplot").string() + "\n";
    EXPECT_EQ(r.avisos.find(linha) != std::string::npos, aviso) << r.avisos;
    EXPECT_EQ(r.avisos.find("gnuplot/gnuplot") != std::string::npos, aviso) << r.avisos;
  }
}

// Width and height of a PNG picture, from its IHDR chunk; 0 x 0 when the
// file is not one.
std::pair<uint32_t, uint32_t> tamanho_png(const std::string& b) {
  if (b.size() < 24 || b.compare(0, 8, "\x89PNG\r\n\x1A\n") != 0 || b.compare(12, 4, "IHDR") != 0)
    return {0, 0};
  auto u32 = [&](std::size_t k) {
    uint32_t v = 0;
    for (std::size_t j = k; j < k + 4; ++j) v = (v << 8) | static_cast<unsigned char>(b[j]);
    return v;
  };
  return {u32(16), u32(20)};
}

// The real plotter draws every picture whatever the title: no part of it is
// ever read as a command of the plotter's or of a shell, in the quoted names
// or in the record that titles each picture. Each hostile title below would
// create a file named PWNED... if any of it ran; long titles wrap record 2
// of every script, which would cut the picture's name and hand the rest to
// the plotter as a command.
TEST(Plotador, HostileTitlesRunNothingAndEveryPictureIsDrawn) {
  const std::string pasta = pasta_do_gnuplot();
  if (pasta.empty()) GTEST_SKIP() << "gnuplot is not installed (apt-get install -y gnuplot-nox)";

  // Up to column 61 of the title record 2 fills its first record.
  const std::string a61(61, 'a');
  auto ate_128 = [](std::string t) { return t + std::string(128 - t.size(), 'z'); };
  const struct {
    const char* nome;
    std::string titulo;  // as read from the case file, between apostrophes
    std::string T;       // as it stands in the file names
  } casos[] = {
      {"plain", "curto", "curto"},
      {"apostrophes", "x'';system ''touch PWNED'';print ''", "x';system 'touch PWNED';print '"},
      {"double quotes", "x\" ; system \"touch PWNED\" ; \"", "x\" ; system \"touch PWNED\" ; \""},
      {"backquotes", "x`touch PWNED`y", "x`touch PWNED`y"},
      {"semicolons and a shell escape", "motor A; touch PWNED; !touch PWNED",
       "motor A; touch PWNED; !touch PWNED"},
      {"a command after column 80", ate_128(a61 + "system(\"touch PWNED\")"),
       ate_128(a61 + "system(\"touch PWNED\")")},
      // The shell would take the blank and # for the start of a comment.
      {"a shell escape after column 80", ate_128(a61 + "!touch PWNED #"),
       ate_128(a61 + "!touch PWNED #")},
      {"set print", "a'';set print ''PWNED'';print ''x", "a';set print 'PWNED';print 'x"},
      {"save", "a'';save ''PWNED", "a';save 'PWNED"},
      {"load", "a'';load ''carga.gnu'';''", "a';load 'carga.gnu';'"},
      {"a backslash before the apostrophe", "a\\'';system ''touch PWNED'';''",
       "a-';system 'touch PWNED';'"},
      {"60 characters", std::string(60, 's'), std::string(60, 's')},
      {"128 characters", std::string(128, 'm'), std::string(128, 'm')},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    DiretorioTrabalho dir;
    CasoTeste caso;
    caso.titulo = "'" + c.titulo + "'";
    caso.npassos = "40";
    prepara_caso(dir, caso);
    dir.escreve("carga.gnu", "system 'touch PWNED'\n");
    Execucao r = dir.executa(pasta + ":/usr/bin:/bin");
    ASSERT_EQ(r.status, 0) << r.erro;
    // Not a word from the plotter: no part of any script went wrong.
    EXPECT_EQ(r.erro, "");

    std::vector<std::string> figuras;
    for (const auto& e : fs::directory_iterator(dir.caminho() / "output"))
      if (e.path().extension() == ".png") figuras.push_back(e.path().filename().string());
    std::sort(figuras.begin(), figuras.end());
    std::vector<std::string> esperadas = {c.T + "_forca_pressao.png", c.T + "_eng.png"};
    for (const Grafico& g : graficos) esperadas.push_back(c.T + g.figura);
    std::sort(esperadas.begin(), esperadas.end());
    EXPECT_EQ(figuras, esperadas);
    for (const std::string& nome : esperadas) {
      if (!dir.existe("output/" + nome)) continue;
      const auto [largura, altura] = tamanho_png(dir.le("output/" + nome));
      EXPECT_EQ(largura, 1280u) << nome;
      EXPECT_EQ(altura, 720u) << nome;
    }
    // The scripts on disk run by hand as they stand, and draw the pictures
    // again: gnuplot output/T_forca.gnu, and the same for the other four.
    for (const Grafico& g : graficos) {
      fs::remove(dir.caminho() / "output" / (c.T + g.figura));
      std::string erro;
      EXPECT_EQ(
          executa_a_mao(dir.caminho(), {pasta + "/gnuplot", "output/" + c.T + g.script}, erro), 0)
          << g.script;
      EXPECT_EQ(erro, "") << g.script;
      EXPECT_EQ(tamanho_png(le_arquivo(dir.caminho() / "output" / (c.T + g.figura))),
                std::make_pair(1280u, 720u))
          << g.figura;
    }
    // PWNED stands only in the names of the run's own files.
    for (const auto& e : fs::recursive_directory_iterator(dir.caminho())) {
      const std::string nome = e.path().filename().string();
      if (nome.find("PWNED") == std::string::npos) continue;
      EXPECT_EQ(e.path().parent_path(), dir.caminho() / "output") << e.path();
      EXPECT_EQ(nome.rfind(c.T, 0), 0u) << e.path();
    }
  }
}

// The date stamp record draws the stamp: the picture differs from the one
// drawn from the same script without that record, while two drawings
// without it are the same bytes.
TEST(Plotador, DateStampIsDrawn) {
  const std::string pasta = pasta_do_gnuplot();
  if (pasta.empty()) GTEST_SKIP() << "gnuplot is not installed (apt-get install -y gnuplot-nox)";
  DiretorioTrabalho dir;
  CasoTeste caso;
  caso.npassos = "40";
  prepara_caso(dir, caso);
  Execucao r = dir.executa(pasta + ":/usr/bin:/bin");
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(r.erro, "") << "the plotter knows every record";

  std::string sem_data = lido_pelo_plotter(dir.le("output/teste_forca.gnu"));
  const std::string carimbo = " set timestamp\n";
  ASSERT_NE(sem_data.find(carimbo), std::string::npos);
  sem_data.erase(sem_data.find(carimbo), carimbo.size());
  const std::string figura = "./output/teste_forca.png";
  ASSERT_NE(sem_data.find(figura), std::string::npos);
  for (const char* nome : {"sem_data_1", "sem_data_2"}) {
    std::string script = sem_data;
    script.replace(script.find(figura), figura.size(), std::string("./output/") + nome + ".png");
    dir.escreve(std::string(nome) + ".gnu", script);
    const std::string comando =
        "cd '" + dir.caminho().string() + "' && '" + pasta + "/gnuplot' " + nome + ".gnu";
    ASSERT_EQ(std::system(comando.c_str()), 0) << comando;
  }
  const std::string com = dir.le("output/teste_forca.png");
  EXPECT_EQ(tamanho_png(com), std::make_pair(1280u, 720u));
  EXPECT_EQ(dir.le("output/sem_data_1.png"), dir.le("output/sem_data_2.png"));
  EXPECT_NE(com, dir.le("output/sem_data_1.png"));
}

// What the plotter writes on its standard error reaches the program's in
// plain ASCII, tab and line feed aside: it echoes script lines, title and
// all, and an escape sequence must not drive the user's terminal. It is read
// while the script is written, so a plotter that says much before it reads
// never waits on the program while the program waits on it: here 300000
// bytes before a long animation script (400 frames, past any pipe's buffer).
TEST(Plotador, ItsStandardErrorIsPlainAndNeverBlocksTheRun) {
  DiretorioTrabalho dir;
  CasoTeste caso = caso_frente();
  caso.freq = "1";
  caso.npassos = "400";
  prepara_caso(dir, caso);
  instala_plotter(dir,
                  "#!/bin/sh\n"
                  "/usr/bin/head -c 300000 /dev/zero | /usr/bin/tr '\\0' x >&2\n"
                  "printf 'a\\033[2J\\tb\\r\\n\\001\\377\\n' >&2\n"
                  "/bin/cat > lido.txt\n");

  const Execucao r = dir.executa("/usr/bin:/bin");

  ASSERT_EQ(r.status, 0);
  const std::string uma = std::string(300000, 'x') + "a\\x1B[2J\tb\\x0D\n\\x01\\xFF\n";
  // Seven pictures against time and the animation.
  std::string oito;
  for (int k = 0; k < 8; ++k) oito += uma;
  EXPECT_TRUE(r.erro == oito) << r.erro.size() << " bytes, not " << oito.size();
  EXPECT_EQ(dir.le("lido.txt"),
            " set title 'frente " + designacao_do_eng(dir.le("output/frente.eng")) +
                "' noenhanced\n" + lido_pelo_plotter(dir.le("output/frenteplot_gif.gnu")));
}

// The real plotter, complaining of a series without rows, echoes the plot
// record with the title in it: its escape sequence arrives as text.
TEST(Plotador, TitleEchoedByTheRealPlotterArrivesAsText) {
  const std::string pasta = pasta_do_gnuplot();
  if (pasta.empty()) GTEST_SKIP() << "gnuplot is not installed (apt-get install -y gnuplot-nox)";
  DiretorioTrabalho dir;
  CasoTeste caso;
  caso.titulo = "'x\x1b]0;PWNED\x07\x1b[2Jy\xe3'";
  caso.npassos = "0";
  prepara_caso(dir, caso);

  const Execucao r = dir.executa(pasta + ":/usr/bin:/bin");

  ASSERT_EQ(r.status, 0);
  EXPECT_NE(r.erro.find("x\\x1B]0;PWNED\\x07\\x1B[2Jy\\xE3.txt"), std::string::npos) << r.erro;
  for (char b : r.erro)
    EXPECT_TRUE((b >= 0x20 && b <= 0x7E) || b == '\t' || b == '\n') << static_cast<int>(b);
}

// The animation script runs by hand as it stands too, whatever the title.
TEST(Plotador, AnimationScriptRunsByHand) {
  const std::string pasta = pasta_do_gnuplot();
  if (pasta.empty()) GTEST_SKIP() << "gnuplot is not installed (apt-get install -y gnuplot-nox)";
  DiretorioTrabalho dir;
  CasoTeste caso = caso_frente();
  caso.titulo = "'a'';system ''touch PWNED'';'''";
  caso.npassos = "20";
  prepara_caso(dir, caso);
  // Frames kept: the run's clean-up removes them.
  instala_plotter(dir,
                  "#!/bin/sh\n/bin/mkdir -p guardados\n/bin/cp temp/*.txt guardados/\n"
                  "/bin/cat >/dev/null\n");
  ASSERT_EQ(dir.executa("/usr/bin:/bin").status, 0);
  for (const auto& e : fs::directory_iterator(dir.caminho() / "guardados"))
    fs::copy_file(e.path(), dir.caminho() / "temp" / e.path().filename());

  const std::string T = "a';system 'touch PWNED';'";
  std::string erro;
  EXPECT_EQ(
      executa_a_mao(dir.caminho(), {pasta + "/gnuplot", "output/" + T + "plot_gif.gnu"}, erro), 0);
  EXPECT_EQ(erro, "4 frames in animation sequence\n");  // the plotter's own note
  EXPECT_EQ(le_arquivo(dir.caminho() / "output" / (T + "progresso.gif")).substr(0, 6), "GIF89a");
  EXPECT_FALSE(fs::exists(dir.caminho() / "PWNED"));
}

}  // namespace
