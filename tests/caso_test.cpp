// The command file and the case file, through the real program: every way
// reading them can stop the run, and case files written differently that
// must run exactly like the plain one.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "execucao.h"

using namespace tavrum;

namespace fs = std::filesystem;

namespace {

// The test case, kept short.
CasoTeste caso_curto() {
  CasoTeste c;
  c.npassos = "200";
  return c;
}

// The first `n` records of the case file of `c`.
std::string primeiros_registros(const CasoTeste& c, int n) {
  const std::string t = c.texto();
  std::size_t fim = 0;
  for (int k = 0; k < n; ++k) fim = t.find("\r\n", fim) + 2;
  return t.substr(0, fim);
}

// stderr must be the fatal-error line (the kind, its number and the absolute
// path of the file) and, when there is one, the line that says where.
void confere_erro(const Execucao& r, int status, const std::string& tipo, const fs::path& arquivo,
                  const std::string& detalhe) {
  EXPECT_EQ(r.status, status);
  EXPECT_EQ(r.erro, "erro fatal (" + std::to_string(status) + "): " + tipo + ", arquivo " +
                        arquivo.string() + "\n" + (detalhe.empty() ? "" : detalhe + "\n"));
  EXPECT_EQ(r.saida, "");  // nothing was written before the case was read
}

constexpr const char* fim_de_arquivo = "fim de arquivo durante a leitura";
constexpr const char* sintaxe = "erro de sintaxe na leitura";
constexpr const char* conversao = "erro de conversao na leitura";

struct CasoErrado {
  const char* nome;
  const char* comando;           // the command file; nullptr: none
  int registros;                 // records of the case file written; -1: no case file
  std::string CasoTeste::*campo;  // a value to replace, or nullptr
  std::string valor;
  int status;
  const char* tipo;
  const char* arquivo;  // the file the message names, relative to the directory
  bool criado_vazio;    // the program created that file empty
  std::string detalhe;  // the second line, if any
};

TEST(CasoEntrada, ReadingErrorsStopTheRunBeforeAnyOutputAndSayWhere) {
  const char* const comando = "'caso.txt'\r\n";
  const CasoErrado casos[] = {
      {"command file absent", nullptr, 22, nullptr, "", 24, fim_de_arquivo, "tavrum_1p4.in",
       true,
       "  no arquivo \"tavrum_1p4.in\", que nao existia e foi criado vazio (nome do arquivo de "
       "caso): valor ausente"},
      {"command file of blank lines", "\r\n   \r\n", 22, nullptr, "", 24, fim_de_arquivo,
       "tavrum_1p4.in", false,
       "  no fim do arquivo, apos o registro 2 (nome do arquivo de caso): valor ausente"},
      // A mistyped name: the file looked for is created empty, and said so.
      {"case file absent", "'caos.txt'\r\n", 22, nullptr, "", 24, fim_de_arquivo, "caos.txt",
       true,
       "  no arquivo \"caos.txt\", que nao existia e foi criado vazio (campo titulo): valor "
       "ausente"},
      {"case file in a missing folder", "'nada/caso.txt'\r\n", 22, nullptr, "", 29,
       "arquivo nao encontrado", "nada/caso.txt", false, ""},
      // The undelimited name ends at the slash: "casos" is opened.
      {"undelimited path", "casos/m1.txt\r\n", 22, nullptr, "", 24, fim_de_arquivo, "casos",
       true,
       "  no arquivo \"casos\", que nao existia e foi criado vazio (campo titulo): valor ausente"},
      {"21 values", comando, 21, nullptr, "", 24, fim_de_arquivo, "caso.txt", false,
       "  no fim do arquivo, apos o registro 21 (campo prop): valor ausente"},
      {"title never closed", comando, 22, &CasoTeste::titulo, "'teste", 24, fim_de_arquivo,
       "caso.txt", false,
       "  no fim do arquivo, apos o registro 22 (campo titulo): texto entre aspas aberto no "
       "registro 1 e nao fechado"},
      // Bad reals and integers: the record, the field, the record's start.
      {"comment against the value", comando, 22, &CasoTeste::Dg, "0.025::", 59, sintaxe,
       "caso.txt", false, "  no registro 2 do arquivo (campo Dg): \"0.025::  :: registro 2\""},
      {"only a comment where a real is due", comando, 22, &CasoTeste::Dg, "::", 59, sintaxe,
       "caso.txt", false, "  no registro 2 do arquivo (campo Dg): \"::  :: registro 2\""},
      {"unit against the density", comando, 22, &CasoTeste::rho_p, "1800kg", 59, sintaxe,
       "caso.txt", false, "  no registro 9 do arquivo (campo rho_p): \"1800kg  :: registro 9\""},
      {"two points in the time step", comando, 22, &CasoTeste::dt, "5.0e-4.1", 59, sintaxe,
       "caso.txt", false, "  no registro 13 do arquivo (campo dt): \"5.0e-4.1  :: registro 13\""},
      {"letter O for a zero", comando, 22, &CasoTeste::Et, "1.O", 59, sintaxe, "caso.txt", false,
       "  no registro 20 do arquivo (campo Et): \"1.O  :: registro 20\""},
      {"only a comment where an integer is due", comando, 22, &CasoTeste::grao, "::", 59, sintaxe,
       "caso.txt", false, "  no registro 6 do arquivo (campo grao): \"::  :: registro 6\""},
      {"decimal point in the grain type", comando, 22, &CasoTeste::grao, "2.0", 64, conversao,
       "caso.txt", false, "  no registro 6 do arquivo (campo grao): \"2.0  :: registro 6\""},
      {"exponent in the trial limit", comando, 22, &CasoTeste::itmax, "3e2", 64, conversao,
       "caso.txt", false, "  no registro 15 do arquivo (campo itmax): \"3e2  :: registro 15\""},
      {"step limit out of range", comando, 22, &CasoTeste::npassos, "2147483648", 64, conversao,
       "caso.txt", false,
       "  no registro 14 do arquivo (campo npassos): \"2147483648  :: registro 14\""},
      // Records are counted in the file, blank lines too.
      {"two blank lines before the grain type", comando, 22, &CasoTeste::grao, "\r\n\r\n2.0", 64,
       conversao, "caso.txt", false,
       "  no registro 8 do arquivo (campo grao): \"2.0  :: registro 6\""},
      {"the grain type's long label", comando, 22, &CasoTeste::grao,
       "2.0\t:: grao (1 = cil\xEDndrico (queima cigarro), 2 = tubular (queima interna))", 64,
       conversao, "caso.txt", false,
       "  no registro 6 do arquivo (campo grao): \"2.0\\x09:: grao (1 = cil\\xEDndrico (queima "
       "cigarro), 2 = tubular (q\"..."},
      // A number between quotes is an error at once, closed or not.
      {"quoted throat", comando, 22, &CasoTeste::Dg, "'0.010'", 59, sintaxe, "caso.txt", false,
       "  no registro 2 do arquivo (campo Dg): \"'0.010'  :: registro 2\""},
      {"quote never closed in a number", comando, 22, &CasoTeste::De, "\"0.050", 59, sintaxe,
       "caso.txt", false, "  no registro 3 do arquivo (campo De): \"\"0.050  :: registro 3\""},
      // A title over two records, too long: found on the second.
      {"title too long on its second record", comando, 22, &CasoTeste::titulo,
       "'abc\r\n" + std::string(2050, 'x') + "'", 59, sintaxe, "caso.txt", false,
       "  no registro 2 do arquivo (campo titulo): \"" + std::string(60, 'x') + "\"..."},
      // A device is no case file: /dev/zero would be one endless record of
      // NUL bytes, /dev/tty would wait for a line.
      {"device", "'/dev/zero'\r\n", -1, nullptr, "", 30, "falha ao abrir o arquivo", "/dev/zero",
       false, ""},
  };
  for (const CasoErrado& c : casos) {
    SCOPED_TRACE(c.nome);
    DiretorioTrabalho dir;
    CasoTeste caso = caso_curto();
    if (c.campo) caso.*c.campo = c.valor;
    if (c.comando) dir.escreve("tavrum_1p4.in", c.comando);
    if (c.registros >= 0) dir.escreve("caso.txt", primeiros_registros(caso, c.registros));

    Execucao r = dir.executa("/nonexistent", memoria_leitura);

    const fs::path raiz = fs::canonical(dir.caminho());
    confere_erro(r, c.status, c.tipo, raiz / c.arquivo, c.detalhe);
    if (c.criado_vazio) {
      ASSERT_TRUE(fs::is_regular_file(raiz / c.arquivo));
      EXPECT_EQ(fs::file_size(raiz / c.arquivo), 0u);
    }
    EXPECT_TRUE(fs::is_empty(raiz / "output"));
  }
}

struct CasoEquivalente {
  const char* nome;
  const char* comando;
  std::string (*arquivo)(CasoTeste);  // the case file, from the plain case
};

// Everything a run writes to the console and to output/.
std::string resultado(const DiretorioTrabalho& dir, const Execucao& r) {
  return "status " + std::to_string(r.status) + "\n" + r.saida + dir.le("output/teste.txt") +
         dir.le("output/teste_resultados.txt");
}

TEST(CasoEntrada, EquivalentCaseFilesRunAlike) {
  const CasoEquivalente casos[] = {
      {"blank lines between records and notes after the last",
       "'caso.txt'\r\n",
       [](CasoTeste c) {
         return primeiros_registros(c, 5) + "\r\n \t \r\n" +
                c.texto().substr(primeiros_registros(c, 5).size()) +
                "notas do ensaio\r\n1 2 3\r\n'nunca fechado\r\n";
       }},
      {"other number forms",
       "'caso.txt'\r\n",
       [](CasoTeste c) {
         c.Dg = "1.0d-2";
         c.De = "5.0E-2";
         c.Di = ".02";
         c.L = "8q-2";
         c.rho_p = "1800";
         c.pa = "+101325";
         c.npassos = "+200";
         return c.texto();
       }},
      // Fields start at zero, and a null or a slash leaves that zero.
      {"nulls and slashes where the value is zero",
       "'caso.txt'\r\n",
       [](CasoTeste c) {
         c.freq = ",";
         c.tx_ativ = "/";
         c.tab_pq = ", 1";
         c.prop = "/ 3";
         return c.texto();
       }},
      {"tabs, commas and an undelimited title",
       "'caso.txt'\r\n",
       [](CasoTeste c) {
         c.titulo = "teste";
         c.Dg = "\t0.010\t";
         c.De = "0.050,";
         c.dt = "5.0e-4,9";
         return c.texto();
       }},
      {"LF record ends and no line end after the last record",
       "'caso.txt'\r\n",
       [](CasoTeste c) {
         std::string t;
         for (char ch : c.texto())
           if (ch != '\r') t += ch;
         t.pop_back();
         return t;
       }},
      {"leading blanks inside the apostrophes of the name",
       "'   caso.txt'  outros valores\r\n'nao lido'\r\n",
       [](CasoTeste c) { return c.texto(); }},
      {"name between double quotes, no line end", "\"caso.txt\"",
       [](CasoTeste c) { return c.texto(); }},
      // The rest of a record is skipped unread, however long.
      {"a comment of 100 MB after a value", "'caso.txt'\r\n",
       [](CasoTeste c) {
         c.L += "  :: " + std::string(std::size_t{100} << 20, 'c');
         return c.texto();
       }},
  };

  DiretorioTrabalho base;
  prepara_caso(base, caso_curto());
  const Execucao r0 = base.executa();
  ASSERT_EQ(r0.status, 0) << r0.erro;
  const std::string esperado = resultado(base, r0);

  for (const CasoEquivalente& c : casos) {
    SCOPED_TRACE(c.nome);
    DiretorioTrabalho dir;
    dir.escreve("tavrum_1p4.in", c.comando);
    dir.escreve("caso.txt", c.arquivo(caso_curto()));
    const Execucao r = dir.executa("/nonexistent", memoria_leitura);
    ASSERT_EQ(r.status, 0) << r.erro;
    EXPECT_EQ(r.erro, r0.erro);  // no warning either
    EXPECT_TRUE(resultado(dir, r) == esperado) << "output differs";
  }
}

// A number written with a decimal comma reads as the rules say (the comma
// ends it) and the run is that of the value read, byte for byte; the one
// difference is the warning line on standard error, ahead of the rest.
TEST(CasoEntrada, DecimalCommaIsReadAsTheRulesSayAndWarned) {
  const char* const ponto_decimal = ", pois a virgula separa valores; o separador decimal e o ponto: ";
  const struct {
    const char* nome;
    std::string CasoTeste::*campo;
    const char* escrito;
    const char* lido;  // the same value as the rules read it
    std::string aviso;  // the warning, or "" for none
  } casos[] = {
      // A throat so read is 0, an impossible motor: tests/impossivel_test.cpp.
      {"activation rate", &CasoTeste::tx_ativ, "0,25", "0",
       std::string("aviso: campo tx_ativ (registro 8 do arquivo de caso): \"0,25\" foi lido como "
                   "0") +
           ponto_decimal + "se o valor e 0.25, escreva 0.25"},
      {"density", &CasoTeste::rho_p, "1800,5  :: kg/m3", "1800",
       std::string("aviso: campo rho_p (registro 9 do arquivo de caso): \"1800,5\" foi lido como "
                   "1800") +
           ponto_decimal + "se o valor e 1800.5, escreva 1800.5"},
      {"exponent after the comma", &CasoTeste::Cd, "1,0e0", "1.0",
       std::string("aviso: campo Cd (registro 19 do arquivo de caso): \"1,0e0\" foi lido como 1") +
           ponto_decimal + "se o valor e 1.0e0, escreva 1.0e0"},
      {"integer field", &CasoTeste::npassos, "200,5", "200",
       "aviso: campo npassos (registro 14 do arquivo de caso): \"200,5\" foi lido como 200, pois "
       "a virgula separa valores; um campo inteiro se escreve so com digitos, sem virgula nem "
       "ponto"},
      // Nothing to say.
      {"comma, blank, comment", &CasoTeste::rho_p, "1800, 5 g/cm3", "1800", ""},
      {"comma against the comment", &CasoTeste::rho_p, "1800,:: nota", "1800", ""},
      {"a value with its point, then a comma", &CasoTeste::rho_p, "1800.5,5", "1800.5", ""},
      {"zeros after the comma read as meant", &CasoTeste::pa, "101325,0", "101325.0", ""},
      {"zeros in an integer field", &CasoTeste::npassos, "200,00", "200", ""},
      {"a text's comma", &CasoTeste::titulo, "teste,5", "teste", ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    CasoTeste escrito = caso_curto(), lido = caso_curto();
    escrito.*c.campo = c.escrito;
    lido.*c.campo = c.lido;
    DiretorioTrabalho dir, referencia;
    prepara_caso(dir, escrito);
    prepara_caso(referencia, lido);

    const Execucao r = dir.executa();
    const Execucao r0 = referencia.executa();

    EXPECT_TRUE(resultado(dir, r) == resultado(referencia, r0)) << "output differs";
    // The reading warning comes first, before what the case as read raises.
    EXPECT_EQ(r.avisos, (c.aviso.empty() ? "" : c.aviso + "\n") + r0.avisos);
    EXPECT_EQ(r.erro, r0.erro);
  }
}

TEST(CasoEntrada, LongTitleIsCutTo128AndTrimmed) {
  // Two blanks, 150 a's, 48 b's: the field keeps the blanks and 126 a's, and
  // the file names use them without the blanks.
  CasoTeste c = caso_curto();
  c.titulo = "'  " + std::string(150, 'a') + std::string(48, 'b') + "'";
  DiretorioTrabalho dir;
  prepara_caso(dir, c);

  const Execucao r = dir.executa();

  ASSERT_EQ(r.status, 0) << r.erro;
  const std::string t(126, 'a');
  EXPECT_TRUE(dir.existe("output/" + t + ".txt"));
  EXPECT_TRUE(dir.existe("output/" + t + "_resultados.txt"));
  for (const auto& e : fs::directory_iterator(dir.caminho() / "output"))
    EXPECT_EQ(e.path().filename().string().find('b'), std::string::npos) << e.path();
}

}  // namespace
