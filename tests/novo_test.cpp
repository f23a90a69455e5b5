// tavrum --novo: the folder it makes runs as it stands, and a folder that
// holds anything is refused untouched.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "execucao.h"

namespace fs = std::filesystem;

namespace {

// A figure of the summary, by the start of its label (Windows-1252 bytes).
double figura(const std::string& resumo, const std::string& rotulo) {
  const std::size_t k = resumo.find(rotulo);
  if (k == std::string::npos) return -1.0;
  return std::stod(resumo.substr(resumo.find('=', k) + 1));
}

bool so_ascii(const std::string& s) {
  for (char c : s)
    if (!((c >= 0x20 && c <= 0x7E) || c == '\r' || c == '\n')) return false;
  return true;
}

// The KNSB preset written out as the settings file's constants and a table
// of its bands (pressure in Pa, exponent, coefficient in SI), for a build
// that does not yet know presets by name.
void sem_preset(const DiretorioTrabalho& dir) {
  std::string toml = dir.le("motor/tavrum.toml");
  const std::string nome = "nome = \"KNSB\"";
  toml.replace(toml.find(nome), nome.size(),
               "k = 1.1361\nmassa_molar = 39.86\ntemperatura = 1600.0\nfracao_condensada = 0.437");
  dir.escreve("motor/tavrum.toml", toml);
  dir.escreve("motor/tabela_pq.txt",
              "p n a\n"
              "0.807e6 0.625 1.9042e-6\n"
              "1.503e6 -0.314 6.7089e-1\n"
              "3.792e6 -0.013 9.3968e-3\n"
              "7.033e6 0.535 2.4090e-6\n"
              "10.67e6 0.064 3.9871e-3\n");
  std::string caso = dir.le("motor/caso.txt");
  const std::string tab = "\r\n0  :: tab_pq";
  caso.replace(caso.find(tab), tab.size(), "\r\n1  :: tab_pq");
  dir.escreve("motor/caso.txt", caso);
}

// The made folder's run: status 0, a modest peak pressure, a motor near the
// boundary of classes I and J (the preset's constants and the stand-in's
// differ by a few per cent there).
void confere_corrida(const DiretorioTrabalho& dir) {
  const Execucao r = executa_em(dir.caminho() / "motor");
  ASSERT_EQ(r.status, 0) << r.erro;
  const std::string resumo = dir.le("motor/output/motor_resultados.txt");
  const double p_max = figura(resumo, "     Press\xE3o m\xE1xima (bar)");
  const double impulso = figura(resumo, "     Impulso total (N.s)");
  EXPECT_GT(p_max, 15.0);
  EXPECT_LT(p_max, 40.0);
  EXPECT_GT(impulso, 320.0);  // classes I and J: 320 to 1280 N s
  EXPECT_LT(impulso, 1280.0);
  EXPECT_TRUE(dir.existe("motor/output/motor.eng"));
}

}  // namespace

TEST(MotorNovo, CriaAPastaEDizComoRodar) {
  DiretorioTrabalho dir(false);
  const Execucao r = dir.executa_com({"--novo", "motor"});
  ASSERT_EQ(r.status, 0) << r.erro;
  EXPECT_EQ(r.erro, "");
  EXPECT_NE(r.saida.find("Motor novo em " + (fs::canonical(dir.caminho()) / "motor").string() +
                         ":\n"),
            std::string::npos)
      << r.saida;
  // The command as the program was named when started (here "tavrum").
  const std::string fim = "Para rodar:\n  tavrum motor\n";
  EXPECT_EQ(r.saida.substr(r.saida.size() - std::min(r.saida.size(), fim.size())), fim);
  EXPECT_TRUE(fs::is_directory(dir.caminho() / "motor/output"));
  EXPECT_TRUE(fs::is_directory(dir.caminho() / "motor/temp"));
  EXPECT_EQ(dir.le("motor/tavrum_1p4.in"), "'caso.txt'  :: nome do arquivo do caso\r\n");
  for (const char* nome : {"motor/caso.txt", "motor/tavrum.toml"})
    EXPECT_TRUE(so_ascii(dir.le(nome))) << nome;
  const std::string toml = dir.le("motor/tavrum.toml");
  for (const char* chave : {"escoamento = \"bifasico\"", "nome = \"KNSB\"", "[[grao.segmento]]"})
    EXPECT_NE(toml.find(chave), std::string::npos) << chave;
  std::size_t segmentos = 0;
  for (std::size_t k = toml.find("[[grao.segmento]]"); k != std::string::npos;
       k = toml.find("[[grao.segmento]]", k + 1))
    ++segmentos;
  EXPECT_EQ(segmentos, 3u);

  sem_preset(dir);
  confere_corrida(dir);
}

// Turn on when the settings file reads [propelente] nome: the folder runs
// exactly as --novo made it, with the preset named in either case.
TEST(MotorNovo, RodaComoFeita) {
  for (const char* propelente : {"KNSB", "knsb"}) {
    SCOPED_TRACE(propelente);
    DiretorioTrabalho dir(false);
    ASSERT_EQ(dir.executa_com({"--novo", "motor", "--propelente", propelente}).status, 0);
    confere_corrida(dir);
  }
}

TEST(MotorNovo, RecusaPastaQueNaoEstaVazia) {
  const struct {
    const char* nome;
    std::vector<std::string> argumentos;
    bool prepara;  // motor/ holds a file before the run
    bool arquivo;  // motor is a file
    const char* erro;
  } casos[] = {
      {"pasta com um arquivo", {"--novo", "motor"}, true, false,
       "erro: motor ja existe e nao esta vazia\n"
       "  nada foi criado nem mudado: de o nome de uma pasta nova (ou vazia)\n"},
      {"um arquivo no lugar", {"--novo", "motor"}, false, true,
       "erro: motor ja existe e nao e uma pasta\n"
       "  nada foi criado nem mudado: de o nome de uma pasta nova (ou vazia)\n"},
      {"propelente desconhecido", {"--novo", "motor", "--propelente", "KNO3"}, false, false,
       "erro: propelente desconhecido: KNO3\n  os propelentes sao KNSB, KNDX, KNSU, KNER\n"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    DiretorioTrabalho dir(false);
    if (c.prepara) {
      fs::create_directory(dir.caminho() / "motor");
      dir.escreve("motor/notas.txt", "minhas notas\n");
    }
    if (c.arquivo) dir.escreve("motor", "um arquivo\n");
    const Execucao r = dir.executa_com(c.argumentos);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.erro, c.erro);
    EXPECT_EQ(r.saida, "");
    std::size_t restou = 0;
    for (const auto& e : fs::recursive_directory_iterator(dir.caminho())) {
      (void)e;
      ++restou;
    }
    EXPECT_EQ(restou, c.prepara ? 2u : c.arquivo ? 1u : 0u);
    if (c.prepara) {
      EXPECT_EQ(dir.le("motor/notas.txt"), "minhas notas\n");
    }
  }
  // An empty folder is taken.
  DiretorioTrabalho dir(false);
  fs::create_directory(dir.caminho() / "motor");
  EXPECT_EQ(dir.executa_com({"--novo", "motor", "--propelente", "kndx"}).status, 0);
  EXPECT_NE(dir.le("motor/tavrum.toml").find("nome = \"KNDX\""), std::string::npos);
}
