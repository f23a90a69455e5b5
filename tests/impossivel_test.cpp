// Impossible motors end the run with status 71 before any file is written:
// a throat, a density or a grain of no size, a core as wide as its grain,
// a grain with almost no propellant. Run through the real program; a
// summary and a thrust curve left by an earlier run must stay as they were.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "execucao.h"

namespace fs = std::filesystem;

namespace {

struct CasoImpossivel {
  const char* nome;
  CasoTeste caso;
  std::string toml;      // tavrum.toml, when not empty
  std::string primeira;  // the first line after "erro fatal (71): motor impossivel"
  std::string segunda;   // what is needed
};

CasoTeste com(void (*muda)(CasoTeste&)) {
  CasoTeste c;
  muda(c);
  return c;
}

}  // namespace

TEST(MotorImpossivel, TerminaSemTocarNaSaida) {
  const std::string campo = ", arquivo {caso}, registro ";
  const CasoImpossivel casos[] = {
      {"garganta zero", com([](CasoTeste& c) { c.Dg = "0.0"; }), "", campo + "2 (campo Dg): 0",
       "o diametro da garganta deve ser maior que zero (em m)"},
      {"garganta negativa", com([](CasoTeste& c) { c.Dg = "-0.01"; }), "",
       campo + "2 (campo Dg): -0.01", "o diametro da garganta deve ser maior que zero (em m)"},
      {"alma mais larga que o grao", com([](CasoTeste& c) { c.Di = "0.06"; }), "",
       campo + "4 (campo Di): 0.06", "o diametro da alma deve ser menor que De (0.05 m)"},
      {"alma igual ao grao, tipo 2", com([](CasoTeste& c) {
         c.grao = "2";
         c.Di = "0.05";
       }),
       "", campo + "4 (campo Di): 0.05", "o diametro da alma deve ser menor que De (0.05 m)"},
      {"alma larga, frente de ativacao", com([](CasoTeste& c) {
         c = caso_frente();
         c.Di = c.De;
       }),
       "", campo + "4 (campo Di): 0.03", "o diametro da alma deve ser menor que De (0.03 m)"},
      {"alma larga, dois segmentos", com([](CasoTeste& c) {
         c.grao = "8";
         c.Di = "0.07";
       }),
       "", campo + "4 (campo Di): 0.07", "o diametro da alma deve ser menor que De (0.05 m)"},
      {"diametro externo zero", com([](CasoTeste& c) {
         c.grao = "1";
         c.De = "0.0";
       }),
       "", campo + "3 (campo De): 0",
       "o diametro externo do grao deve ser maior que zero (em m)"},
      {"comprimento negativo", com([](CasoTeste& c) { c.L = "-0.08"; }), "",
       campo + "5 (campo L): -0.08", "o comprimento do grao deve ser maior que zero (em m)"},
      {"densidade zero", com([](CasoTeste& c) { c.rho_p = "0.0"; }), "",
       campo + "9 (campo rho_p): 0",
       "a massa especifica do propelente deve ser maior que zero (em kg/m3)"},
      {"densidade zero, grao 9", com([](CasoTeste& c) {
         c.grao = "9";
         c.rho_p = "0.0";
       }),
       "", campo + "9 (campo rho_p): 0",
       "a massa especifica do propelente deve ser maior que zero (em kg/m3)"},
      // The record is where the value was read: here a blank record stands
      // before the throat's.
      {"registro contado no arquivo", com([](CasoTeste& c) {
         c.Dg = "\r\n0.0";
       }),
       "", campo + "3 (campo Dg): 0", "o diametro da garganta deve ser maior que zero (em m)"},
      // Below 1 ug of propellant, once the settings file is read.
      {"segmento sem propelente", com([](CasoTeste& c) { c.grao = "9"; }),
       "[[grao.segmento]]\nDe = 1.0e-4\nDi = 0.0\nL = 1.0e-5\n",
       ", massa de propelente do grao: 1.4137166941154068e-10 kg", ""},
      {"cilindro de 1 um", com([](CasoTeste& c) {
         c.grao = "1";
         c.De = "1.0e-4";
         c.L = "1.0e-5";
       }),
       "", ", massa de propelente do grao: 1.4137166941154068e-10 kg", ""},
  };
  const std::string massa =
      "o grao deve ter ao menos 1 ug (1e-9 kg) de propelente: confira De, Di e L (no caso ou nos "
      "segmentos de tavrum.toml) e rho_p";
  for (CasoImpossivel c : casos) {
    SCOPED_TRACE(c.nome);
    DiretorioTrabalho dir;
    prepara_caso(dir, c.caso);
    if (!c.toml.empty()) dir.escreve("tavrum.toml", c.toml);
    if (c.segunda.empty()) c.segunda = massa;
    const std::string anterior = "o resumo de uma corrida boa\r\n";
    dir.escreve("output/teste_resultados.txt", anterior);
    dir.escreve("output/teste.eng", anterior);
    const std::string caso = (fs::canonical(dir.caminho()) / "caso.txt").string();
    const std::size_t k = c.primeira.find("{caso}");
    if (k != std::string::npos) c.primeira.replace(k, 6, caso);

    const Execucao r = dir.executa();
    EXPECT_EQ(r.status, 71);
    EXPECT_EQ(r.erro, "erro fatal (71): motor impossivel" + c.primeira + "\n  " + c.segunda + "\n");
    EXPECT_EQ(r.saida, "");
    const auto saida = arquivos(dir, "output");
    ASSERT_EQ(saida.size(), 2u);
    EXPECT_EQ(saida[0].second, anterior);
    EXPECT_EQ(saida[1].second, anterior);
    EXPECT_TRUE(arquivos(dir, "temp").empty());
  }
}

// Whatever the throat of the case, --alvo looks for its own: a case with no
// throat is no impossible motor there.
// A throat written with a decimal comma reads as 0: the reading's warning
// comes first and says why.
TEST(MotorImpossivel, VirgulaDecimalNaGarganta) {
  DiretorioTrabalho dir;
  CasoTeste c;
  c.Dg = "0,0056";
  prepara_caso(dir, c);
  const Execucao r = dir.executa();
  EXPECT_EQ(r.status, 71);
  EXPECT_EQ(r.avisos.rfind("aviso: campo Dg (registro 2 do arquivo de caso): \"0,0056\" foi lido "
                           "como 0",
                           0),
            0u)
      << r.avisos;
  EXPECT_NE(r.erro.find("registro 2 (campo Dg): 0\n"), std::string::npos) << r.erro;
}

TEST(MotorImpossivel, AlvoEscolheAGarganta) {
  DiretorioTrabalho dir;
  CasoTeste c;
  c.Dg = "0.0";
  c.dt = "2.0e-3";
  prepara_caso(dir, c);
  const Execucao r = dir.executa_com({"--alvo", "pressao-maxima=2.0e6"});
  EXPECT_EQ(r.status, 0) << r.erro;
}

// Types 5 and 1 have no core, and type 9 takes its sizes from the settings
// file: none of them is refused for the case's Di.
TEST(MotorImpossivel, AlmaSoNosGraosComAlma) {
  for (const char* grao : {"1", "5", "9"}) {
    SCOPED_TRACE(grao);
    DiretorioTrabalho dir;
    CasoTeste c;
    c.grao = grao;
    c.Di = "0.06";
    c.npassos = "20";
    prepara_caso(dir, c);
    if (std::string(grao) == "9")
      dir.escreve("tavrum.toml", "[[grao.segmento]]\nDe = 0.05\nDi = 0.02\nL = 0.08\n");
    EXPECT_EQ(dir.executa().status, 0);
  }
}
