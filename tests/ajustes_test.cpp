// The settings file tavrum.toml: every way a file can be wrong ends with kind
// 70 and a second line that points at the fault; good files fill the
// settings, and a BATES grain always gets its segments.

#include "input/ajustes.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/involucro.h"
#include "execucao.h"
#include "io/erro.h"
#include "models/lei_queima.h"

using namespace tavrum;

namespace fs = std::filesystem;

namespace {

// The path the in-memory texts are reported under: ajustes_do_texto receives each text directly,
// and the fatal error's first line repeats this path as given, while le_ajustes reports the
// absolute path of the working directory's file.
constexpr const char* caminho = "/motor/tavrum.toml";

// A case whose only settings are the grain type and one geometry (De 0.05, Di 0.02, L 0.1), the
// same numbers do_caso spells out, so copied segments and the warning's text can be checked
// against them. Type 9 is the BATES stack that [grao] applies to; the other tests pass 6, a grain
// on which [grao] is refused.
Caso caso_de_grao(int32_t grao) {
  Caso c;
  c.grao = grao;
  c.De = 0.05;
  c.Di = 0.02;
  c.L = 0.1;
  return c;
}

// One text that must be refused; texto is a std::string so a case can be built at run time (the
// 65-character maker) and hold any byte, and grao decides whether [grao] is allowed for the case.
struct ArquivoErrado {
  const char* nome;
  std::string texto;
  int32_t grao;         // the case's grain type
  const char* detalhe;  // the expected second line
};

// Every text must throw ErroFatal with status 70, the same first line naming only the file, and a
// second line with the exact place and reason. Columns count characters, not bytes: in the
// surrogate case '# á ' takes columns 1 to 4 though á is two bytes, so the bad byte \xED is column
// 5.
TEST(Ajustes, BadFilesEndWithKind70AndSayWhere) {
  const ArquivoErrado casos[] = {
      // What toml++ itself refuses: its position, no key; the faults users
      // make most in the program's own words, at the byte or name at fault.
      {"syntax error", "[modelo]\nescoamento =\n", 6,
       "  na linha 2, coluna 13: Error while parsing key-value pair: expected value, saw '\\n'"},
      {"invalid UTF-8", "[involucro]\nfabricante = \"a\xFF\"\n", 6,
       "  na linha 2, coluna 16: o byte \\xFF nao e UTF-8: salve tavrum.toml em UTF-8 (um editor "
       "que grava em Windows-1252 ou Latin-1 escreve assim as letras acentuadas)"},
      {"Windows-1252 letter opening a line", "[involucro]\n\xE1rea = 1\n", 6,
       "  na linha 2, coluna 1: o byte \\xE1 nao e UTF-8: salve tavrum.toml em UTF-8 (um editor "
       "que grava em Windows-1252 ou Latin-1 escreve assim as letras acentuadas)"},
      {"UTF-8 surrogate", "# \xC3\xA1 \xED\xA0\x80\n", 6,
       "  na linha 1, coluna 5: o byte \\xED nao e UTF-8: salve tavrum.toml em UTF-8 (um editor "
       "que grava em Windows-1252 ou Latin-1 escreve assim as letras acentuadas)"},
      // A letter where TOML allows only ASCII: the reader's test for blanks
      // met U+03A6 in code it takes as unreachable (found by fuzzing).
      {"a letter between values", "[modelo]\nx = [1, [2, \xCE\xA6 ]]\n", 6,
       "  na linha 2, coluna 13: o caractere \\xCE\\xA6 (U+03A6) so pode estar entre aspas ou "
       "num comentario: nomes e numeros do TOML sao ASCII"},
      {"a letter after a line-ending backslash",
       "[involucro]\nfabricante = \"\"\"a\\\n  \xCC\xAA\"\"\"\n", 6,
       "  na linha 3, coluna 3: o caractere \\xCC\\xAA (U+032A) logo apos uma barra invertida "
       "num texto de varias linhas: escreva-o apos um caractere ASCII, ou use \\u"},
      {"a letter past a bare value's quote", "[modelo]\nx = -\"=\xEF\xB3\xBF\"\n", 6,
       "  na linha 2, coluna 8: o caractere \\xEF\\xB3\\xBF (U+FCFF) so pode estar entre aspas "
       "ou num comentario: nomes e numeros do TOML sao ASCII"},
      {"a letter in a name", "[modelo]\nefici\xC3\xAAncia = 1\n", 6,
       "  na linha 2, coluna 6: o caractere \\xC3\\xAA (U+00EA) so pode estar entre aspas ou "
       "num comentario: nomes e numeros do TOML sao ASCII"},
      {"decimal comma", "[modelo]\ndiametro_saida = 1,5e-2\n", 6,
       "  na linha 2, coluna 19: virgula decimal: no TOML os numeros levam ponto; escreva 1.5e-2, "
       "nao 1,5e-2"},
      {"duplicate key", "[modelo]\neficiencia_bocal = 0.9\n  eficiencia_bocal = 0.8\n", 6,
       "  na linha 3, coluna 3: a chave eficiencia_bocal aparece mais de uma vez na mesma tabela; "
       "deixe so uma"},
      {"duplicate table", "[modelo]\n[involucro]\n[modelo]\n", 6,
       "  na linha 3, coluna 1: a tabela [modelo] aparece mais de uma vez; junte as suas chaves "
       "sob um so [modelo]"},
      // Names the program does not know: at the name.
      {"unknown table", "[modelo]\nescoamento = \"gas\"\n[bocal]\nx = 1\n", 6,
       "  na linha 3, coluna 2 (chave bocal): tabela desconhecida; as tabelas sao [modelo], "
       "[propelente], [grao], [erosao], [involucro], [dispersao] e [saida]"},
      {"key outside every table", "escoamento = \"bifasico\"\n", 6,
       "  na linha 1, coluna 1 (chave escoamento): chave fora das tabelas; as tabelas sao "
       "[modelo], [propelente], [grao], [erosao], [involucro], [dispersao] e [saida]"},
      {"unknown key of [saida]", "[saida]\njson = true\ntxt = true\n", 6,
       "  na linha 3, coluna 1 (chave saida.txt): chave desconhecida; as chaves de [saida] sao "
       "json e csv"},
      {"a string for a boolean", "[saida]\ncsv = \"sim\"\n", 6,
       "  na linha 2, coluna 7 (chave saida.csv): \"sim\" nao e true nem false"},
      {"a number for a boolean", "[saida]\njson = 1\n", 6,
       "  na linha 2, coluna 8 (chave saida.json): 1 nao e true nem false"},
      {"unknown key", "[modelo]\neficiencia = 0.9\n", 6,
       "  na linha 2, coluna 1 (chave modelo.eficiencia): chave desconhecida; as chaves de "
       "[modelo] sao escoamento, eficiencia_bocal, diametro_saida, meio_angulo e erosao_garganta"},
      // Wrong types and values out of range: at the value.
      {"a string for a real", "[modelo]\neficiencia_bocal = \"0.9\"\n", 6,
       "  na linha 2, coluna 20 (chave modelo.eficiencia_bocal): \"0.9\" nao e um numero"},
      {"a real for an integer", "[dispersao]\namostras = 1000.0\n", 6,
       "  na linha 2, coluna 12 (chave dispersao.amostras): 1000.0 nao e um inteiro"},
      {"a value for a table", "modelo = 1\n", 6,
       "  na linha 1, coluna 10 (chave modelo): 1 nao e uma tabela"},
      {"a flow model not known, its bytes shown",
       "# a motor\n\n[modelo]\nescoamento = \"g\xC3\xA1s\"\n", 6,
       "  na linha 4, coluna 14 (chave modelo.escoamento): \"g\\xC3\\xA1s\" nao e \"gas\" nem "
       "\"bifasico\""},
      {"efficiency above 1", "[modelo]\neficiencia_bocal = 1.5\n", 6,
       "  na linha 2, coluna 20 (chave modelo.eficiencia_bocal): 1.5 nao esta em (0, 1]"},
      {"efficiency not finite", "[modelo]\neficiencia_bocal = nan\n", 6,
       "  na linha 2, coluna 20 (chave modelo.eficiencia_bocal): nan nao e um numero finito"},
      {"negative exit diameter", "[modelo]\ndiametro_saida = -0.01\n", 6,
       "  na linha 2, coluna 18 (chave modelo.diametro_saida): -0.01 nao e maior ou igual a 0"},
      {"k of 1", "[propelente]\nk = 1\nmassa_molar = 42\ntemperatura = 1600\n"
                 "fracao_condensada = 0.4\n", 6,
       "  na linha 2, coluna 5 (chave propelente.k): 1 nao e maior que 1"},
      {"condensed fraction of 1", "[propelente]\nk = 1.04\nmassa_molar = 42\ntemperatura = "
                                  "1600\nfracao_condensada = 1\n", 6,
       "  na linha 5, coluna 21 (chave propelente.fracao_condensada): 1 nao esta em [0, 1)"},
      // Constants no propellant has, and texts no header field needs.
      {"molar mass in kg/mol", "[propelente]\nk = 1.04\nmassa_molar = 0.042\ntemperatura = "
                               "1600\nfracao_condensada = 0.4\n", 6,
       "  na linha 3, coluna 15 (chave propelente.massa_molar): 0.042 nao e maior ou igual a 1 "
       "(kg/kmol)"},
      {"flame past 10,000 K", "[propelente]\nk = 1.04\nmassa_molar = 42\ntemperatura = "
                              "1e6\nfracao_condensada = 0.4\n", 6,
       "  na linha 4, coluna 15 (chave propelente.temperatura): 1e+06 nao esta em (0, 10000] "
       "(K)"},
      {"maker of 65 characters",
       std::string("[involucro]\nfabricante = \"\xC3\xA1") + std::string(64, 'a') + "\"\n", 6,
       "  na linha 2, coluna 14 (chave involucro.fabricante): texto de 65 caracteres; o maximo e "
       "64"},
      {"empty mass infinite", "[involucro]\nmassa_vazia = inf\n", 6,
       "  na linha 2, coluna 15 (chave involucro.massa_vazia): inf nao e um numero finito"},
      {"empty maker", "[involucro]\nfabricante = \"\"\n", 6,
       "  na linha 2, coluna 14 (chave involucro.fabricante): texto vazio"},
      {"seed beyond 32 bits", "[dispersao]\nsemente = 4294967296\n", 6,
       "  na linha 2, coluna 11 (chave dispersao.semente): 4294967296 nao esta entre 0 e "
       "4294967295"},
      {"deviation of a third", "[dispersao]\nDg = 0.3333333333333333\n", 6,
       "  na linha 2, coluna 6 (chave dispersao.Dg): 0.3333333333333333 nao esta em [0, 1/3)"},
      {"no segment", "[grao]\nsegmentos = 0\n", 9,
       "  na linha 2, coluna 13 (chave grao.segmentos): 0 nao esta entre 1 e 10000"},
      // A count no memory can hold ends here, not in the allocation.
      {"a count beyond any motor", "[grao]\nsegmentos = 9223372036854775807\n", 9,
       "  na linha 2, coluna 13 (chave grao.segmentos): 9223372036854775807 nao esta entre 1 e "
       "10000"},
      {"three inhibited faces", "[grao]\nsegmentos = 2\nfaces_inibidas = 3\n", 9,
       "  na linha 3, coluna 18 (chave grao.faces_inibidas): 3 nao e 0, 1 nem 2"},
      // Combinations.
      {"three of the four constants",
       "[propelente]\nk = 1.04\nmassa_molar = 42\ntemperatura = 1600\n", 6,
       "  na linha 1, coluna 2 (chave propelente): falta fracao_condensada; o propelente do "
       "usuario precisa de k, massa_molar, temperatura e fracao_condensada, todas ou nenhuma"},
      {"both forms of the stack",
       "[grao]\nsegmentos = 2\n[[grao.segmento]]\nDe = 0.05\nDi = 0.02\nL = 0.1\n", 9,
       "  na linha 2, coluna 1 (chave grao.segmentos): segmentos e [[grao.segmento]] juntos; use "
       "so uma das formas"},
      {"[grao] on a grain that is no stack", "[grao]\nsegmentos = 2\n", 6,
       "  na linha 1, coluna 2 (chave grao): a tabela [grao] so vale para o grao tipo 9 "
       "(segmentos BATES), e o caso tem grao = 6"},
      {"[grao] that gives no segment", "[grao]\n", 9,
       "  na linha 1, coluna 2 (chave grao): [grao] sem segmentos nem [[grao.segmento]]; de "
       "segmentos = N (N copias do grao do caso) ou uma lista [[grao.segmento]]"},
      // Single brackets make one table, not a list of segments.
      {"one segment in single brackets", "[grao.segmento]\nDe = 0.05\nDi = 0.02\nL = 0.1\n", 9,
       "  na linha 1, coluna 1 (chave grao.segmento): uma tabela nao e uma lista de segmentos "
       "([[grao.segmento]])"},
      {"faces of the whole list", "[grao]\nfaces_inibidas = 1\n[[grao.segmento]]\nDe = 0.05\n"
                                  "Di = 0.02\nL = 0.1\n", 9,
       "  na linha 2, coluna 1 (chave grao.faces_inibidas): com [[grao.segmento]], faces_inibidas "
       "vai em cada segmento"},
      {"a segment without its length", "[[grao.segmento]]\nDe = 0.05\nDi = 0.02\n", 9,
       "  na linha 1, coluna 1 (chave grao.segmento.L): falta L neste segmento"},
      {"a key misspelt, not missing", "[[grao.segmento]]\nde = 0.05\nDi = 0.02\nL = 0.1\n", 9,
       "  na linha 2, coluna 1 (chave grao.segmento.de): chave desconhecida; as chaves de "
       "[grao.segmento] sao De, Di, L e faces_inibidas"},
      {"a count where the list goes", "[grao]\nsegmento = 3\n", 9,
       "  na linha 2, coluna 12 (chave grao.segmento): 3 nao e uma lista de segmentos "
       "([[grao.segmento]]); para N copias do grao do caso, segmentos = N"},
      {"a core as wide as the segment",
       "[[grao.segmento]]\nDe = 0.05\nDi = 0.02\nL = 0.1\n[[grao.segmento]]\nDe = 0.05\n"
       "Di = 0.05\nL = 0.1\n",
       9,
       "  na linha 7, coluna 6 (chave grao.segmento.Di): Di = 0.05 nao e menor que De = 0.05: a "
       "alma deve ser mais estreita que o segmento"},
      // Burn laws, presets and the nozzle's losses.
      {"a half-angle of 45 degrees", "[modelo]\nmeio_angulo = 45\n", 6,
       "  na linha 2, coluna 15 (chave modelo.meio_angulo): 45 nao esta em (0, 45) graus"},
      {"a negative erosion", "[modelo]\nerosao_garganta = -1e-12\n", 6,
       "  na linha 2, coluna 19 (chave modelo.erosao_garganta): -1e-12 nao e maior ou igual a 0"},
      {"a preset not known", "[modelo]\nescoamento = \"bifasico\"\n[propelente]\nnome = \"KNXY\"\n",
       6,
       "  na linha 4, coluna 8 (chave propelente.nome): \"KNXY\" nao e um propelente "
       "predefinido; os predefinidos sao KNSB, KNDX, KNSU e KNER (maiusculas ou minusculas)"},
      {"a preset in the case file's model", "[propelente]\nnome = \"KNSB\"\n", 6,
       "  na linha 2, coluna 1 (chave propelente.nome): um propelente predefinido so vale no "
       "modelo bifasico: ponha escoamento = \"bifasico\" em [modelo] (o modelo do caso usa prop, "
       "a, n e tab_pq)"},
      {"measured rates in the case file's model",
       "[modelo]\nescoamento = \"gas\"\n[propelente]\ntaxa_queima = [[1e6, 5e-3], [2e6, 6e-3]]\n", 6,
       "  na linha 4, coluna 1 (chave propelente.taxa_queima): taxa_queima so vale no modelo "
       "bifasico: ponha escoamento = \"bifasico\" em [modelo] (o modelo do caso usa prop, a, n e "
       "tab_pq)"},
      {"one measured rate", "[modelo]\nescoamento = \"bifasico\"\n[propelente]\ntaxa_queima = "
                            "[[1e6, 5e-3]]\n", 6,
       "  na linha 4, coluna 15 (chave propelente.taxa_queima): a tabela tem 1 linha; sao "
       "precisas ao menos 2 linhas [p, r] para interpolar"},
      {"pressures that do not rise", "[modelo]\nescoamento = \"bifasico\"\n[propelente]\n"
                                     "taxa_queima = [[1e6, 5e-3], [1e6, 6e-3]]\n", 6,
       "  na linha 4, coluna 30 (chave propelente.taxa_queima[2]): p = 1e+06 Pa nao passa do "
       "da linha anterior, 1e+06 Pa: as pressoes devem crescer linha a linha"},
      {"a rate of 0", "[modelo]\nescoamento = \"bifasico\"\n[propelente]\n"
                      "taxa_queima = [[1e6, 5e-3], [2e6, 0]]\n", 6,
       "  na linha 4, coluna 35 (chave propelente.taxa_queima[2]): 0 nao e maior que 0"},
      {"a row of three", "[modelo]\nescoamento = \"bifasico\"\n[propelente]\n"
                         "taxa_queima = [[1e6, 5e-3, 1], [2e6, 6e-3]]\n", 6,
       "  na linha 4, coluna 16 (chave propelente.taxa_queima[1]): uma lista nao e uma linha "
       "[p, r] de dois numeros (Pa, m/s)"},
      {"the nozzle's k without a propellant",
       "[modelo]\nescoamento = \"bifasico\"\n[propelente]\nk_bocal = 1.04\n", 6,
       "  na linha 4, coluna 11 (chave propelente.k_bocal): k_bocal sem o propelente: de nome = "
       "\"KNSB\" (ou outro predefinido) ou k, massa_molar, temperatura e fracao_condensada; os "
       "ajustes de prop tem um so k"},
      // Erosive burning.
      {"erosive burning in the case file's model", "[erosao]\nalfa = 1e-5\n", 6,
       "  na linha 1, coluna 2 (chave erosao): [erosao] so vale no modelo bifasico: ponha "
       "escoamento = \"bifasico\" em [modelo] (o modelo do caso usa prop, a, n e tab_pq)"},
      {"a negative alfa", "[modelo]\nescoamento = \"bifasico\"\n[erosao]\nalfa = -1e-5\n", 6,
       "  na linha 4, coluna 8 (chave erosao.alfa): -1e-05 nao e maior ou igual a 0"},
      {"a key of [erosao] misspelt", "[modelo]\nescoamento = \"bifasico\"\n[erosao]\nalpha = 1e-5\n",
       6,
       "  na linha 4, coluna 1 (chave erosao.alpha): chave desconhecida; as chaves de [erosao] "
       "sao alfa e beta"},
      // Two faults: the one first in the file is named, though toml++ hands
      // [dispersao] over before [modelo].
      {"the first of two faults", "[modelo]\neficiencia_bocal = 0\n[dispersao]\namostras = 1\n", 6,
       "  na linha 2, coluna 20 (chave modelo.eficiencia_bocal): 0 nao esta em (0, 1]"},
  };
  for (const ArquivoErrado& c : casos) {
    SCOPED_TRACE(c.nome);
    std::vector<std::string> avisos;
    // ADD_FAILURE rather than FAIL, so a text that is accepted is recorded and the loop still
    // checks the remaining cases.
    try {
      (void)ajustes_do_texto(c.texto, caminho, caso_de_grao(c.grao), avisos);
      ADD_FAILURE() << "no error";
    } catch (const ErroFatal& e) {
      EXPECT_EQ(e.status, 70);
      // The first line is the same for every fault and names only the file; the position, key and
      // reason are all in detalhe.
      EXPECT_STREQ(e.what(), "erro fatal (70): erro no arquivo de ajustes, arquivo /motor/tavrum.toml");
      EXPECT_EQ(e.detalhe, c.detalhe);
    }
    // A refused file adds nothing to the warning list before the error is thrown.
    EXPECT_TRUE(avisos.empty());
  }
}

// The reader descends once per part of a dotted name and per nested list:
// a header of 250,000 parts overflowed the stack. Those past the bounds end
// with 70 before it runs, wherever they are; the same characters inside
// strings and comments do not count.
TEST(Ajustes, DeepOrHugeFilesEndWith70BeforeTheyAreParsed) {
  // Builds n copies of s; the reserve keeps the 250,000-part texts from being regrown piece by
  // piece.
  const auto repete = [](const std::string& s, std::size_t n) {
    std::string r;
    r.reserve(s.size() * n);
    for (std::size_t k = 0; k < n; ++k) r += s;
    return r;
  };
  // The second-line reasons for texts past the reader's bounds: more than 32 dotted parts in a
  // header, more than 32 in a key, more than 64 levels of nested lists and inline tables.
  const std::string partes = "cabecalho de tabela com mais de 32 partes separadas por ponto; as "
                             "tabelas e chaves de tavrum.toml tem no maximo duas";
  const std::string chave = "chave com mais de 32 partes separadas por ponto; as tabelas e "
                            "chaves de tavrum.toml tem no maximo duas";
  const std::string fundo = "listas e tabelas em linha umas dentro das outras em mais de 64 niveis";
  // Each text crosses one bound by one step or by a huge margin. '[[a' plus 32 '.a' is 33 parts,
  // one past 32. After 'x = ' the first '[' is column 5, so the 65th, the first past 64 levels, is
  // column 69. Each '[{a = ' is six characters and opens two levels, so level 65 is the '[' of the
  // 33rd copy, at 5 + 32 × 6 = 197. Quoted parts count like bare ones: "a" plus 40 'b' is 41
  // parts.
  const struct {
    const char* nome;
    std::string texto;
    std::string detalhe;  // empty: any
  } casos[] = {
      {"header of 250,000 parts", "# x\n[a" + repete(".a", 249999) + "]\n",
       "  na linha 2, coluna 1: " + partes},
      {"list of tables' header of 33 parts", "\n [[a" + repete(".a", 32) + "]]\n",
       "  na linha 2, coluna 2: " + partes},
      {"dotted key of 250,000 parts", "[modelo]\n  a" + repete(".a", 249999) + " = 1\n",
       "  na linha 2, coluna 3: " + chave},
      {"quoted parts count too", "[modelo]\n\"a\"" + repete(".'b'", 40) + " = 1\n",
       "  na linha 2, coluna 1: " + chave},
      {"lists 100,000 deep", "[modelo]\nx = " + repete("[", 100000) + "\n",
       "  na linha 2, coluna 69: " + fundo},
      {"inline tables in lists", "[modelo]\nx = " + repete("[{a = ", 40) + "\n",
       "  na linha 2, coluna 197: " + fundo},
      {"a key inside an inline table", "[modelo]\nx = {y" + repete(".y", 40) + " = 1}\n",
       "  na linha 2, coluna 6: " + chave},
      {"more than 1 MiB", "# " + std::string(1 << 20, 'x') + "\n", ""},
  };
  // Grain 6 throughout, since only the bounds are under test here.
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    std::vector<std::string> avisos;
    try {
      (void)ajustes_do_texto(c.texto, caminho, caso_de_grao(6), avisos);
      ADD_FAILURE() << "no error";
    } catch (const ErroFatal& e) {
      EXPECT_EQ(e.status, 70);
      // An empty detalhe accepts any second line; only the file of more than 1 MiB (a comment of 1
      // << 20 characters plus '# ' and the newline) uses it, so only its status is checked.
      if (!c.detalhe.empty()) {
        EXPECT_EQ(e.detalhe, c.detalhe);
      }
    }
  }
  // Dots and brackets in strings and comments, and nesting within the
  // bounds, are the reader's: it takes them, or refuses them for what they
  // are.
  const std::string dentro[] = {
      "[modelo] # [a" + repete(".a", 100) + "]\nescoamento = \"" + repete("[.", 100) + "\"\n",
      "[involucro]\nfabricante = '''\n" + repete("[a.b", 100) + "'''\natrasos = \"\\\"" +
          repete("{", 100) + "\"\n",
      "[modelo]\nx = " + repete("[", 64) + repete("]", 64) + "\n",
      "[modelo]\n" + repete("a.", 31) + "a = 1\n",
  };
  // These texts sit at or inside the bounds: 31 'a.' then 'a' is a key of exactly 32 parts, and 64
  // '[' then 64 ']' is exactly 64 levels, so both limits are inclusive; dots and brackets inside
  // strings and comments count for nothing.
  for (const std::string& texto : dentro) {
    SCOPED_TRACE(texto.substr(0, 40));
    std::vector<std::string> avisos;
    try {
      (void)ajustes_do_texto(texto, caminho, caso_de_grao(6), avisos);
    } catch (const ErroFatal& e) {
      // The text may still be refused for another reason, such as an unknown key; only a refusal
      // naming parts or levels fails here.
      EXPECT_EQ(e.detalhe.find("partes"), std::string::npos) << e.detalhe;
      EXPECT_EQ(e.detalhe.find("niveis"), std::string::npos) << e.detalhe;
    }
  }
}

// presente is true because a text was read, even one holding only a comment; le_ajustes gives
// false when the folder has no file. Defaults: gas flow, efficiency 1, no exit diameter, 1000
// samples, seed 1, every deviation 0 and neither extra output.
TEST(Ajustes, AnEmptyFileKeepsEveryDefault) {
  std::vector<std::string> avisos;
  const Ajustes a = ajustes_do_texto("# nothing yet\n", caminho, caso_de_grao(6), avisos);
  EXPECT_TRUE(a.presente);
  EXPECT_EQ(a.modelo.escoamento, Escoamento::gas);
  EXPECT_EQ(a.modelo.eficiencia_bocal, 1.0);
  EXPECT_EQ(a.modelo.diametro_saida, 0.0);
  EXPECT_FALSE(a.modelo.propelente);
  // Grain 6 has no stack, so no segments are made.
  EXPECT_TRUE(a.modelo.segmentos.empty());
  // Every casing field is optional and stays unset, so dados_motor can tell an absent value from a
  // given one.
  EXPECT_FALSE(a.involucro.diametro_mm || a.involucro.comprimento_mm ||
               a.involucro.massa_vazia || a.involucro.atrasos || a.involucro.fabricante ||
               a.involucro.pressao_maxima);
  EXPECT_EQ(a.dispersao.amostras, 1000);
  EXPECT_EQ(a.dispersao.semente, 1u);
  EXPECT_EQ(a.dispersao.a, 0.0);
  EXPECT_EQ(a.dispersao.eficiencia_bocal, 0.0);
  EXPECT_FALSE(a.saida.json || a.saida.csv);
  EXPECT_TRUE(avisos.empty());
}

// Every key once; integers where reals are due; UTF-8 strings become
// Windows-1252 bytes.
TEST(Ajustes, AFullFileFillsEverySetting) {
  // One value for each of many keys across five tables, integers where reals are due (massa_molar
  // = 42, diametro_mm = 54), the largest seed accepted, and a maker whose UTF-8 mixes two-byte
  // letters (ç, ú, Ω) with the three-byte €.
  const char* texto =
      "[modelo]\n"
      "escoamento = \"bifasico\"\n"
      "eficiencia_bocal = 0.85\n"
      "diametro_saida = 0.03\n"
      "[propelente]\n"
      "k = 1.04\n"
      "massa_molar = 42\n"
      "temperatura = 1600\n"
      "fracao_condensada = 0\n"
      "[involucro]\n"
      "diametro_mm = 54\n"
      "comprimento_mm = 326.5\n"
      "massa_vazia = 0.8\n"
      "atrasos = \"3-5-7\"\n"
      "fabricante = \"A\xC3\xA7\xC3\xBA" "car \xE2\x82\xAC \xCE\xA9\"\n"  // Açúcar € Ω
      "pressao_maxima = 8e6\n"
      "[dispersao]\n"
      "amostras = 5000\n"
      "semente = 4294967295\n"
      "a = 0.05\nn = 0.02\nrho_p = 0.01\nDg = 0.005\nDe = 0.001\nDi = 0.002\nL = 0.003\n"
      "Et = 0.03\nCd = 0.02\neficiencia_bocal = 0\n"
      "[saida]\n"
      "json = true\n"
      "csv = true\n";
  std::vector<std::string> avisos;
  // Grain 6 with no [grao]: no segments and so no stack warning.
  const Ajustes a = ajustes_do_texto(texto, caminho, caso_de_grao(6), avisos);
  EXPECT_EQ(a.modelo.escoamento, Escoamento::bifasico);
  EXPECT_EQ(a.modelo.eficiencia_bocal, 0.85);
  EXPECT_EQ(a.modelo.diametro_saida, 0.03);
  // ASSERT, since the lines after it dereference propelente.
  ASSERT_TRUE(a.modelo.propelente);
  EXPECT_EQ(a.modelo.propelente->k, 1.04);
  EXPECT_EQ(a.modelo.propelente->massa_molar, 42.0);
  EXPECT_EQ(a.modelo.propelente->temperatura, 1600.0);
  EXPECT_EQ(a.modelo.propelente->fracao_condensada, 0.0);
  EXPECT_EQ(a.involucro.diametro_mm, 54.0);
  EXPECT_EQ(a.involucro.comprimento_mm, 326.5);
  EXPECT_EQ(a.involucro.massa_vazia, 0.8);
  EXPECT_EQ(a.involucro.atrasos, "3-5-7");
  // The maker is stored as Windows-1252 bytes: ç and ú keep their Latin-1 values, € becomes the
  // code page's 0x80, and Ω, which it lacks, becomes '?'.
  EXPECT_EQ(a.involucro.fabricante, "A\xE7\xFA" "car \x80 ?");
  EXPECT_EQ(a.involucro.pressao_maxima, 8e6);
  EXPECT_EQ(a.dispersao.amostras, 5000);
  // 4294967295 is the largest seed taken; one more is refused among the bad files.
  EXPECT_EQ(a.dispersao.semente, 4294967295u);
  const Dispersao& d = a.dispersao;
  const double lidos[] = {d.a, d.n, d.rho_p, d.Dg, d.De, d.Di, d.L, d.Et, d.Cd,
                          d.eficiencia_bocal};
  const double esperados[] = {0.05, 0.02, 0.01, 0.005, 0.001, 0.002, 0.003, 0.03, 0.02, 0.0};
  // The index is streamed so a mismatch names the field by its place in lidos.
  for (std::size_t i = 0; i < std::size(lidos); ++i) EXPECT_EQ(lidos[i], esperados[i]) << i;
  EXPECT_TRUE(a.saida.json);
  EXPECT_TRUE(a.saida.csv);
  EXPECT_TRUE(avisos.empty());
}

// Values in range that are most likely in another unit are run as given and
// warned about, with the value meant.
TEST(Ajustes, ValuesInAnotherUnitAreWarned) {
  // Each case draws at most one warning, matched by its start only. pressao_maxima = 80 is read as
  // Pa; the message offers 80 bar = 8e+06 Pa and 80 MPa = 8e+07 Pa. The last case stays by the
  // limits without crossing them (k = 1.6 under 5/3, massa_molar = 2 equal to hydrogen's) and
  // draws none.
  const struct {
    const char* texto;
    const char* aviso;  // the start of the one warning; empty for none
  } casos[] = {
      {"[propelente]\nk = 104\nmassa_molar = 42\ntemperatura = 1600\nfracao_condensada = 0.4\n",
       "propelente.k = 104.0 em tavrum.toml passa de 5/3"},
      {"[propelente]\nk = 1.04\nmassa_molar = 1.5\ntemperatura = 1600\n"
       "fracao_condensada = 0.4\n",
       "propelente.massa_molar = 1.5 em tavrum.toml e menor que a do hidrogenio (2): a massa "
       "molar e em kg/kmol; se esta em kg/mol, massa_molar = 1500"},
      {"[involucro]\npressao_maxima = 80\n",
       "involucro.pressao_maxima = 80.0 em tavrum.toml e menor que a pressao atmosferica: a "
       "pressao e em Pa; se esta em bar, pressao_maxima = 8e+06; se esta em MPa, pressao_maxima "
       "= 8e+07"},
      {"[propelente]\nk = 1.6\nmassa_molar = 2\ntemperatura = 1600\nfracao_condensada = 0\n"
       "[involucro]\npressao_maxima = 1e5\n",
       ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    std::vector<std::string> avisos;
    (void)ajustes_do_texto(c.texto, caminho, caso_de_grao(6), avisos);
    if (*c.aviso == '\0') {
      EXPECT_TRUE(avisos.empty());
      continue;
    }
    // ASSERT stops this case before avisos[0] is read when the count is wrong; rfind(aviso, 0) is
    // 0 exactly when the warning begins with aviso.
    ASSERT_EQ(avisos.size(), 1u);
    EXPECT_EQ(avisos[0].rfind(c.aviso, 0), 0u) << avisos[0];
  }
}

// A preset by its name in any case, a key beside it replacing the preset's;
// measured rates with the fits; the nozzle's losses.
TEST(Ajustes, PresetsMeasuredRatesAndNozzleLosses) {
  // The preset is found by name in any case ('knsb' becomes 'KNSB'); temperatura given beside it
  // replaces the preset's and sets predefinido_alterado, while k, massa_molar and
  // fracao_condensada stay the preset's. k_bocal is a second k, apart from propelente->k. The
  // warning list is shared by both parses below, so its one entry must come from the second.
  std::vector<std::string> avisos;
  const Ajustes a = ajustes_do_texto(
      "[modelo]\nescoamento = \"bifasico\"\nmeio_angulo = 15\nerosao_garganta = 2e-11\n"
      "[propelente]\nnome = \"knsb\"\ntemperatura = 1500\n",
      caminho, caso_de_grao(6), avisos);
  EXPECT_TRUE(avisos.empty());
  EXPECT_EQ(a.modelo.meio_angulo, 15.0);
  EXPECT_EQ(a.modelo.erosao_garganta, 2e-11);
  EXPECT_EQ(a.modelo.predefinido, "KNSB");
  EXPECT_TRUE(a.modelo.predefinido_alterado);
  ASSERT_TRUE(a.modelo.propelente);
  EXPECT_EQ(a.modelo.propelente->k, 1.1361);
  EXPECT_EQ(a.modelo.propelente->massa_molar, 39.86);
  EXPECT_EQ(a.modelo.propelente->temperatura, 1500.0);
  EXPECT_EQ(a.modelo.propelente->fracao_condensada, 0.437);
  EXPECT_EQ(a.modelo.k_bocal, 1.042);
  ASSERT_TRUE(a.modelo.lei);
  // A preset brings a burn law in the faixas form.
  EXPECT_EQ(a.modelo.lei->forma(), TaxaQueima::Forma::faixas);

  // A measured table alone gives no propellant constants and no preset name; the law interpolates
  // the rows, and taxa(5e6) lands exactly on the last row's 7. That rate is taken in m/s and
  // warned about as likely mm/s: 7 mm/s = 0.007 m/s.
  const Ajustes b = ajustes_do_texto(
      "[modelo]\nescoamento = \"bifasico\"\n[propelente]\ntaxa_queima = [[1e6, 5.4e-3], [5e6, 7]]\n",
      caminho, caso_de_grao(6), avisos);
  EXPECT_FALSE(b.modelo.propelente);
  EXPECT_TRUE(b.modelo.predefinido.empty());
  ASSERT_TRUE(b.modelo.lei);
  EXPECT_EQ(b.modelo.lei->forma(), TaxaQueima::Forma::medida);
  EXPECT_DOUBLE_EQ(b.modelo.lei->taxa(5e6), 7.0);
  // A rate in mm/s is said to be one.
  ASSERT_EQ(avisos.size(), 1u);
  EXPECT_EQ(avisos[0].rfind("propelente.taxa_queima em tavrum.toml tem taxa de 7.0 m/s, rapida "
                            "demais para um propelente solido: a taxa e em m/s; se esta em mm/s, "
                            "divida a segunda coluna por 1000 (7.0 mm/s = 0.007 m/s)",
                            0),
            0u)
      << avisos[0];
}

// Letters Latin-1 has keep their byte, the code page's own letters in 0x80 to 0x9F (€, em dash, Ÿ)
// get those bytes, and anything else, including the C1 control U+0081 and a four-byte emoji,
// becomes a single '?'.
TEST(Ajustes, Cp1252KeepsItsLettersAndMarksTheRest) {
  const struct {
    const char* utf8;
    const char* cp1252;
  } casos[] = {
      {"Tavares & Filhos", "Tavares & Filhos"},
      {"\xC3\x87\xC3\xA3o \xC3\xBF", "\xC7\xE3o \xFF"},             // Ção ÿ: Latin-1 as is
      {"\xE2\x82\xAC\xE2\x80\x94\xC5\xB8", "\x80\x97\x9F"},         // €—Ÿ: the code page's own
      {"\xC2\x81|\xCE\xA9|\xF0\x9F\x9A\x80", "?|?|?"},              // U+0081, Ω, a rocket: none
  };
  for (const auto& c : casos) EXPECT_EQ(utf8_para_cp1252(c.utf8), c.cp1252) << c.utf8;
}

// Exact equality holds because each expected value is the same literal read from the text or set
// in the case. ASSERT_EQ on the sizes returns from this helper before any index runs past the
// shorter list.
void confere_segmentos(const std::vector<DescricaoSegmento>& lidos, const std::vector<DescricaoSegmento>& esperados) {
  ASSERT_EQ(lidos.size(), esperados.size());
  for (std::size_t i = 0; i < lidos.size(); ++i) {
    EXPECT_EQ(lidos[i].De, esperados[i].De) << i;
    EXPECT_EQ(lidos[i].Di, esperados[i].Di) << i;
    EXPECT_EQ(lidos[i].L, esperados[i].L) << i;
    EXPECT_EQ(lidos[i].faces_inibidas, esperados[i].faces_inibidas) << i;
  }
}

// segmentos = N makes N copies of the case's grain, with faces_inibidas from [grao] applied to
// each, or 0 when absent; a list keeps its order, forward to aft, each segment takes its own
// faces, and a segment may have Di = 0.
TEST(Ajustes, TheStackIsResolvedIntoSegments) {
  const DescricaoSegmento do_caso{.De = 0.05, .Di = 0.02, .L = 0.1, .faces_inibidas = 0};
  const struct {
    const char* nome;
    const char* texto;
    std::vector<DescricaoSegmento> segmentos;
  } casos[] = {
      {"copies of the case's grain", "[grao]\nsegmentos = 3\nfaces_inibidas = 1\n",
       std::vector<DescricaoSegmento>(3, {.De = 0.05, .Di = 0.02, .L = 0.1, .faces_inibidas = 1})},
      {"copies, faces by default", "[grao]\nsegmentos = 1\n", {do_caso}},
      {"a list, forward to aft",
       "[[grao.segmento]]\nDe = 0.054\nDi = 0.02\nL = 0.09\n"
       "[[grao.segmento]]\nDe = 0.05\nDi = 0\nL = 1\nfaces_inibidas = 2\n",
       {{.De = 0.054, .Di = 0.02, .L = 0.09, .faces_inibidas = 0},
        {.De = 0.05, .Di = 0.0, .L = 1.0, .faces_inibidas = 2}}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    std::vector<std::string> avisos;
    // Grain 9 in every case, since [grao] is refused on other grains.
    const Ajustes a = ajustes_do_texto(c.texto, caminho, caso_de_grao(9), avisos);
    confere_segmentos(a.modelo.segmentos, c.segmentos);
    EXPECT_TRUE(avisos.empty());
  }
}

// A BATES grain whose segments nobody gave is the case's own grain as one
// segment, with a warning that says how to give them: without the file as
// with a file that has no [grao].
TEST(Ajustes, AStackWithoutSegmentsIsTheCasesGrainAndWarns) {
  // Both paths below give the case's grain as the single segment and the same warning, which
  // differs only in the reason between um_segmento and sugestao.
  const DescricaoSegmento do_caso{.De = 0.05, .Di = 0.02, .L = 0.1, .faces_inibidas = 0};
  const std::string sugestao =
      "; para N segmentos iguais ponha [grao] com segmentos = N em tavrum.toml, ou descreva "
      "cada segmento com [[grao.segmento]]";
  const std::string um_segmento =
      "o grao tipo 9 (segmentos BATES) ficou com um so segmento, o do caso (De = 0.05 m, Di = "
      "0.02 m, L = 0.1 m, sem faces inibidas), porque ";

  std::vector<std::string> avisos;
  Ajustes a = ajustes_do_texto("[modelo]\nescoamento = \"bifasico\"\n", caminho, caso_de_grao(9),
                               avisos);
  confere_segmentos(a.modelo.segmentos, {do_caso});
  EXPECT_EQ(avisos, std::vector<std::string>{um_segmento + "tavrum.toml nao tem a tabela [grao]" +
                                             sugestao});

  // A new directory without tavrum.toml made the working directory, so le_ajustes finds no file
  // there.
  DiretorioTrabalho dir;
  NaPasta aqui(dir.caminho());
  avisos.clear();
  a = le_ajustes(caso_de_grao(9), avisos);
  // presente is false without a file, yet the BATES grain still gets its one segment.
  EXPECT_FALSE(a.presente);
  confere_segmentos(a.modelo.segmentos, {do_caso});
  EXPECT_EQ(avisos, std::vector<std::string>{um_segmento + "nao ha tavrum.toml na pasta" +
                                             sugestao});

  // Other grains: no segments, no warning.
  avisos.clear();
  a = le_ajustes(caso_de_grao(6), avisos);
  EXPECT_TRUE(a.modelo.segmentos.empty());
  EXPECT_TRUE(avisos.empty());
  EXPECT_FALSE(dir.existe("tavrum.toml"));  // an absent file is never created
}

// The file in the working directory: read when it is a file; anything else
// by that name ends the run at once, a FIFO included (opening one would wait
// for a writer forever), as does a link to nothing (the settings it was
// meant to hold would be silently left out).
TEST(Ajustes, TheFileIsReadFromTheWorkingDirectory) {
  DiretorioTrabalho dir;
  NaPasta aqui(dir.caminho());
  // le_ajustes names the file by its absolute, normalised path in dir, so this is the exact text
  // expected in what().
  const std::string absoluto = (dir.caminho() / "tavrum.toml").lexically_normal().string();
  std::vector<std::string> avisos;

  // CR LF line endings are read like LF ones.
  dir.escreve("tavrum.toml", "[modelo]\r\neficiencia_bocal = 0.9\r\n");
  Ajustes a = le_ajustes(caso_de_grao(6), avisos);
  EXPECT_TRUE(a.presente);
  EXPECT_EQ(a.modelo.eficiencia_bocal, 0.9);

  // An out-of-range value gives the same 70 and detail as ajustes_do_texto, with the absolute path
  // in the first line.
  dir.escreve("tavrum.toml", "[modelo]\neficiencia_bocal = 2\n");
  try {
    (void)le_ajustes(caso_de_grao(6), avisos);
    ADD_FAILURE() << "no error";
  } catch (const ErroFatal& e) {
    EXPECT_EQ(e.status, 70);
    EXPECT_EQ(std::string(e.what()),
              "erro fatal (70): erro no arquivo de ajustes, arquivo " + absoluto);
    EXPECT_EQ(e.detalhe,
              "  na linha 2, coluna 20 (chave modelo.eficiencia_bocal): 2 nao esta em (0, 1]");
  }

  // Names that exist but are no regular file: a folder, a FIFO and a link to a device end with 30
  // and no detail line; a link to a missing file ends with 29 and a detail that says so.
  const struct {
    const char* nome;
    void (*prepara)();
    int status;
    const char* detalhe;
  } outros[] = {
      {"a folder", [] { fs::create_directory("tavrum.toml"); }, 30, ""},
      {"a FIFO", [] { ASSERT_EQ(mkfifo("tavrum.toml", 0600), 0); }, 30, ""},
      {"a link to a device that never ends",
       [] { fs::create_symlink("/dev/zero", "tavrum.toml"); }, 30, ""},
      {"a link to nothing", [] { fs::create_symlink("nada.toml", "tavrum.toml"); }, 29,
       "  tavrum.toml e um link simbolico para um arquivo que nao existe"},
  };
  for (const auto& o : outros) {
    SCOPED_TRACE(o.nome);
    // The previous case's file, folder, FIFO or link is removed first, since create_directory,
    // mkfifo and create_symlink do not replace an existing name.
    fs::remove("tavrum.toml");
    o.prepara();
    try {
      (void)le_ajustes(caso_de_grao(6), avisos);
      ADD_FAILURE() << "no error";
    } catch (const ErroFatal& e) {
      // Each case checks its own status; what() carries ', arquivo ' and the absolute path
      // whatever the kind.
      EXPECT_EQ(e.status, o.status);
      EXPECT_NE(std::string(e.what()).find(", arquivo " + absoluto), std::string::npos) << e.what();
      EXPECT_EQ(e.detalhe, o.detalhe);
    }
  }
  fs::remove("tavrum.toml");
}

// dados_motor merges the two sources field by field: a value set on the command line wins (56 over
// 54, Clube over Oficina), nullopt falls back to the casing's, and a field set in neither stays
// unset.
TEST(Ajustes, TheCommandLineOverridesTheCasing) {
  const Involucro inv{.diametro_mm = 54.0,
                      .comprimento_mm = 300.0,
                      .massa_vazia = 0.5,
                      .atrasos = "6",
                      .fabricante = "Oficina",
                      .pressao_maxima = 8e6};
  const DadosMotor linha{.diametro = 56.0,
                         .comprimento = std::nullopt,
                         .massa_vazia = std::nullopt,
                         .atrasos = std::nullopt,
                         .fabricante = "Clube"};
  const DadosMotor m = dados_motor(inv, linha);
  EXPECT_EQ(m.diametro, 56.0);
  EXPECT_EQ(m.comprimento, 300.0);
  EXPECT_EQ(m.massa_vazia, 0.5);
  EXPECT_EQ(m.atrasos, "6");
  EXPECT_EQ(m.fabricante, "Clube");

  // An empty Involucro fills nothing, so the fields the command line left as nullopt stay unset.
  const DadosMotor so_linha = dados_motor(Involucro{}, linha);
  EXPECT_EQ(so_linha.diametro, 56.0);
  EXPECT_FALSE(so_linha.comprimento || so_linha.massa_vazia || so_linha.atrasos);
}

}  // namespace
