// The settings file in whole runs: one that sets nothing changes no byte;
// a bad one ends the run before any output file exists; what it sets reaches
// the summary, the thrust-curve file and the rows.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "execucao.h"

namespace {

struct Corrida {
  Execucao r;
  std::vector<std::pair<std::string, std::string>> saidas;
};

Corrida corre(const CasoTeste& caso, const char* toml) {
  DiretorioTrabalho dir;
  prepara_caso(dir, caso);
  if (toml) dir.escreve("tavrum.toml", toml);
  Corrida c{dir.executa(), {}};
  c.saidas = arquivos(dir, "output");
  return c;
}

}  // namespace

// Defaults written out, or tables the run does not use, leave every output
// byte and the console as without the file.
TEST(AjustesCorrida, PadroesNaoMudamNenhumByte) {
  const CasoTeste caso;
  const Corrida sem = corre(caso, nullptr);
  ASSERT_EQ(sem.r.status, 0) << sem.r.erro;
  for (const char* toml : {"", "[modelo]\nescoamento = \"gas\"\neficiencia_bocal = 1\n"
                               "diametro_saida = 0.0\n",
                           "[dispersao]\namostras = 50\na = 0.05\n"
                           "[involucro]\npressao_maxima = 9e6\n"}) {
    SCOPED_TRACE(toml);
    const Corrida com = corre(caso, toml);
    EXPECT_EQ(com.r.status, 0) << com.r.erro;
    EXPECT_EQ(com.r.saida, sem.r.saida);
    EXPECT_EQ(com.r.avisos, sem.r.avisos);
    EXPECT_TRUE(com.saidas == sem.saidas);
  }
}

// A bad settings file ends the run with status 70, naming the file, the
// place and the key, before any output file is written.
TEST(AjustesCorrida, ArquivoRuimParaAntesDasSaidas) {
  const Corrida c = corre(CasoTeste{}, "[modelo]\nescoamento = \"bifásico\"\n");
  EXPECT_EQ(c.r.status, 70);
  EXPECT_NE(c.r.erro.find("erro fatal (70): erro no arquivo de ajustes"), std::string::npos)
      << c.r.erro;
  EXPECT_NE(c.r.erro.find("tavrum.toml"), std::string::npos);
  EXPECT_NE(c.r.erro.find("na linha 2, coluna 14 (chave modelo.escoamento)"), std::string::npos)
      << c.r.erro;
  EXPECT_TRUE(c.saidas.empty());
}

// The two-phase model, an efficiency and a propellant by its constants: the
// summary ends naming them, the thrust-curve file names the propellant, and
// the run delivers about twice the pressure of the case file's model.
TEST(AjustesCorrida, ModeloEPropelenteNasSaidas) {
  const CasoTeste caso;
  const Corrida gas = corre(caso, nullptr);
  const Corrida bi = corre(caso,
                           "[modelo]\nescoamento = \"bifasico\"\neficiencia_bocal = 0.9\n"
                           "[propelente]\nk = 1.04\nmassa_molar = 42\ntemperatura = 1600\n"
                           "fracao_condensada = 0.4\n");
  ASSERT_EQ(bi.r.status, 0) << bi.r.erro;
  std::string resumo, eng;
  for (const auto& [nome, bytes] : bi.saidas) {
    if (nome == "output/teste_resultados.txt") resumo = bytes;
    if (nome == "output/teste.eng") eng = bytes;
  }
  EXPECT_NE(resumo.find("  bifasico :: Escoamento"), std::string::npos);
  EXPECT_NE(resumo.find(" 9.000E-01 :: Efici\xEAncia do bocal"), std::string::npos);
  EXPECT_NE(resumo.find(" 4.200E+01 :: Massa molar dos produtos (kg/kmol)"), std::string::npos);
  EXPECT_NE(eng.find("; propelente: do usuario (k = 1.04, massa molar = 42 kg/kmol, temperatura "
                     "= 1600 K, fracao condensada = 0.4)\r\n"),
            std::string::npos)
      << eng;

  const auto pressao_maxima = [](const Corrida& c) {
    for (const auto& [nome, bytes] : c.saidas) {
      if (nome != "output/teste_resultados.txt") continue;
      const std::string rotulo = "Press\xE3o m\xE1xima (bar)          = ";
      return std::stod(bytes.substr(bytes.find(rotulo) + rotulo.size(), 15));
    }
    return 0.0;
  };
  const double razao = pressao_maxima(bi) / pressao_maxima(gas);
  EXPECT_GT(razao, 1.6);
  EXPECT_LT(razao, 2.6);
}

// In the case file's model the nozzle's efficiency scales every row's
// thrust and the summary keeps its records, with no closing lines; a
// propellant given by its constants leaves prop unused and unwarned.
TEST(AjustesCorrida, ModeloDoCasoComEficienciaEPropelente) {
  const auto resumo = [](const Corrida& c) {
    for (const auto& [nome, bytes] : c.saidas)
      if (nome == "output/teste_resultados.txt") return bytes;
    return std::string();
  };
  const auto empuxo_maximo = [&](const Corrida& c) {
    const std::string texto = resumo(c);
    const std::size_t onde = texto.find("Empuxo m\xE1ximo (N)");
    return onde == std::string::npos ? 0.0 : std::stod(texto.substr(texto.find('=', onde) + 1, 16));
  };
  const CasoTeste caso;
  const Corrida sem = corre(caso, nullptr);
  const Corrida com = corre(caso, "[modelo]\neficiencia_bocal = 0.9\n");
  ASSERT_EQ(com.r.status, 0) << com.r.erro;
  const std::string resumo_com = resumo(com), resumo_sem = resumo(sem);
  EXPECT_EQ(resumo_com.find("MODELO"), std::string::npos);
  EXPECT_EQ(std::count(resumo_com.begin(), resumo_com.end(), '\n'),
            std::count(resumo_sem.begin(), resumo_sem.end(), '\n'));
  EXPECT_NEAR(empuxo_maximo(com) / empuxo_maximo(sem), 0.9, 1e-3);

  CasoTeste sete;
  sete.prop = "7";
  const Corrida usuario = corre(sete, "[propelente]\nk = 1.04\nmassa_molar = 42\n"
                                      "temperatura = 1600\nfracao_condensada = 0.4\n");
  ASSERT_EQ(usuario.r.status, 0) << usuario.r.erro;
  EXPECT_EQ(usuario.r.avisos.find("prop ="), std::string::npos) << usuario.r.avisos;
  EXPECT_GT(empuxo_maximo(usuario), 0.0);
}

// The two-phase solver brackets its root and takes neither relax nor ho, and
// stops on a bracket a few ulps wide even with a tolerance of 0: a case whose
// relax, ho and tol would stop the case file's solver runs soundly and is not
// warned about them.
TEST(AjustesCorrida, BifasicoNaoUsaRelaxNemHo) {
  CasoTeste caso;
  caso.relax = "0";
  caso.ho = "0.1";
  caso.tol = "0";
  const Corrida gas = corre(caso, nullptr);
  EXPECT_NE(gas.r.avisos.find("relax = 0 nao e positivo"), std::string::npos) << gas.r.avisos;
  const Corrida bi = corre(caso, "[modelo]\nescoamento = \"bifasico\"\n");
  ASSERT_EQ(bi.r.status, 0) << bi.r.erro;
  EXPECT_EQ(bi.r.avisos.find("relax"), std::string::npos) << bi.r.avisos;
  EXPECT_EQ(bi.r.avisos.find("ho ="), std::string::npos) << bi.r.avisos;
  EXPECT_EQ(bi.r.avisos.find("tol ="), std::string::npos) << bi.r.avisos;
  EXPECT_EQ(bi.r.avisos.find("esgotou"), std::string::npos) << bi.r.avisos;
}
