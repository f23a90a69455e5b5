// Segments of any shape through the whole program: the settings reader's
// refusals and warnings, each shape alone and in mixed stacks in both flow
// models, the port's limits (the throat's widest, the mass flux per
// segment) and what the summary and the thrust-curve file say of them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/desfecho.h"
#include "engine/marcha.h"
#include "execucao.h"
#include "input/ajustes.h"
#include "io/erro.h"
#include "models/grao.h"
#include "simulacao_teste.h"

using namespace tavrum;
namespace fs = std::filesystem;

namespace {

constexpr const char* caminho = "/motor/tavrum.toml";

Caso pilha() {
  Caso c;
  c.grao = 9;
  c.De = 0.05;
  c.Di = 0.02;
  c.L = 0.1;
  return c;
}

// The second line of the reader's refusal of `texto`, or "" when it reads.
std::string recusa(const std::string& texto, std::vector<std::string>& avisos) {
  try {
    (void)ajustes_do_texto(texto, caminho, pilha(), avisos);
  } catch (const ErroFatal& e) {
    EXPECT_EQ(e.status, 70);
    return e.detalhe;
  }
  return "";
}

// A 50 mm segment of each shape, as [[grao.segmento]] holds it.
struct FormaTeste {
  const char* nome;
  std::string chaves;
};
const FormaTeste formas[] = {
    {"bates", "Di = 0.02\n"},
    {"lua", "forma = \"lua\"\nDi = 0.02\nexcentricidade = 0.005\n"},
    {"finocyl",
     "forma = \"finocyl\"\nDi = 0.016\naletas = 5\nlargura_aleta = 0.003\n"
     "comprimento_aleta = 0.008\n"},
    {"estrela",
     "forma = \"estrela\"\npontas = 5\nlargura_ponta = 0.008\ncomprimento_ponta = 0.015\n"},
    {"x", "forma = \"x\"\nlargura_fenda = 0.004\ncomprimento_fenda = 0.015\n"},
    {"fenda_c", "forma = \"fenda_c\"\nlargura_fenda = 0.006\nposicao_fenda = 0.005\n"},
    {"d", "forma = \"d\"\nposicao_fenda = 0.015\n"},
    {"haste_tubo", "forma = \"haste_tubo\"\nDi = 0.03\ndiametro_haste = 0.012\n"},
    {"macico", "forma = \"macico\"\nfaces_inibidas = 1\n"},
    {"contorno",
     "forma = \"contorno\"\ncontorno = [[-0.008, -0.008], [0.008, -0.008], [0.008, 0.008], "
     "[-0.008, 0.008]]\n"},
};

std::string segmento(const FormaTeste& f, const char* L = "0.08") {
  return "[[grao.segmento]]\nDe = 0.05\nL = " + std::string(L) + "\n" + f.chaves;
}

double figura(const std::string& resumo, const std::string& rotulo) {
  const std::size_t k = resumo.find(rotulo);
  if (k == std::string::npos) return -1.0;
  return std::stod(resumo.substr(k - 22, 22));
}

// A motor folder whose grain is the stack of `toml` (tavrum.toml), with the
// throat Dg and, when given, the time step dt.
void prepara_pilha(const DiretorioTrabalho& dir, const std::string& Dg, const std::string& toml,
                   const char* dt = nullptr) {
  CasoTeste caso;
  caso.grao = "9";
  caso.Dg = Dg;
  if (dt) caso.dt = dt;
  prepara_caso(dir, caso);
  dir.escreve("tavrum.toml", toml);
}

}  // namespace

// Every way a segment's shape can be wrong ends with kind 70 at the key.
TEST(FormasLeitor, RecusasNomeiamAChave) {
  const std::string macico = "[[grao.segmento]]\nforma = \"macico\"\nDe = 0.05\nL = 0.1\n";
  const std::string fino =
      "[[grao.segmento]]\nforma = \"finocyl\"\nDe = 0.05\nL = 0.1\nDi = 0.02\n";
  const struct {
    const char* nome;
    std::string texto;
    const char* detalhe;
  } casos[] = {
      {"Di for a solid segment", macico + "Di = 0.02\n",
       "  na linha 5, coluna 1 (chave grao.segmento.Di): a forma 'macico' nao le a chave Di (que e "
       "de bates, lua, finocyl e haste_tubo); as chaves de um segmento 'macico' sao forma, De, L e "
       "faces_inibidas"},
      {"Di for an outline",
       "[[grao.segmento]]\nforma = \"contorno\"\nDe = 0.05\nL = 0.1\nDi = 0.01\n"
       "contorno = [[0, 0], [0.01, 0], [0, 0.01]]\n",
       "  na linha 5, coluna 1 (chave grao.segmento.Di): a forma 'contorno' nao le a chave Di (que "
       "e de bates, lua, finocyl e haste_tubo); as chaves de um segmento 'contorno' sao forma, De, "
       "contorno, L e faces_inibidas"},
      {"a fin count on a BATES segment",
       "[[grao.segmento]]\nDe = 0.05\nDi = 0.02\nL = 0.1\naletas = 6\n",
       "  na linha 5, coluna 1 (chave grao.segmento.aletas): a forma 'bates' nao le a chave aletas "
       "(que e de finocyl); as chaves de um segmento 'bates' sao forma, De, Di, L e "
       "faces_inibidas"},
      {"an unknown shape", "[[grao.segmento]]\nforma = \"estrelinha\"\nDe = 0.05\nL = 0.1\n",
       "  na linha 2, coluna 9 (chave grao.segmento.forma): \"estrelinha\" nao e uma forma; as "
       "formas sao bates, lua, finocyl, estrela, x, fenda_c, d, haste_tubo, macico e contorno"},
      {"a shape's key misspelt",
       fino + "aleta = 6\nlargura_aleta = 0.003\ncomprimento_aleta = 0.008\n",
       "  na linha 6, coluna 1 (chave grao.segmento.aleta): chave desconhecida; as chaves de um "
       "segmento 'finocyl' sao forma, De, Di, aletas, largura_aleta, comprimento_aleta, L e "
       "faces_inibidas"},
      {"a key the shape needs", fino + "aletas = 6\ncomprimento_aleta = 0.008\n",
       "  na linha 1, coluna 1 (chave grao.segmento.largura_aleta): a forma 'finocyl' precisa da "
       "chave largura_aleta"},
      {"no fin", fino + "aletas = 0\nlargura_aleta = 0.003\ncomprimento_aleta = 0.008\n",
       "  na linha 6, coluna 10 (chave grao.segmento.aletas): o numero de aletas deve ser um "
       "inteiro de 1 a 100"},
      {"fins past the casing",
       fino + "aletas = 6\nlargura_aleta = 0.003\ncomprimento_aleta = 0.02\n",
       "  na linha 8, coluna 21 (chave grao.segmento.comprimento_aleta): as aletas passam do "
       "involucro: a ponta de cada aleta (Di/2 + comprimento_aleta, com metade da largura_aleta "
       "para cada lado) deve caber em De/2"},
      {"a length not above 0",
       "[[grao.segmento]]\nforma = \"x\"\nDe = 0.05\nL = 0.1\nlargura_fenda = 0\n"
       "comprimento_fenda = 0.01\n",
       "  na linha 5, coluna 17 (chave grao.segmento.largura_fenda): a largura da fenda deve ser "
       "maior que zero"},
      {"a rod as wide as its tube",
       "[[grao.segmento]]\nforma = \"haste_tubo\"\nDe = 0.05\nL = 0.1\nDi = 0.02\n"
       "diametro_haste = 0.02\n",
       "  na linha 6, coluna 18 (chave grao.segmento.diametro_haste): a haste deve caber dentro do "
       "tubo: diametro_haste menor que Di"},
      {"an outline that crosses itself",
       "[[grao.segmento]]\nforma = \"contorno\"\nDe = 0.05\nL = 0.1\n"
       "contorno = [[0, 0], [0.01, 0.01], [0.01, 0], [0, 0.01]]\n",
       "  na linha 5, coluna 12 (chave grao.segmento.contorno): o contorno 1 cruza ou toca a si "
       "mesmo, ou nao encerra area"},
      {"an outline of two points",
       "[[grao.segmento]]\nforma = \"contorno\"\nDe = 0.05\nL = 0.1\n"
       "contorno = [[[0, 0], [0.01, 0], [0, 0.01]], [[0, 0], [-0.01, 0]]]\n",
       "  na linha 5, coluna 12 (chave grao.segmento.contorno): o contorno 2 tem menos de 3 "
       "pontos"},
      {"an outline in millimetres",
       "[[grao.segmento]]\nforma = \"contorno\"\nDe = 0.05\nL = 0.1\n"
       "contorno = [[-8, -8], [8, -8], [0, 12]]\n",
       "  na linha 5, coluna 12 (chave grao.segmento.contorno): o contorno sai do involucro: cada "
       "ponto deve ficar a no maximo De/2 do eixo; os pontos parecem estar em milimetros, e o "
       "contorno e dado em metros (divida-os por 1000)"},
      {"an outline of more points than can be measured",
       "[[grao.segmento]]\nforma = \"contorno\"\nDe = 0.05\nL = 0.1\ncontorno = [" +
           [] {
             std::string pontos;
             for (int k = 0; k < 1001; ++k)
               pontos += std::string(k ? ", " : "") + "[" +
                         std::to_string(0.01 * std::cos(k * 1e-3)) + ", " +
                         std::to_string(0.01 * std::sin(k * 1e-3)) + "]";
             return pontos;
           }() +
           "]\n",
       "  na linha 5, coluna 12 (chave grao.segmento.contorno): os contornos tem 1001 pontos, mais "
       "que 1000: simplifique-os (o tempo de medir a secao cresce com o quadrado dos pontos)"},
      {"a point that is no pair",
       "[[grao.segmento]]\nforma = \"contorno\"\nDe = 0.05\nL = 0.1\n"
       "contorno = [[0, 0], [0.01], [0, 0.01]]\n",
       "  na linha 5, coluna 21 (chave grao.segmento.contorno): o ponto 2, uma lista, nao e um par "
       "[x, y] de numeros (em metros)"},
      {"a solid segment with both faces inhibited", macico + "faces_inibidas = 2\n",
       "  na linha 5, coluna 18 (chave grao.segmento.faces_inibidas): um segmento macico queima so "
       "pelas faces: ao menos uma deve ficar livre"},
      // [grao]'s copies read the shape's keys beside their count.
      {"copies: a key the shape does not read",
       "[grao]\nsegmentos = 2\nforma = \"estrela\"\npontas = 5\nlargura_ponta = 0.008\n"
       "comprimento_ponta = 0.015\nDi = 0.02\n",
       "  na linha 7, coluna 1 (chave grao.Di): a forma 'estrela' nao le a chave Di (que e de "
       "bates, lua, finocyl e haste_tubo); as chaves de um segmento 'estrela' sao forma, De, "
       "pontas, largura_ponta, comprimento_ponta, L e faces_inibidas"},
      {"copies: too few points",
       "[grao]\nsegmentos = 2\nforma = \"estrela\"\npontas = 2\nlargura_ponta = 0.008\n"
       "comprimento_ponta = 0.015\n",
       "  na linha 4, coluna 10 (chave grao.pontas): o numero de pontas deve ser um inteiro de 3 a "
       "100"},
      {"copies of bates, named: its keys as without forma",
       "[grao]\nsegmentos = 2\nforma = \"bates\"\nDi = 0.01\n",
       "  na linha 4, coluna 1 (chave grao.Di): chave desconhecida; as chaves de [grao] sao "
       "segmentos, faces_inibidas e [[grao.segmento]]"},
      {"a shape for the whole list",
       "[grao]\nforma = \"finocyl\"\n[[grao.segmento]]\nDe = 0.05\nDi = 0.02\nL = 0.1\n",
       "  na linha 2, coluna 9 (chave grao.forma): com [[grao.segmento]], forma vai em cada "
       "segmento"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    std::vector<std::string> avisos;
    EXPECT_EQ(recusa(c.texto, avisos), c.detalhe);
  }
}

// What the designer may mean is read and warned: a port touching the casing,
// a solid segment aft of others.
TEST(FormasLeitor, AvisosDaPortaEDoSegmentoMacico) {
  std::vector<std::string> avisos;
  EXPECT_EQ(recusa("[[grao.segmento]]\nforma = \"lua\"\nDe = 0.05\nL = 0.1\nDi = 0.02\n"
                   "excentricidade = 0.015\n",
                   avisos),
            "");
  EXPECT_EQ(avisos, std::vector<std::string>{
                        "grao.segmento na linha 1 de tavrum.toml: a porta do segmento 'lua' toca o "
                        "involucro no inicio da queima; a parte da porta junto ao involucro nao "
                        "queima, confira as medidas"});
  avisos.clear();
  EXPECT_EQ(recusa(segmento(formas[0]) + segmento(formas[8]), avisos), "");
  ASSERT_EQ(avisos.size(), 1u);
  EXPECT_EQ(avisos[0].rfind("o segmento 2 de [[grao.segmento]] em tavrum.toml e macico", 0), 0u)
      << avisos[0];
}

// [grao] with forma: N copies of the shape, De, L (and Di for a shape that
// has a core) the case's unless given.
TEST(FormasLeitor, CopiasDeUmaForma) {
  std::vector<std::string> avisos;
  const Ajustes a = ajustes_do_texto(
      "[grao]\nsegmentos = 3\nforma = \"finocyl\"\naletas = 6\nlargura_aleta = 0.003\n"
      "comprimento_aleta = 0.008\nL = 0.09\nfaces_inibidas = 1\n",
      caminho, pilha(), avisos);
  ASSERT_EQ(a.modelo.segmentos.size(), 3u);
  for (const DescricaoSegmento& s : a.modelo.segmentos) {
    EXPECT_EQ(s.forma, "finocyl");
    EXPECT_EQ(s.De, 0.05);
    EXPECT_EQ(s.Di, 0.02);
    EXPECT_EQ(s.L, 0.09);
    EXPECT_EQ(s.faces_inibidas, 1);
    EXPECT_EQ(s.valor("aletas"), 6.0);
    EXPECT_EQ(s.valor("comprimento_aleta"), 0.008);
  }
  EXPECT_TRUE(avisos.empty());
}

// Each shape alone, then all of them in one stack, through the program in
// both flow models: the burn ends at the grain's end test, the products
// ejected match the propellant loaded, and the summary and the .eng name
// the shapes.
TEST(FormasCorrida, CadaFormaSozinhaENaPilhaNosDoisModelos) {
  struct Corrida {
    std::string nome;
    std::string segmentos;
    const char* Dg;
    std::string eng;  // the .eng's grain comment after "tipo 9, "
  };
  std::vector<Corrida> corridas;
  for (const FormaTeste& f : formas) {
    const std::string nome = f.nome;
    corridas.push_back(
        {nome, segmento(f), nome == "macico" ? "0.004" : "0.008",
         nome == "bates" ? "pilha de segmentos BATES" : "pilha de segmentos: " + nome});
  }
  // A solid segment leads the stack; the rest follow it.
  std::string todas = segmento(formas[8], "0.05");
  for (const FormaTeste& f : formas)
    if (std::string(f.nome) != "macico") todas += segmento(f, "0.05");
  corridas.push_back({"todas", todas, "0.011",
                      "pilha de segmentos: macico, bates, lua, finocyl, estrela, x, fenda_c, d, "
                      "haste_tubo, contorno"});
  for (const char* modelo : {"gas", "bifasico"}) {
    for (const Corrida& c : corridas) {
      SCOPED_TRACE(c.nome + std::string(" no modelo ") + modelo);
      DiretorioTrabalho dir;
      prepara_pilha(dir, c.Dg,
                    "[modelo]\nescoamento = \"" + std::string(modelo) + "\"\n" +
                        "[involucro]\nmassa_vazia = 0.3\n" + c.segmentos,
                    "1.0e-3");
      const Execucao r = dir.executa();
      ASSERT_EQ(r.status, 0) << r.erro;
      EXPECT_EQ(r.avisos.find("limite de passos"), std::string::npos) << r.avisos;
      const std::string resumo = dir.le("output/teste_resultados.txt");
      const double m_gas = figura(resumo, " = Massa de g\xE1s ejetada");
      const double m_prop = figura(resumo, " = Massa total embarcada");
      ASSERT_GT(m_prop, 0.0) << resumo;
      if (std::string(modelo) == "bifasico") {
        EXPECT_NEAR(m_gas / m_prop, 1.0, 0.02);
      } else {
        EXPECT_GT(m_gas / m_prop, 0.3);
        EXPECT_LT(m_gas / m_prop, 1.0);
      }
      const bool bates = c.nome == "bates";
      EXPECT_EQ(resumo.find("Kn no inicio da queima") != std::string::npos, !bates) << resumo;
      EXPECT_NE(dir.le("output/teste.eng").find("; grao: tipo 9, " + c.eng + "\r\n"),
                std::string::npos)
          << dir.le("output/teste.eng");
    }
  }
}

// The summary's listing of a stack with shapes: each segment's shape, web
// and values, and the motor's Kn.
TEST(FormasCorrida, ResumoListaCadaSegmento) {
  DiretorioTrabalho dir;
  prepara_pilha(dir, "0.008", segmento(formas[2]) + segmento(formas[0]));
  ASSERT_EQ(dir.executa().status, 0);
  const std::string resumo = dir.le("output/teste_resultados.txt");
  const std::string tabela =
      "  segmento forma       espessura (m)  valores (comprimentos em m)\r\n"
      "         1 finocyl         1.385E-02  De = 0.05 Di = 0.016 aletas = 5 largura_aleta = "
      "0.003 comprimento_aleta = 0.008 L = 0.08 faces_inibidas = 0\r\n"
      "         2 bates           1.500E-02  De = 0.05 Di = 0.02 L = 0.08 faces_inibidas = 0\r\n";
  EXPECT_NE(resumo.find(tabela), std::string::npos) << resumo;
  const double Kn0 = figura(resumo, " = Kn no inicio da queima");
  const double Kn_max = figura(resumo, " = Kn maximo");
  EXPECT_GT(Kn0, 100.0);
  EXPECT_GE(Kn_max, Kn0 * 0.99);
}

// The port limits: the widest throat is the narrowest port's equivalent
// diameter, a solid segment limiting nothing; the mass flux is taken at each
// segment's aft end over its own port, so N equal segments with N times
// the throat's area have N times one segment's flux.
TEST(FormasCorrida, PortaDeCadaSegmento) {
  auto descricao = [](std::vector<std::string> textos) {
    std::string t;
    for (const std::string& s : textos) t += s;
    std::vector<std::string> avisos;
    return ajustes_do_texto(t, caminho, pilha(), avisos).modelo.segmentos;
  };
  DescricaoGrao d{.codigo = 9, .De = 0.05, .Di = 0.02, .L = 0.1, .segmentos = {}};
  // A finocyl whose port is wider than a 20 mm core's, then that core.
  d.segmentos = descricao({segmento(formas[2]), segmento(formas[0])});
  const double fino =
      garganta_maxima(monta_grao({.codigo = 9, .segmentos = {d.segmentos[0]}}, 1e-3).g);
  EXPECT_GT(fino, 0.02);
  EXPECT_EQ(garganta_maxima(d), 0.02);
  d.segmentos = descricao({segmento(formas[8]), segmento(formas[2])});
  EXPECT_EQ(garganta_maxima(d), fino);
  d.segmentos = descricao({segmento(formas[8])});
  EXPECT_EQ(garganta_maxima(d), 0.05);

  auto fluxo = [&](int n, double Dg) {
    Caso caso = tubo_referencia();
    caso.grao = 9;
    caso.Dg = Dg;
    caso.modelo.segmentos = descricao({segmento(formas[2])});
    caso.modelo.segmentos.resize(static_cast<std::size_t>(n), caso.modelo.segmentos.front());
    const Simulacao s = sim(caso);
    Marcha m = inicia_marcha(s, grao_de(caso));
    while (avanca(m).tipo != Avanco::Tipo::fim) {
    }
    return desfecho(m).totais;
  };
  const TotaisCorrida um = fluxo(1, 0.008), tres = fluxo(3, 0.008 * std::sqrt(3.0));
  EXPECT_NEAR(tres.fluxo_max / um.fluxo_max, 3.0, 3e-3);
  EXPECT_NEAR(tres.Kn_max, um.Kn_max, 1e-6 * um.Kn_max);
}

// --alvo on a stack of shapes reaches its target below the narrowest port.
TEST(FormasCorrida, AlvoComForma) {
  DiretorioTrabalho dir;
  prepara_pilha(dir, "0.008", segmento(formas[2]) + segmento(formas[3]));
  const Execucao r = dir.executa_com({"--alvo", "pressao-maxima=3e6"});
  ASSERT_EQ(r.status, 0) << r.erro;
  EXPECT_NE(r.saida.find(" Dg para o alvo = "), std::string::npos) << r.saida;
}

// The bundled finocyl motor runs as it stands.
TEST(FormasCorrida, ExemploFinocylRoda) {
  DiretorioTrabalho dir;
  const fs::path exemplo = dados_testes() / ".." / "examples" / "finocyl";
  for (const auto& e : fs::directory_iterator(exemplo))
    if (e.is_regular_file()) fs::copy(e.path(), dir.caminho() / e.path().filename());
  const Execucao r = dir.executa();
  ASSERT_EQ(r.status, 0) << r.erro;
  EXPECT_NE(dir.le("output/finocyl_resultados.txt").find(" finocyl "), std::string::npos);
  EXPECT_NE(dir.le("output/finocyl.eng").find("pilha de segmentos: finocyl x 2"),
            std::string::npos);
}

// A mixed stack burns each segment out at its own web: the chamber gains
// every segment's burnt propellant (the stack's chamber volume), the area of a segment
// that is done is 0, and the burn ends only when all are.
TEST(FormasCorrida, PilhaMistaQueimaCadaSegmentoAteOFim) {
  std::vector<std::string> avisos;
  std::string texto;
  for (const FormaTeste& f : formas) texto += segmento(f);
  DescricaoGrao d{.codigo = 9, .De = 0.05, .Di = 0.02, .L = 0.1, .segmentos = {}};
  d.segmentos = ajustes_do_texto(texto, caminho, pilha(), avisos).modelo.segmentos;
  GeometriaGrao g = monta_grao(d, 1e-3).g;
  ASSERT_EQ(g.segmentos.size(), std::size(formas));
  const double V0 = g.V0, carga = *volume_propelente(g);
  double menor = espessura_queima(g);
  for (const Segmento& s : g.segmentos) menor = std::min(menor, s.forma->espessura());
  ASSERT_LT(menor, espessura_queima(g));
  // Between the first segment's end and the last's.
  grao_em(g, 0.5 * (menor + espessura_queima(g)));
  EXPECT_EQ(fim_de_queima(g, 1.0), FimQueima::continua);
  double area = 0.0, queimado = 0.0;
  for (const Segmento& s : g.segmentos) {
    if (s.forma->acabou(s.x)) {
      EXPECT_EQ(s.forma->area(s.x), 0.0) << s.forma->nome();
      EXPECT_EQ(s.forma->propelente(s.x), 0.0) << s.forma->nome();
    }
    area += s.forma->area(s.x);
    queimado += s.forma->queimado(s.x);
  }
  EXPECT_EQ(g.Ab, area);
  EXPECT_EQ(g.Vc, V0 + queimado);
  grao_em(g, espessura_queima(g));
  EXPECT_EQ(fim_de_queima(g, 1.0), FimQueima::acabou);
  EXPECT_EQ(g.Ab, 0.0);
  EXPECT_NEAR(g.Vc, V0 + carga, 1e-12 * carga);
}

// A throat as wide as the aft segment's port is warned with the port's
// equivalent diameter, as a throat as wide as a round core is.
TEST(FormasCorrida, GargantaDaLarguraDaPorta) {
  DiretorioTrabalho dir;
  prepara_pilha(dir, "0.03", segmento(formas[2]));
  const Execucao r = dir.executa();
  EXPECT_EQ(r.status, 0) << r.erro;
  EXPECT_NE(r.avisos.find("aviso: Dg = 0.03 m nao e menor que o diametro equivalente da porta do "
                          "segmento (finocyl, "),
            std::string::npos)
      << r.avisos;
}
