// Faults around the run, end to end against the real program: a full disk
// under each kind of output file, missing or wrong folders, plotters that
// cannot start or fail, and input files with odd bytes and line ends. The
// program either ends normally with every file whole, or stops with the one
// fatal-error line that names the file; never a success with a file cut short.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "execucao.h"

using namespace tavrum;

namespace fs = std::filesystem;

namespace {

// The tube grain of the default case, stopped after 1000 steps: its series
// (213 bytes a row) is larger than the program's 64 KiB write buffer, so a
// full disk shows while the run is still going.
CasoTeste caso_tubo() {
  CasoTeste c;
  c.npassos = "1000";
  return c;
}

// The reference activation-front grain cut at 20 steps: four frames, the
// outline and the animation script.
CasoTeste caso_frente_curto() {
  CasoTeste c = caso_frente();
  c.npassos = "20";
  return c;
}

// A plotter that takes the script and draws nothing, so that standard error
// holds only what the program itself writes.
constexpr const char* plotter_mudo = "#!/bin/sh\n/bin/cat >/dev/null\n";

// A stand-in plotter that keeps a copy of what temp/ holds when it runs, so
// that the frame files can be looked at after the clean-up.
constexpr const char* plotter_copia_temp =
    "#!/bin/sh\n"
    "/bin/mkdir -p capturados\n"
    "/bin/cp temp/*.txt capturados/ 2>/dev/null\n"
    "/bin/cat >/dev/null\n";

// The fatal-error line for `nome` under the working directory.
std::string linha_de_erro(const DiretorioTrabalho& dir, int status, const std::string& tipo,
                          const std::string& nome) {
  return "erro fatal (" + std::to_string(status) + "): " + tipo + ", arquivo " +
         (fs::canonical(dir.caminho()) / nome).string() + "\n";
}

// A disk that fills up under each kind of output file, in turn: a small
// tmpfs in place of output/ or temp/, with room for exactly the files the
// run writes there before that one. The run stops with the write error
// naming it, never a success with the file cut short.
TEST(Falhas, FullDiskUnderEachKindOfOutputFileIsAWriteError) {
  const std::size_t pagina = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  // The files of each folder in the order the run writes them.
  const std::vector<std::string> ordem_output = {".txt",       "_resultados.txt", ".eng",
                                                 "_forca.gnu", "_pressao.gnu",    "_Kn.gnu",
                                                 "_fm.gnu",    "_ve.gnu",         "plot_gif.gnu"};
  const struct {
    const char* arquivo;
    bool frente;
  } casos[] = {
      {"output/teste.txt", false},             // the time series, mid-run
      {"output/teste_resultados.txt", false},  // the summary
      {"output/teste.eng", false},             // the thrust curve
      {"output/teste_forca.gnu", false},       // the first plot script
      {"output/teste_ve.gnu", false},          // the last one
      {"temp/00001.txt", true},                // the first frame file
      {"temp/00003.txt", true},                // a later one
      {"temp/grao.txt", true},                 // the grain outline
      {"output/frenteplot_gif.gnu", true},     // the animation script
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.arquivo);
    // The sizes of the run's files, from the same run on a roomy disk.
    DiretorioTrabalho referencia;
    prepara_caso(referencia, c.frente ? caso_frente_curto() : caso_tubo());
    instala_plotter(referencia, plotter_copia_temp);
    ASSERT_EQ(referencia.executa().status, 0);
    const std::string titulo = c.frente ? "frente" : "teste";
    std::vector<std::string> ordem;
    for (const std::string& cauda : ordem_output) ordem.push_back("output/" + titulo + cauda);
    for (const auto& [nome, bytes] : arquivos(referencia, "capturados"))
      ordem.push_back("temp/" + nome.substr(nome.find('/') + 1));  // frames, then grao.txt
    std::sort(ordem.begin() + static_cast<std::ptrdiff_t>(ordem_output.size()), ordem.end(),
              [](const std::string& a, const std::string& b) {
                return (a == "temp/grao.txt") < (b == "temp/grao.txt") ||
                       ((a == "temp/grao.txt") == (b == "temp/grao.txt") && a < b);
              });
    const std::string pasta = std::string(c.arquivo).substr(0, std::string(c.arquivo).find('/'));
    std::size_t paginas = 0;
    for (const std::string& nome : ordem) {
      if (nome == c.arquivo) break;
      if (nome.rfind(pasta + "/", 0) != 0) continue;
      const std::string onde = nome.rfind("temp/", 0) == 0 ? "capturados/" + nome.substr(5) : nome;
      if (!referencia.existe(onde)) continue;
      paginas += (referencia.le(onde).size() + pagina - 1) / pagina;
    }
    ASSERT_TRUE(paginas > 0 || le_arquivo(referencia.caminho() / c.arquivo).size() > pagina ||
                std::string(c.arquivo).rfind("temp/", 0) == 0);

    DiretorioTrabalho dir;
    prepara_caso(dir, c.frente ? caso_frente_curto() : caso_tubo());
    instala_plotter(dir, plotter_mudo);
    AmbienteProcesso ambiente;
    ambiente.tmpfs = {{pasta, std::max<std::size_t>(paginas, 1) * pagina}};
    const Execucao r = executa_em(dir.caminho(), ambiente);
    if (r.status == sem_tmpfs) GTEST_SKIP() << "no tmpfs can be mounted here";

    EXPECT_EQ(r.status, 38);
    EXPECT_EQ(r.erro, linha_de_erro(dir, 38, "erro de escrita", c.arquivo));
    // Nothing of the run's is left in output/: no half series, no temporary.
    EXPECT_TRUE(arquivos(dir, "output").empty());
  }
}

// A file that grows past the process's file size limit is a write error
// naming it, as a full disk is, not a death by signal; what the run wrote
// is removed, and the previous run's files stay whole.
TEST(Falhas, FileSizeLimitIsAWriteError) {
  DiretorioTrabalho dir;
  prepara_caso(dir, caso_tubo());
  instala_plotter(dir, plotter_mudo);
  ASSERT_EQ(dir.executa().status, 0);
  const auto anteriores = arquivos(dir, "output");
  AmbienteProcesso ambiente;
  ambiente.arquivo = 100000;

  const Execucao r = executa_em(dir.caminho(), ambiente);

  EXPECT_EQ(r.status, 38);
  EXPECT_EQ(r.erro, linha_de_erro(dir, 38, "erro de escrita", "output/teste.txt"));
  EXPECT_TRUE(arquivos(dir, "output") == anteriores);
}

TEST(Falhas, MissingOrWrongFolders) {
  enum Pasta { sem_output, output_arquivo, sem_temp, temp_arquivo };
  const struct {
    const char* nome;
    Pasta pasta;
    bool frente;
    int status;
    const char* arquivo;  // named in the error
    const char* segunda;  // the line under it: what is wrong and what to do
  } casos[] = {
      {"no output folder", sem_output, false, 29, "output/teste.txt",
       "  a pasta output nao existe na pasta de trabalho: crie-a (mkdir output) e rode de novo\n"},
      {"output is a file", output_arquivo, false, 29, "output/teste.txt",
       "  output na pasta de trabalho nao e uma pasta: troque-o por uma pasta output e rode de "
       "novo\n"},
      {"no temp folder with frames", sem_temp, true, 29, "temp/00001.txt",
       "  a pasta temp nao existe na pasta de trabalho: crie-a (mkdir temp) e rode de novo\n"},
      {"temp is a file with frames", temp_arquivo, true, 29, "temp/00001.txt",
       "  temp na pasta de trabalho nao e uma pasta: troque-o por uma pasta temp e rode de "
       "novo\n"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    DiretorioTrabalho dir;
    prepara_caso(dir, c.frente ? caso_frente_curto() : caso_tubo());
    instala_plotter(dir, plotter_mudo);
    const char* pasta = c.pasta == sem_output || c.pasta == output_arquivo ? "output" : "temp";
    fs::remove(dir.caminho() / pasta);
    if (c.pasta == output_arquivo || c.pasta == temp_arquivo) dir.escreve(pasta, "x");

    Execucao r = dir.executa();

    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.erro,
              linha_de_erro(dir, c.status, "arquivo nao encontrado", c.arquivo) + c.segunda);
  }
}

// Without frames the activation-front grain writes nothing to temp/, and the
// clean-up of a temp/ that is not there is no error.
TEST(Falhas, NoTempFolderIsFineWithoutFrames) {
  DiretorioTrabalho dir;
  CasoTeste c = caso_frente_curto();
  c.freq = "0";
  prepara_caso(dir, c);
  instala_plotter(dir, plotter_mudo);
  fs::remove(dir.caminho() / "temp");

  Execucao r = dir.executa();

  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.erro, "");
  EXPECT_TRUE(dir.existe("output/frente_resultados.txt"));
}

// A fatal error mid-run leaves output/ as the previous run left it: the
// rows of the series written before the failing step are thrown away with
// the rest of the run's files. The frames already made stay in temp/, the
// run's own working files. Frame 2 (step 10) cannot be created, or cannot
// be written.
TEST(Falhas, FatalErrorMidRunLeavesThePreviousSetWhole) {
  DiretorioTrabalho referencia;
  prepara_caso(referencia, caso_frente_curto());
  instala_plotter(referencia, plotter_copia_temp);
  ASSERT_EQ(referencia.executa().status, 0);

  const std::size_t pagina = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  const std::size_t quadro = referencia.le("capturados/00001.txt").size();
  const struct {
    const char* nome;
    bool pasta;  // a folder in the frame's place, else a disk with room for one frame
    int status;
  } casos[] = {
      {"frame cannot be created", true, 30},
      {"frame cannot be written", false, 38},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    DiretorioTrabalho dir;
    prepara_caso(dir, caso_frente_curto());
    instala_plotter(dir, plotter_mudo);
    // The previous run's set, told apart by its bytes.
    for (const char* nome : {"output/frente.txt", "output/frente_resultados.txt", "output/frente.eng"})
      dir.escreve(nome, std::string("anterior: ") + nome + "\r\n");
    const auto anteriores = arquivos(dir, "output");
    AmbienteProcesso ambiente;
    if (c.pasta)
      fs::create_directory(dir.caminho() / "temp/00002.txt");
    else
      ambiente.tmpfs = {{"temp", (quadro + pagina - 1) / pagina * pagina}};

    const Execucao r = executa_em(dir.caminho(), ambiente);
    if (r.status == sem_tmpfs) GTEST_SKIP() << "no tmpfs can be mounted here";

    EXPECT_EQ(r.status, c.status);
    EXPECT_TRUE(arquivos(dir, "output") == anteriores);
    EXPECT_NE(r.avisos.find("aviso: nada mudou em output/"), std::string::npos) << r.avisos;
    EXPECT_TRUE(dir.le("temp/00001.txt") == referencia.le("capturados/00001.txt"));
    EXPECT_EQ(r.saida, " delta_grao =   2.487562189054727E-004\r\n ativacao =          201\r\n"
                       " ::: INCIANDO CALCULOS :::\r\n");
  }
}

// Whatever the plotter does, the run goes on: status 0, every text file as a
// run with a well-behaved plotter leaves it, and the frame files cleaned up.
TEST(Falhas, PlotterThatCannotStartOrFailsLeavesTheRunWhole) {
  DiretorioTrabalho referencia;
  prepara_caso(referencia, caso_frente_curto());
  instala_plotter(referencia, plotter_mudo);
  ASSERT_EQ(referencia.executa().status, 0);
  const auto esperados = arquivos(referencia, "output");

  const struct {
    const char* nome;
    const char* script;  // the stand-in on the PATH, or none
    fs::perms modo;
    const char* erro;  // what standard error holds, once per plotter run
    const char* aviso;  // how a plotter that ran and failed is warned, "" when it did not run
  } casos[] = {
      {"missing", nullptr, fs::perms::none,
       "gnuplot: nao foi possivel iniciar o programa: No such file or directory\n", ""},
      {"not executable", plotter_mudo, fs::perms::owner_read | fs::perms::owner_write,
       "gnuplot: nao foi possivel iniciar o programa: No such file or directory\n", ""},
      {"garbage executable",
       "\x7f"
       "ELF\x01\x02garbage\n",
       fs::perms::owner_all, "gnuplot: nao foi possivel iniciar o programa: Exec format error\n",
       ""},
      {"exits with an error", "#!/bin/sh\n/bin/cat >/dev/null\nexit 3\n", fs::perms::owner_all, "",
       "o status 3"},
      {"exits without reading", "#!/bin/sh\nexit 1\n", fs::perms::owner_all, "", "o status 1"},
      {"killed by a signal", "#!/bin/sh\nkill -9 $$\n", fs::perms::owner_all, "", "um sinal"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    DiretorioTrabalho dir;
    prepara_caso(dir, caso_frente_curto());
    if (c.script) instala_plotter(dir, c.script, c.modo);

    Execucao r = dir.executa();

    EXPECT_EQ(r.status, 0);
    std::string erro;
    for (int k = 0; k < 8; ++k) erro += c.erro;  // seven plots and the animation
    EXPECT_EQ(r.erro, erro);
    // Each failure of a plotter that ran is said, by the script and the
    // picture it left missing.
    if (*c.aviso) {
      EXPECT_NE(r.avisos.find(std::string("aviso: o plotador terminou com ") + c.aviso +
                              " ao desenhar ./output/frente_forca.gnu\n"),
                std::string::npos)
          << r.avisos;
      EXPECT_NE(r.avisos.find("aviso: o plotador nao deixou a figura ./output/frenteprogresso.gif "
                              "(script ./output/frenteplot_gif.gnu)\n"),
                std::string::npos)
          << r.avisos;
    } else {
      EXPECT_EQ(r.avisos.find("plotador"), std::string::npos) << r.avisos;
    }
    EXPECT_TRUE(arquivos(dir, "output") == esperados);
    EXPECT_TRUE(arquivos(dir, "temp").empty());
  }
}

// Started with its standard input closed, the program's pipe to the plotter
// may take descriptor 0; the plotter must still get every script.
TEST(Falhas, PlotterGetsItsScriptsWhenStandardInputIsClosed) {
  DiretorioTrabalho dir;
  CasoTeste c;
  c.npassos = "50";
  prepara_caso(dir, c);
  instala_plotter(dir, "#!/bin/sh\n/bin/cat >>recebido\n");

  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.caminho().c_str()) != 0) _exit(127);
    int nada = open("/dev/null", O_WRONLY);
    dup2(nada, 1);
    dup2(nada, 2);
    close(nada);
    close(0);
    setenv("PATH", pasta_do_plotter(dir.caminho()).c_str(), 1);
    execl(TAVRUM_BIN, "tavrum", static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);

  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // Each picture's title record, then its script; the two pictures whose
  // scripts are made in memory after the five.
  const std::string eng = dir.le("output/teste.eng");
  std::size_t cabecalho = 0;
  while (cabecalho < eng.size() && eng[cabecalho] == ';') cabecalho = eng.find('\n', cabecalho) + 1;
  const std::string titulo =
      " set title 'teste " + eng.substr(cabecalho, eng.find(' ', cabecalho) - cabecalho) +
      "' noenhanced\n";
  std::string esperado;
  for (const char* g : {"_forca", "_pressao", "_Kn", "_fm", "_ve"})
    esperado += titulo + lido_pelo_plotter(dir.le(std::string("output/teste") + g + ".gnu"));
  ASSERT_TRUE(dir.existe("recebido"));
  const std::string recebido = dir.le("recebido");
  EXPECT_EQ(recebido.substr(0, esperado.size()), esperado);
  const std::string resto = recebido.substr(std::min(esperado.size(), recebido.size()));
  EXPECT_EQ(resto.find(titulo + " set term png nocrop enhanced size 1280, 720\n"
                                " set out './output/teste_forca_pressao.png'\n"),
            0u)
      << resto;
  EXPECT_NE(resto.find(titulo + " set term png nocrop enhanced size 1280, 720\n"
                                " set out './output/teste_eng.png'\n"),
            std::string::npos)
      << resto;
  ASSERT_GE(resto.size(), 3u);
  EXPECT_EQ(resto.substr(resto.size() - 3), " e\n") << "the .eng's points, to their end";
}

// The case file as engineers write it, and the same case with odd bytes or
// line ends. Rows that end normally must leave exactly the reference files.
TEST(Falhas, OddBytesAndLineEndsInTheInputFiles) {
  CasoTeste base;
  base.npassos = "200";
  const std::string caso = base.texto();  // CR LF records
  auto troca = [](std::string s, const std::string& de, const std::string& para) {
    for (std::size_t i = s.find(de); i != std::string::npos; i = s.find(de, i + para.size()))
      s.replace(i, de.size(), para);
    return s;
  };
  auto com = [&](std::string CasoTeste::*campo, const std::string& valor) {
    CasoTeste c = base;
    c.*campo = valor;
    return c.texto();
  };
  const std::string comando = "'caso.txt'\r\n";

  DiretorioTrabalho referencia;
  referencia.escreve("tavrum_1p4.in", comando);
  referencia.escreve("caso.txt", caso);
  instala_plotter(referencia, plotter_mudo);
  ASSERT_EQ(referencia.executa().status, 0);
  const auto esperados = arquivos(referencia, "output");

  const std::string nul(1, '\0');
  const struct {
    const char* nome;
    std::string comando, caso;
    int status;
    const char* tipo;     // error kind, when status is not 0
    std::string arquivo;  // the file it names
    std::string detalhe = {};  // the second line, for a reading error
  } casos[] = {
      {"line feeds only", "'caso.txt'\n", troca(caso, "\r\n", "\n"), 0, "", ""},
      {"no final line feed", "'caso.txt'", caso.substr(0, caso.size() - 2), 0, "", ""},
      {"lone carriage returns: one record", comando, troca(caso, "\r\n", "\r"), 24,
       "fim de arquivo durante a leitura", "caso.txt",
       "  no fim do arquivo, apos o registro 1 (campo Dg): valor ausente"},
      {"NUL in a comment", comando, troca(caso, ":: registro 3", ":: " + nul + "3"), 0, "", ""},
      {"NUL inside a number", comando, com(&CasoTeste::Dg, "0.0" + nul + "10"), 59,
       "erro de sintaxe na leitura", "caso.txt",
       "  no registro 2 do arquivo (campo Dg): \"0.0\\x0010  :: registro 2\""},
      // Cut at the NUL the name would be another file's: the summary would
      // have overwritten the series.
      {"NUL in the title", comando, com(&CasoTeste::titulo, "'te" + nul + "ste'"), 30,
       "falha ao abrir o arquivo", "output/te\\x00ste.txt"},
      {"NUL in the case-file name", "'caso.txt" + nul + "x'\r\n", caso, 30,
       "falha ao abrir o arquivo", "caso.txt\\x00x"},
      {"Windows-1252 and invalid UTF-8 in comments", comando,
       troca(caso, ":: registro", ":: \xe7\xe3o \xff\xfe\xc3\x28 registro"), 0, "", ""},
      {"a comment line of 1 MB", comando,
       troca(caso, ":: registro 5", ":: " + std::string(1 << 20, 'x')), 0, "", ""},
      {"a command file line of 1 MB", "'caso.txt' " + std::string(1 << 20, ' ') + "x\r\n", caso, 0,
       "", ""},
      {"a value of 2049 characters", comando, com(&CasoTeste::Dg, "0.010" + std::string(2044, '0')),
       0, "", ""},
      {"a value of 2050 characters", comando, com(&CasoTeste::Dg, "0.010" + std::string(2045, '0')),
       59, "erro de sintaxe na leitura", "caso.txt",
       "  no registro 2 do arquivo (campo Dg): \"0.010" + std::string(55, '0') + "\"..."},
      {"a title of 2050 characters", comando,
       com(&CasoTeste::titulo, "'" + std::string(2050, 't') + "'"), 59,
       "erro de sintaxe na leitura", "caso.txt",
       "  no registro 1 do arquivo (campo titulo): \"'" + std::string(59, 't') + "\"..."},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    DiretorioTrabalho dir;
    dir.escreve("tavrum_1p4.in", c.comando);
    dir.escreve("caso.txt", c.caso);
    instala_plotter(dir, plotter_mudo);

    Execucao r = dir.executa();

    EXPECT_EQ(r.status, c.status);
    if (c.status == 0) {
      EXPECT_EQ(r.erro, "");
      EXPECT_TRUE(arquivos(dir, "output") == esperados);
    } else {
      EXPECT_EQ(r.erro, linha_de_erro(dir, c.status, c.tipo, c.arquivo) +
                            (c.detalhe.empty() ? "" : c.detalhe + "\n"));
      EXPECT_TRUE(arquivos(dir, "output").empty());
    }
  }
}

// Whatever bytes the title holds, what the program itself prints is plain
// ASCII: a title's escape sequence never reaches the terminal as such.
TEST(Falhas, MessagesArePlainAscii) {
  const std::string titulo = "x\x1b[2J\x1b]0;y\x07\xe3";
  const std::string visivel = "x\\x1B[2J\\x1B]0;y\\x07\\xE3";
  const struct {
    const char* nome;
    bool sem_output;
    const char* tx_ativ;  // an activation-front grain when given
    std::string erro;     // standard error, when known whole
  } casos[] = {
      {"fatal error on a file named after the title", true, nullptr,
       "erro fatal (29): arquivo nao encontrado, arquivo {}/output/" + visivel +
           ".txt\n  a pasta output nao existe na pasta de trabalho: crie-a (mkdir output) e "
           "rode de novo\n"},
      {"a plotter that cannot be started", false, nullptr, ""},
      {"cells that cannot be formed", false, "NaN", ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    DiretorioTrabalho dir;
    CasoTeste caso = c.tx_ativ ? caso_frente() : caso_tubo();
    if (c.tx_ativ) caso.tx_ativ = c.tx_ativ;
    caso.titulo = "'" + titulo + "'";
    prepara_caso(dir, caso);
    if (c.sem_output) fs::remove(dir.caminho() / "output");

    Execucao r = dir.executa();

    EXPECT_NE(r.erro, "");
    for (const std::string* texto : {&r.saida, &r.erro})
      for (char b : *texto)
        EXPECT_TRUE((b >= 0x20 && b <= 0x7E) || b == '\r' || b == '\n') << static_cast<int>(b);
    if (!c.erro.empty()) {
      std::string esperado = c.erro;
      esperado.replace(esperado.find("{}"), 2, fs::canonical(dir.caminho()).string());
      EXPECT_EQ(r.erro, esperado);
    }
  }
}

// A title's bytes name the files and are echoed as read, whatever their
// encoding: Windows-1252 letters and bytes that are no UTF-8.
TEST(Falhas, TitleBytesNameTheFilesAsRead) {
  for (const std::string titulo : {"gr\xe3o", "\xc3\x28\xff"}) {
    SCOPED_TRACE(titulo);
    DiretorioTrabalho dir;
    CasoTeste c;
    c.titulo = "'" + titulo + "'";
    c.npassos = "50";
    prepara_caso(dir, c);
    instala_plotter(dir, plotter_mudo);

    Execucao r = dir.executa();

    EXPECT_EQ(r.status, 0);
    ASSERT_TRUE(dir.existe("output/" + titulo + ".txt"));
    EXPECT_TRUE(dir.existe("output/" + titulo + "_forca.gnu"));
    EXPECT_NE(dir.le("output/" + titulo + "_resultados.txt")
                  .find("\r\n'" + titulo + "' :: Titulo (At\xe9 128 caracteres)\r\n"),
              std::string::npos);
  }
}

}  // namespace
