// The command line: options of the thrust-curve file, the folder to run in,
// help, version, and what the program does with a line it cannot take.

#include "app/linha_comando.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "execucao.h"

using namespace tavrum;

namespace fs = std::filesystem;

namespace {

// Wraps le_linha_comando so each case can pass a braced list. The vector starts at the first
// option, not the program's name: le({"-h"}) must already give ajuda, and le({}) is a line with
// nothing typed.
LinhaComando le(const std::vector<std::string_view>& argumentos) {
  return le_linha_comando(argumentos);
}

TEST(LinhaComando, OptionsAndFolder) {
  // An empty line runs in the current folder. pasta stays empty, and every casing field of motor
  // is left unset; each is tested as false, so each is an optional value filled only by its
  // option.
  const LinhaComando nada = le({});
  EXPECT_EQ(nada.acao, LinhaComando::Acao::executa);
  EXPECT_EQ(nada.pasta, "");
  EXPECT_FALSE(nada.motor.diametro || nada.motor.comprimento || nada.motor.massa_vazia ||
               nada.motor.atrasos || nada.motor.fabricante);

  // Both spellings of an option are taken: the value as the next argument ("--diametro", "29") or
  // after "=" ("--comprimento=124.5"). A value with a space, such as "Equipe Foguete", arrives as
  // one argument. The one argument that is not an option becomes pasta.
  const LinhaComando tudo = le({"--diametro", "29", "--comprimento=124.5", "--massa-vazia", "0.09",
                                "--atrasos=3-5-7", "--fabricante", "Equipe Foguete", "motores/m1"});
  EXPECT_EQ(tudo.acao, LinhaComando::Acao::executa);
  EXPECT_EQ(tudo.pasta, "motores/m1");
  // Compared with exact ==, so "29", "124.5" and "0.09" must parse to the same doubles as the
  // literals.
  EXPECT_EQ(tudo.motor.diametro, 29.0);
  EXPECT_EQ(tudo.motor.comprimento, 124.5);
  EXPECT_EQ(tudo.motor.massa_vazia, 0.09);
  EXPECT_EQ(tudo.motor.atrasos, "3-5-7");
  EXPECT_EQ(tudo.motor.fabricante, "Equipe Foguete");

  // After "--" a name that looks like an option is the folder.
  EXPECT_EQ(le({"--", "--pasta-estranha"}).pasta, "--pasta-estranha");

  EXPECT_EQ(nada.plotador.programa, "");
  // --plotador takes its value in either spelling; without the option, programa stays empty.
  EXPECT_EQ(le({"--plotador", "bin/gnuplot", "m1"}).plotador.programa, "bin/gnuplot");
  EXPECT_EQ(le({"--plotador=gnuplot5"}).plotador.programa, "gnuplot5");

  // --resumo takes no value: the next argument stays the folder.
  EXPECT_FALSE(nada.resumo);
  // Options may follow the folder: --alvo after "m1" still sets estudo.tipo, and the folder is
  // still taken.
  const LinhaComando resumo = le({"--resumo", "m1", "--alvo", "pressao-maxima=4e6"});
  EXPECT_TRUE(resumo.resumo);
  EXPECT_EQ(resumo.pasta, "m1");
  EXPECT_EQ(resumo.estudo.tipo, Estudo::Tipo::alvo);
  // The usage text must list --resumo on its own, indented by two spaces and followed by a space.
  EXPECT_NE(texto_uso().find("  --resumo "), std::string::npos);
}

TEST(LinhaComando, HelpVersionAndErrors) {
  // erro is a piece of the message. An empty piece matches any text, since find("") returns 0, so
  // the help and version cases check only the action. {"pasta", "--ajuda"} shows that help wins
  // even after a folder.
  const struct {
    std::vector<std::string_view> argumentos;
    LinhaComando::Acao acao;
    const char* erro;  // part of what is said
  } casos[] = {
      {{"-h"}, LinhaComando::Acao::ajuda, ""},
      {{"--help"}, LinhaComando::Acao::ajuda, ""},
      {{"pasta", "--ajuda"}, LinhaComando::Acao::ajuda, ""},
      {{"--versao"}, LinhaComando::Acao::versao, ""},
      {{"--version"}, LinhaComando::Acao::versao, ""},
      {{"--cor"}, LinhaComando::Acao::erro, "opcao desconhecida: --cor"},
      {{"-x"}, LinhaComando::Acao::erro, "opcao desconhecida: -x"},
      {{"a", "b"}, LinhaComando::Acao::erro, "mais de uma pasta"},
      {{"--diametro"}, LinhaComando::Acao::erro, "falta o valor de --diametro"},
      {{"--diametro", "29,5"}, LinhaComando::Acao::erro, "valor invalido para --diametro: 29,5"},
      {{"--massa-vazia=-1"}, LinhaComando::Acao::erro, "valor invalido para --massa-vazia"},
      {{"--comprimento=0"}, LinhaComando::Acao::erro, "valor invalido"},
      {{"--comprimento=nan"}, LinhaComando::Acao::erro, "valor invalido"},
      {{"--comprimento=1e999"}, LinhaComando::Acao::erro, "valor invalido"},
      {{"--fabricante="}, LinhaComando::Acao::erro, "valor vazio para --fabricante"},
      {{"--plotador"}, LinhaComando::Acao::erro, "falta o valor de --plotador"},
      {{"--plotador="}, LinhaComando::Acao::erro, "valor vazio para --plotador"},
  };
  for (const auto& c : casos) {
    const LinhaComando l = le(c.argumentos);
    EXPECT_EQ(l.acao, c.acao) << c.argumentos[0];
    // The message needs only to contain the fragment, so the text around it may change. The cases
    // show that a decimal comma, a negative number, zero, nan and an overflow such as 1e999 are
    // all refused, as is an empty value after "=".
    EXPECT_NE(l.erro.find(c.erro), std::string::npos) << l.erro;
  }
}

// The design tools' options: one tool at a time, a target by its figure and
// a pressure in Pa, counts within their bounds.
TEST(LinhaComando, DesignTools) {
  const LinhaComando alvo = le({"--alvo", "pressao-media=3.5e6", "pasta"});
  EXPECT_EQ(alvo.acao, LinhaComando::Acao::executa);
  EXPECT_EQ(alvo.estudo.tipo, Estudo::Tipo::alvo);
  EXPECT_EQ(alvo.estudo.alvo.figura, FiguraAlvo::pressao_media);
  EXPECT_EQ(alvo.estudo.alvo.valor, 3.5e6);
  EXPECT_EQ(alvo.pasta, "pasta");
  // Only the first "=" splits option from value: "pressao-maxima=4000000" stays whole as the
  // target.
  EXPECT_EQ(le({"--alvo=pressao-maxima=4000000"}).estudo.alvo.figura, FiguraAlvo::pressao_maxima);

  // --amostras comes before --dispersao and is still accepted, while --amostras without
  // --dispersao is an error. So the combination is checked after the whole line is read, not as
  // each option arrives.
  const LinhaComando d = le({"--amostras=200", "--dispersao", "--tarefas", "3"});
  EXPECT_EQ(d.estudo.tipo, Estudo::Tipo::dispersao);
  EXPECT_EQ(d.estudo.amostras, 200);
  EXPECT_EQ(d.estudo.tarefas, 3);
  // Without --amostras or --tarefas, both counts stay unset.
  const LinhaComando so = le({"--dispersao"});
  EXPECT_FALSE(so.estudo.amostras);
  EXPECT_FALSE(so.estudo.tarefas);
  EXPECT_EQ(le({}).estudo.tipo, Estudo::Tipo::nenhum);

  // The figure must be one of the known names ("pressao" alone is refused). The pressure must be a
  // plain positive number, with no unit or comma. --alvo and --dispersao clash in either order.
  // Counts are plain digits ("1e3" and "+50" are refused); 1 and 10000001 lie outside the samples'
  // bounds, and 0 outside the tasks'.
  const struct {
    std::vector<std::string_view> argumentos;
    const char* erro;
  } erros[] = {
      {{"--alvo"}, "falta o valor de --alvo"},
      {{"--alvo", "pressao=4e6"}, "valor invalido para --alvo: pressao=4e6"},
      {{"--alvo", "pressao-maxima=-1"}, "valor invalido para --alvo"},
      {{"--alvo", "pressao-maxima=40bar"}, "valor invalido para --alvo"},
      {{"--alvo", "pressao-media=3,5e6"}, "valor invalido para --alvo"},
      {{"--alvo", "pressao-maxima="}, "valor invalido para --alvo"},
      {{"--dispersao", "--alvo", "pressao-maxima=4e6"}, "--alvo e --dispersao nao se combinam"},
      {{"--alvo", "pressao-maxima=4e6", "--dispersao"}, "--alvo e --dispersao nao se combinam"},
      {{"--amostras", "100"}, "--amostras so vale com --dispersao"},
      {{"--alvo", "pressao-maxima=4e6", "--tarefas", "2"}, "--tarefas so vale com --dispersao"},
      {{"--dispersao", "--amostras", "1"}, "valor invalido para --amostras: 1 (um inteiro de 2 a"},
      {{"--dispersao", "--amostras", "10000001"}, "valor invalido para --amostras"},
      {{"--dispersao", "--amostras", "1e3"}, "valor invalido para --amostras"},
      {{"--dispersao", "--amostras", "+50"}, "valor invalido para --amostras"},
      {{"--dispersao", "--tarefas", "0"}, "valor invalido para --tarefas"},
      {{"--dispersao", "--tarefas"}, "falta o valor de --tarefas"},
  };
  for (const auto& e : erros) {
    const LinhaComando l = le(e.argumentos);
    EXPECT_EQ(l.acao, LinhaComando::Acao::erro) << e.erro;
    EXPECT_NE(l.erro.find(e.erro), std::string::npos) << l.erro;
  }
}

// Runs the program itself. Help and version print to standard output with status 0. A bad line
// gives status 2, and standard error carries "tavrum: ", the message, a blank line and the usage
// text.
TEST(LinhaComando, EndToEnd) {
  DiretorioTrabalho dir(false);
  const struct {
    std::vector<std::string> argumentos;
    int status;
    const char* saida;  // start of standard output
    const char* erro;   // start of standard error
  } casos[] = {
      {{"--help"}, 0, "uso: tavrum [opcoes] [PASTA]\n", ""},
      {{"--ajuda"}, 0, "uso: tavrum [opcoes] [PASTA]\n", ""},
      {{"-h"}, 0, "uso: tavrum [opcoes] [PASTA]\n", ""},
      {{"--versao"}, 0, "tavrum ", ""},
      {{"--version"}, 0, "tavrum ", ""},
      {{"--nao-existe"}, 2, "", "tavrum: opcao desconhecida: --nao-existe\n\nuso: tavrum"},
      {{"--diametro", "2,9"}, 2, "", "tavrum: valor invalido para --diametro: 2,9"},
      {{"--alvo", "pressao-maxima=4e6", "--dispersao"}, 2, "",
       "tavrum: --alvo e --dispersao nao se combinam\n\nuso: tavrum"},
      {{"--amostras", "50"}, 2, "", "tavrum: --amostras so vale com --dispersao\n\nuso: tavrum"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.argumentos[0]);
    const Execucao r = dir.executa_com(c.argumentos);
    EXPECT_EQ(r.status, c.status);
    // rfind(x, 0) looks only at position 0, so it tests that the output starts with x. An empty x
    // always matches, which is why an empty expected error is then checked to be exactly empty.
    EXPECT_EQ(r.saida.rfind(c.saida, 0), 0u) << r.saida;
    EXPECT_EQ(r.erro.rfind(c.erro, 0), 0u) << r.erro;
    if (*c.erro == 0) {
      EXPECT_EQ(r.erro, "");
    }
  }
  // Nothing was read or created: no command file appeared.
  EXPECT_TRUE(fs::is_empty(dir.caminho()));
}

// The bundled example run from the project's root as `tavrum examples/knsu`
// leaves the same bytes as run inside its folder.
TEST(LinhaComando, FolderRunsAsIfStartedThere) {
  // The bundled example is found beside the parent of the test data folder.
  const fs::path exemplo = dados_testes().parent_path() / "examples" / "knsu";
  // Both runs start from the same inputs: output and temp made ahead, plus the two input files
  // copied in.
  const auto prepara = [&](const fs::path& destino) {
    fs::create_directories(destino / "output");
    fs::create_directories(destino / "temp");
    for (const char* nome : {"tavrum_1p4.in", "caso_knsu.txt"})
      fs::copy_file(exemplo / nome, destino / nome);
  };
  DiretorioTrabalho dentro(false);
  prepara(dentro.caminho());
  const Execucao a = dentro.executa();
  ASSERT_EQ(a.status, 0) << a.erro;

  DiretorioTrabalho fora(false);
  const fs::path motor = fora.caminho() / "examples" / "knsu";
  prepara(motor);
  // The second run starts in fora and names the folder relative to it. Equal standard output and
  // standard error show that the text printed does not depend on where the run started.
  const Execucao b = fora.executa_com({"examples/knsu"});
  ASSERT_EQ(b.status, 0) << b.erro;
  EXPECT_EQ(b.saida, a.saida);
  EXPECT_EQ(b.erro, a.erro);
  int arquivos = 0;
  // Every file the inside run wrote must exist on the other side with the same bytes. The count of
  // 8 fixes how many files the inside run leaves.
  for (const auto& e : fs::directory_iterator(dentro.caminho() / "output")) {
    const fs::path outro = motor / "output" / e.path().filename();
    ASSERT_TRUE(fs::exists(outro)) << outro;
    EXPECT_TRUE(le_arquivo(e.path()) == le_arquivo(outro)) << e.path().filename();
    ++arquivos;
  }
  EXPECT_EQ(arquivos, 8);  // series, summary, five scripts, thrust curve
  // Nothing of the run landed where the program was started.
  EXPECT_EQ(std::distance(fs::directory_iterator(fora.caminho()), fs::directory_iterator()), 1);

  // A folder that is not there is a file that is not found, and so is a
  // file that is not a folder; the second line tells them apart.
  fora.escreve("examples/notas.txt", "x");
  // Each case expects status 29. The message joins the path given with the start folder, so the
  // path shown is the full one. "notas.txt/knsu" has a file in the middle, so it counts as "not a
  // folder", like the file itself.
  const struct {
    const char* pasta;
    const char* detalhe;
  } ausentes[] = {
      {"examples/outro", "  a pasta dada na linha de comando nao existe\n"},
      {"examples/notas.txt", "  o caminho dado na linha de comando nao e uma pasta\n"},
      {"examples/notas.txt/knsu", "  o caminho dado na linha de comando nao e uma pasta\n"},
  };
  for (const auto& c : ausentes) {
    const Execucao r = fora.executa_com({c.pasta});
    EXPECT_EQ(r.status, 29);
    EXPECT_EQ(r.erro, "erro fatal (29): arquivo nao encontrado, arquivo " +
                          (fora.caminho() / c.pasta).string() + "\n" + c.detalhe);
  }
}

}  // namespace

namespace {

// The casing options go into the thrust-curve file's header, and nothing
// else of the run changes.
TEST(LinhaComando, CasingOptionsFillTheThrustCurveHeader) {
  // Both folders get the same default case. The casing options must leave standard output and
  // these three output files unchanged; only the .eng file may differ.
  DiretorioTrabalho sem, com;
  prepara_caso(sem, CasoTeste{});
  prepara_caso(com, CasoTeste{});
  const Execucao a = sem.executa();
  const Execucao b = com.executa_com({"--diametro", "54", "--comprimento=200.5", "--massa-vazia",
                                      "0.35", "--atrasos", "4-6", "--fabricante", "Equipe Z"});
  ASSERT_EQ(a.status, 0);
  ASSERT_EQ(b.status, 0) << b.erro;
  EXPECT_EQ(b.saida, a.saida);
  for (const char* nome : {"teste.txt", "teste_resultados.txt", "teste_forca.gnu"})
    EXPECT_TRUE(sem.le(std::string("output/") + nome) == com.le(std::string("output/") + nome))
        << nome;

  // Skips the leading lines that start with ';', each ended by CRLF, and returns the first other
  // line without its CRLF. For ";a\r\n;b\r\nX 1 2\r\n": i goes 0, 4, 8, then the result is "X 1
  // 2".
  const auto cabecalho = [](const std::string& eng) {
    std::size_t i = 0;
    while (eng.compare(i, 1, ";") == 0) i = eng.find("\r\n", i) + 2;
    return eng.substr(i, eng.find("\r\n", i) - i);
  };
  const std::string padrao = sem.le("output/teste.eng"), dado = com.le("output/teste.eng");
  // The grain is 50 mm by 80 mm, with 0.2375 kg of propellant.
  const std::string c_padrao = cabecalho(padrao), c_dado = cabecalho(dado);
  // Cutting at the first space drops the first field. Then come diameter, length, delays,
  // propellant mass, total mass and maker. By default the total mass equals the propellant's. With
  // the options, 0.2375 + 0.35 = 0.5875, and the space in "Equipe Z" becomes an underscore.
  EXPECT_EQ(c_padrao.substr(c_padrao.find(' ')), " 50 80 P 0.2375 0.2375 tavrum");
  EXPECT_EQ(c_dado.substr(c_dado.find(' ')), " 54 200.5 4-6 0.2375 0.5875 Equipe_Z");
  // The default file carries a "nao informad…" note; it goes away once the casing is given.
  EXPECT_NE(padrao.find("nao informad"), std::string::npos);
  EXPECT_EQ(dado.find("nao informad"), std::string::npos);

  // Two segments of L and L/2: the grain's length is 1.5 L.
  DiretorioTrabalho dois;
  CasoTeste caso;
  caso.grao = "8";
  prepara_caso(dois, caso);
  ASSERT_EQ(dois.executa().status, 0);
  const std::string c_dois = cabecalho(dois.le("output/teste.eng"));
  // With the segments L = 80 mm and 40 mm, the length field reads 120; the 7 characters taken are
  // " 50 120".
  EXPECT_EQ(c_dois.substr(c_dois.find(' '), 7), " 50 120") << c_dois;
}

}  // namespace

// --novo and --importa-ric make a folder and take no other option.
TEST(LinhaComando, PastasNovas) {
  // erro is compared in full, so a success must leave it empty. pasta, propelente and ric are
  // checked only when the action makes a folder. "-m" right after --novo is taken as the folder,
  // and --ajuda wins over --novo.
  const struct {
    std::vector<std::string_view> argumentos;
    LinhaComando::Acao acao;
    std::string pasta, propelente, ric, erro;
  } casos[] = {
      {{"--novo", "m"}, LinhaComando::Acao::novo, "m", "", "", ""},
      {{"--novo=m", "--propelente", "KNDX"}, LinhaComando::Acao::novo, "m", "KNDX", "", ""},
      {{"--propelente=knsu", "--novo", "-m"}, LinhaComando::Acao::novo, "-m", "knsu", "", ""},
      {{"--importa-ric", "a.ric", "m"}, LinhaComando::Acao::importa_ric, "m", "", "a.ric", ""},
      {{"--novo"}, LinhaComando::Acao::erro, "", "", "", "falta a pasta de --novo"},
      {{"--novo", "--propelente", "KNDX"}, LinhaComando::Acao::erro, "", "", "",
       "falta a pasta de --novo"},
      {{"--importa-ric", "a.ric"}, LinhaComando::Acao::erro, "", "", "",
       "--importa-ric pede o arquivo do motor e a pasta"},
      {{"--novo", "m", "--dispersao"}, LinhaComando::Acao::erro, "", "", "",
       "com --novo ou --importa-ric, a opcao --dispersao nao vale"},
      {{"--novo", "m", "--resumo"}, LinhaComando::Acao::erro, "", "", "",
       "com --novo ou --importa-ric, a opcao --resumo nao vale"},
      {{"--novo", "m", "outra"}, LinhaComando::Acao::erro, "", "", "", "argumento a mais: outra"},
      {{"--novo", "m", "--importa-ric", "a", "b"}, LinhaComando::Acao::erro, "", "", "",
       "--novo e --importa-ric nao se combinam, nem se repetem"},
      {{"--importa-ric", "a", "b", "--propelente", "KNSB"}, LinhaComando::Acao::erro, "", "", "",
       "--propelente so vale com --novo"},
      {{"--propelente", "KNSB"}, LinhaComando::Acao::erro, "", "", "",
       "--propelente so vale com --novo"},
      {{"--novo", "m", "--ajuda"}, LinhaComando::Acao::ajuda, "", "", "", ""},
      // After "--" every argument is the folder to run in.
      {{"--", "--novo"}, LinhaComando::Acao::executa, "", "", "", ""},
  };
  for (const auto& c : casos) {
    const LinhaComando l = le(c.argumentos);
    EXPECT_EQ(l.acao, c.acao) << c.argumentos[0];
    EXPECT_EQ(l.erro, c.erro);
    if (c.acao == LinhaComando::Acao::novo || c.acao == LinhaComando::Acao::importa_ric) {
      EXPECT_EQ(l.criacao.pasta, c.pasta);
      EXPECT_EQ(l.criacao.propelente, c.propelente);
      EXPECT_EQ(l.criacao.ric, c.ric);
    }
  }
}
