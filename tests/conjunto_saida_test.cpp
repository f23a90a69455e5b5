// A run's files as one set, met as real processes meet it: an interrupt in
// the middle of a study, two runs in one folder, a FIFO planted under a
// study's name, a huge settings file. Each leaves the previous run's files
// whole and nothing of its own in output/.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "execucao.h"

namespace fs = std::filesystem;

namespace {

// A short tube: its nominal run takes milliseconds, and a dispersion of ten
// million samples of it takes hours, long enough to be interrupted.
CasoTeste caso_curto() {
  CasoTeste c;
  c.titulo = "'curto'";
  return c;
}

constexpr const char* amostras_sem_fim = "10000000";

// A folder with the previous run's set in output/.
void com_conjunto_anterior(const DiretorioTrabalho& dir) {
  prepara_caso(dir, caso_curto());
  instala_plotter(dir, std::string("#!/bin/sh\n") + plotter_desenha_corpo);
  ASSERT_EQ(dir.executa(pasta_do_plotter(dir.caminho()).string()).status, 0);
}

bool tem_temporario(const DiretorioTrabalho& dir) {
  for (const auto& e : fs::directory_iterator(dir.caminho() / "output"))
    if (e.path().extension() == ".tmp") return true;
  return false;
}

// Runs `comando` with sh in the folder; its exit status.
int shell(const DiretorioTrabalho& dir, const std::string& comando) {
  const std::string linha = "cd '" + dir.caminho().string() + "' && " + comando;
  const int s = std::system(linha.c_str());
  return WIFEXITED(s) ? WEXITSTATUS(s) : -1;
}

const std::string programa = TAVRUM_BIN;

}  // namespace

// Ctrl-C (and a closed session's SIGTERM) in the middle of a study: the new
// series, summary and thrust curve written before it are removed with the
// study's CSV, standard error says so, and the status is 128 + the signal.
TEST(ConjuntoSaida, AnInterruptLeavesThePreviousSetWhole) {
  const struct {
    const char* sinal;
    int status;
    const char* linha;
  } casos[] = {
      {"INT", 130, "tavrum: interrompido (SIGINT); nada mudou em output/"},
      {"TERM", 143, "tavrum: terminado (SIGTERM); nada mudou em output/"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.sinal);
    DiretorioTrabalho dir;
    com_conjunto_anterior(dir);
    dir.escreve("output/curto_dispersao.csv", "j,anterior\r\n");
    const auto anteriores = arquivos(dir, "output");

    const int status = shell(dir, "timeout --preserve-status -s " + std::string(c.sinal) + " 2 " + programa +
                                      " --dispersao --amostras " + amostras_sem_fim +
                                      " >saida.txt 2>erro.txt");

    EXPECT_EQ(status, c.status);
    EXPECT_TRUE(arquivos(dir, "output") == anteriores);
    const std::string erro = dir.le("erro.txt");
    EXPECT_NE(erro.find(c.linha), std::string::npos) << erro;
    // The study said it would be long before it began.
    EXPECT_NE(erro.find("aviso: a dispersao de 10000000 amostras deve levar cerca de"),
              std::string::npos)
        << erro;
  }
}

// While one run works in a folder a second one there ends at once with
// status 30, having written nothing; the lock leaves no file behind.
TEST(ConjuntoSaida, ASecondRunInTheSameFolderIsRefused) {
  DiretorioTrabalho dir;
  com_conjunto_anterior(dir);
  const auto anteriores = arquivos(dir, "output");
  ASSERT_EQ(shell(dir, "{ " + programa + " --dispersao --amostras " + amostras_sem_fim +
                           " >a.txt 2>a_erro.txt & echo $! >a.pid; }"),
            0);
  const pid_t primeira = std::stoi(dir.le("a.pid"));
  // Working: its first files are being written.
  for (int k = 0; k < 200 && !tem_temporario(dir); ++k)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_TRUE(tem_temporario(dir));

  const Execucao segunda = dir.executa();

  EXPECT_EQ(segunda.status, 30);
  EXPECT_NE(segunda.erro.find("erro fatal (30): falha ao abrir o arquivo, arquivo " +
                              fs::canonical(dir.caminho()).string() + "/output/\n"
                              "  outra execucao do tavrum usa esta pasta"),
            std::string::npos)
      << segunda.erro;
  EXPECT_EQ(segunda.saida, "");
  // A background job of a shell ignores SIGINT: it is ended as a closed
  // session ends it.
  ASSERT_EQ(kill(primeira, SIGTERM), 0);
  for (int k = 0; k < 200 && kill(primeira, 0) == 0; ++k)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  if (kill(primeira, 0) == 0) (void)kill(primeira, SIGKILL);
  EXPECT_TRUE(arquivos(dir, "output") == anteriores);
  EXPECT_NE(dir.le("a_erro.txt").find("tavrum: terminado (SIGTERM); nada mudou em output/"),
            std::string::npos);

  // With the first gone, the folder is free again.
  EXPECT_EQ(dir.executa().status, 0);
}

// A FIFO under the study's CSV is refused before the nominal run writes a
// byte: the previous set is as it was, and the run did not wait.
TEST(ConjuntoSaida, APlantedFifoIsRefusedBeforeAnyFileIsWritten) {
  DiretorioTrabalho dir;
  com_conjunto_anterior(dir);
  const auto anteriores = arquivos(dir, "output");
  ASSERT_EQ(mkfifo((dir.caminho() / "output/curto_dispersao.csv").c_str(), 0666), 0);

  const Execucao r = dir.executa_com({"--dispersao", "--amostras", "10"});

  EXPECT_EQ(r.status, 30);
  EXPECT_EQ(r.erro, "erro fatal (30): falha ao abrir o arquivo, arquivo " +
                        fs::canonical(dir.caminho()).string() + "/output/curto_dispersao.csv\n");
  EXPECT_TRUE(arquivos(dir, "output") == anteriores);
  EXPECT_FALSE(tem_temporario(dir));
}

// A terminal or another device named as the case file is no case file: the
// run does not wait for a line from it.
TEST(ConjuntoSaida, ADeviceAsTheCaseFileIsAnOpenFailure) {
  for (const char* dispositivo : {"/dev/tty", "/dev/zero", "/dev/null"}) {
    SCOPED_TRACE(dispositivo);
    DiretorioTrabalho dir;
    dir.escreve("tavrum_1p4.in", std::string("'") + dispositivo + "'\r\n");
    const Execucao r = dir.executa();
    EXPECT_EQ(r.status, 30);
    EXPECT_EQ(r.erro, std::string("erro fatal (30): falha ao abrir o arquivo, arquivo ") +
                          dispositivo + "\n");
  }
}

// One table header of 250,000 parts in a 500 KB tavrum.toml crashed the run
// in the TOML reader; now it is a settings error, and nothing is written.
TEST(ConjuntoSaida, AHugeHeaderInTheSettingsIsRefusedNotACrash) {
  DiretorioTrabalho dir;
  com_conjunto_anterior(dir);
  const auto anteriores = arquivos(dir, "output");
  std::string cabecalho = "[a";
  for (int k = 1; k < 250000; ++k) cabecalho += ".a";
  dir.escreve("tavrum.toml", "[modelo]\n" + cabecalho + "]\n");

  const Execucao r = dir.executa();

  EXPECT_EQ(r.status, 70);
  EXPECT_NE(r.erro.find("  na linha 2, coluna 1: cabecalho de tabela com mais de 32 partes"),
            std::string::npos)
      << r.erro;
  EXPECT_TRUE(arquivos(dir, "output") == anteriores);
}

// A study whose threads the system will not all start runs on those that
// did (this one at least) and says so, once; it used to end in
// std::terminate with an empty CSV. Its files are those of a study on one
// thread.
TEST(ConjuntoSaida, AStudyRunsOnTheThreadsThatStarted) {
  if (com_sanitizer) GTEST_SKIP() << "the sanitizer's own threads are not the program's";
  DiretorioTrabalho referencia;
  prepara_caso(referencia, caso_curto());
  ASSERT_EQ(referencia.executa_com({"--dispersao", "--amostras", "20", "--tarefas", "1"}).status, 0);
  const struct {
    const char* maximas;
    const char* aviso;
  } casos[] = {
      {"0", "aviso: nenhuma das 3 tarefas a mais pode ser iniciada (o sistema recusou): as "
            "amostras correm numa so\n"},
      {"1", "aviso: so 2 das 4 tarefas puderam ser iniciadas (o sistema recusou as outras): as "
            "amostras correm nelas\n"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.maximas);
    DiretorioTrabalho dir;
    prepara_caso(dir, caso_curto());
    AmbienteProcesso ambiente;
    ambiente.argumentos = {"--dispersao", "--amostras", "20", "--tarefas", "4"};
    ambiente.variaveis = {{"LD_PRELOAD", TAVRUM_FALHA_THREAD},
                          {"TAVRUM_TESTE_THREADS_MAXIMAS", c.maximas}};
    const Execucao r = executa_em(dir.caminho(), ambiente);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.avisos.find(c.aviso), std::string::npos) << r.avisos;
    EXPECT_EQ(dir.le("output/curto_dispersao.csv"), referencia.le("output/curto_dispersao.csv"));
  }
}
