// tavrum --importa-ric: openMotor's motor files made into motor folders.
// The files it writes are checked as text, every grain shape through a
// table; the BATES motor that openMotor simulated is run and held to
// openMotor's figures.

#ifdef TAVRUM_COM_YAML

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "execucao.h"

namespace fs = std::filesystem;

namespace {

// The motor file written by openMotor 0.6.0 for three BATES grains of
// 46 x 22 x 72 mm, and what openMotor computed for it.
fs::path bates54() { return dados_testes() / "ric" / "bates54.ric"; }
// Figures from openMotor's own simulation of bates54; the two run tests accept a result within 3 %
// of each.
constexpr double impulso_openmotor = 511.0140421987209;  // N s
constexpr double pressao_openmotor = 2513692.8298406717;  // Pa

// Finds the label, then the first '=' after it, and parses the number that follows with stod,
// which skips the leading spaces and stops at the first character that cannot continue a number.
// For example, a line "     Impulso total (N.s) = 498.2" gives 498.2.
double figura(const std::string& resumo, const std::string& rotulo) {
  const std::size_t k = resumo.find(rotulo);
  // A missing label gives -1 rather than an exception. A negative figure is never near a ratio of
  // 1 and never above zero, so the checks that use it fail and show the summary.
  if (k == std::string::npos) return -1.0;
  return std::stod(resumo.substr(resumo.find('=', k) + 1));
}

// A motor file in the older layout (flow style, the older enum form), with
// the grains given and a nozzle and a one-band propellant.
std::string ric(const std::string& graos, const std::string& bocal = "") {
  // The nozzle is a flow mapping, so any extra text passed as bocal is spliced in before its
  // closing brace and must begin with ", ". The single band spans 0 to 1e7 Pa. The type tag
  // carries the value 3, while the refusal test shows that a file carrying 1 is not taken as a
  // motor.
  return "data:\n"
         "  config: {ambPressure: 101325.0, timestep: 0.002}\n"
         "  grains:\n" +
         graos +
         "  nozzle: {convAngle: 0, divAngle: 0.0, efficiency: 1.0, erosionCoeff: 0.0, exit: 0.0,\n"
         "    slagCoeff: 0.0, throat: 0.01, throatLength: 0" + bocal + "}\n"
         "  propellant:\n"
         "    density: 1800.0\n"
         "    name: teste\n"
         "    tabs:\n"
         "    - {a: 0.0001, k: 1.13, m: 42.0, maxPressure: 10000000.0, minPressure: 0.0, n: 0.3,\n"
         "      t: 1700.0}\n"
         "type: !!python/object/apply:uilib.fileIO.fileTypes [3]\n"
         "version: !!python/tuple [0, 4, 0]\n";
}

// Every grain is 0.05 m across and 0.1 m long. The given properties follow a comma inside the same
// flow mapping, so the caller passes them without braces.
std::string grao(const std::string& tipo, const std::string& propriedades) {
  return "  - properties: {diameter: 0.05, length: 0.1, " + propriedades + "}\n    type: " + tipo +
         "\n";
}

}  // namespace

TEST(ImportaRic, Bates54ComoOOpenMotorSimulou) {
  DiretorioTrabalho dir(false);
  const Execucao r = dir.executa_com({"--importa-ric", bates54().string(), "motor"});
  ASSERT_EQ(r.status, 0) << r.erro;
  EXPECT_EQ(r.erro, "");
  // Each line is looked for anywhere in the report, so neither their order nor any other report
  // lines affect the test.
  for (const char* linha :
       {"Convertido:\n  o grao 1 (BATES): bates, De 46.0 mm, L 72.0 mm, Di 22.0 mm, faces inibidas 0\n",
        "  eficiencia 0.85 x perda na garganta 0.99 = 0.8415 (eficiencia_bocal)\n",
        "Nao convertido:\n", "  config.mapDim = 750.0 (o tavrum tem regra propria)\n",
        "Nada foi simulado. Para rodar:\n  tavrum motor\n"})
    EXPECT_NE(r.saida.find(linha), std::string::npos) << linha << r.saida;
  // All three grains of bates54 are alike, so one segment text, in metres, is expected three
  // times.
  const std::string segmento =
      "De = 0.046\n"
      "L = 0.072\n"
      "Di = 0.022\n"
      "faces_inibidas = 0\n";
  EXPECT_EQ(dir.le("motor/tavrum.toml"),
            "# Motor bates54, importado de um arquivo .ric do openMotor.\n"
            "\n"
            "[modelo]\n"
            "escoamento = \"bifasico\"\n"
            "diametro_saida = 0.03\n"
            "eficiencia_bocal = 0.8415   # 0.85 x 0.99, a perda na garganta do openMotor\n"
            "meio_angulo = 15.0\n"
            "\n"
            "[propelente]   # Nakka - KNSB\n"
            "k = 1.1361\n"
            "massa_molar = 39.9\n"
            "temperatura = 1520.0\n"
            "fracao_condensada = 0.0   # o openMotor nao a tem; o modelo bifasico nao a usa\n"
            "\n"
            "[[grao.segmento]]   # o grao 1 do openMotor: BATES\n" +
                segmento + "\n[[grao.segmento]]   # o grao 2 do openMotor: BATES\n" + segmento +
                "\n[[grao.segmento]]   # o grao 3 do openMotor: BATES\n" + segmento +
                "\n[involucro]\npressao_maxima = 10342500.0\n");
  // A propellant of more than one band gets a table with CRLF line ends: a header, then one row of
  // pressure, n and a for each band.
  EXPECT_EQ(dir.le("motor/tabela_pq.txt"),
            "p(Pa) n a(m/s/Pa^n)  faixas do propelente Nakka - KNSB do openMotor\r\n"
            "806715.0 0.625 1.9253259619746373e-06\r\n"
            "1503110.0 -0.313 0.6656608561590813\r\n"
            "3792250.0 -0.0145 0.009528121181782798\r\n"
            "7032900.0 0.5245 2.709667768835332e-06\r\n"
            "10673460.0 0.059 0.00417677261069904\r\n");
  const std::string caso = dir.le("motor/caso.txt");
  // Each record after the first is looked for with the CRLF before it, so it must start a line.
  // For example, "0.001  :: dt" cannot match as the tail of a longer number. Grain type 9 is the
  // one that takes its sizes from the segments in tavrum.toml.
  for (const char* registro : {"'bates54'  ::", "\r\n0.012  :: Dg", "\r\n9  :: grao",
                               "\r\n1750.0  :: rho_p", "\r\n101325.0  :: pa", "\r\n0.001  :: dt",
                               "\r\n1.0  :: Et", "\r\n1  :: tab_pq"})
    EXPECT_NE(caso.find(registro), std::string::npos) << registro;

  // The folder runs. Until the settings file knows meio_angulo, the
  // divergence's loss is left out: the impulse is then about 2 % above
  // openMotor's, which the loss, (1 + cos 15)/2 = 0.983 of the momentum
  // thrust, brings to within 0.5 %.
  std::string toml = dir.le("motor/tavrum.toml");
  // If the line were absent, find would give npos and erase would throw, ending the test with an
  // error instead of a failed check.
  toml.erase(toml.find("meio_angulo = 15.0\n"), std::string("meio_angulo = 15.0\n").size());
  dir.escreve("motor/tavrum.toml", toml);
  // Runs the program on the folder just made, and it must finish with status 0 before its summary
  // is read.
  const Execucao corrida = executa_em(dir.caminho() / "motor");
  ASSERT_EQ(corrida.status, 0) << corrida.erro;
  const std::string resumo = dir.le("motor/output/bates54_resultados.txt");
  const double impulso = figura(resumo, "     Impulso total (N.s)");
  // The label's escaped bytes must match the summary's text byte for byte. The figure is in bar,
  // and multiplying by 1e5 turns it into Pa to compare with openMotor's pressure.
  const double p_max = figura(resumo, "     Press\xE3o m\xE1xima (bar)") * 1e5;
  EXPECT_NEAR(impulso / impulso_openmotor, 1.0, 0.03) << impulso;
  EXPECT_NEAR(p_max / pressao_openmotor, 1.0, 0.03) << p_max;
}

// Turn on when the settings file reads meio_angulo: the folder runs as
// imported, within 3 % of openMotor.
TEST(ImportaRic, Bates54RodaComoImportado) {
  DiretorioTrabalho dir(false);
  // Unlike the test above, the imported tavrum.toml is run unchanged, with meio_angulo still in
  // it.
  ASSERT_EQ(dir.executa_com({"--importa-ric", bates54().string(), "motor"}).status, 0);
  const Execucao corrida = executa_em(dir.caminho() / "motor");
  ASSERT_EQ(corrida.status, 0) << corrida.erro;
  const std::string resumo = dir.le("motor/output/bates54_resultados.txt");
  EXPECT_NEAR(figura(resumo, "     Impulso total (N.s)") / impulso_openmotor, 1.0, 0.03);
  EXPECT_NEAR(figura(resumo, "     Press\xE3o m\xE1xima (bar)") * 1e5 / pressao_openmotor, 1.0,
              0.03);
}

// Each of openMotor's grains as the segment it becomes (the text after the
// segment's header line), in the older file layout.
TEST(ImportaRic, CadaGraoViraUmSegmento) {
  // Because nao_convertido has a default member initializer, the cases that expect no report line
  // can leave out the fourth value.
  const struct {
    const char* tipo;
    std::string propriedades;
    std::string segmento;
    std::string nao_convertido = "";  // a line the report must hold, if any
  } casos[] = {
      {"BATES", "coreDiameter: 0.02, inhibitedEnds: Top",
       "De = 0.05\nL = 0.1\nDi = 0.02\nfaces_inibidas = 1\n"},
      {"Finocyl",
       "coreDiameter: 0.02, finLength: 0.008, finWidth: 0.003, inhibitedEnds: Both, "
       "invertedFins: false, numFins: 6",
       "forma = \"finocyl\"\nDe = 0.05\nL = 0.1\nDi = 0.02\naletas = 6\nlargura_aleta = 0.003\n"
       "comprimento_aleta = 0.008\nfaces_inibidas = 2\n"},
      {"Finocyl",
       "coreDiameter: 0.02, finLength: 0.008, finWidth: 0.003, inhibitedEnds: Neither, numFins: 0",
       "De = 0.05\nL = 0.1\nDi = 0.02\nfaces_inibidas = 0\n"},
      {"Moon Burner", "coreDiameter: 0.02, coreOffset: 0.005, inhibitedEnds: Neither",
       "forma = \"lua\"\nDe = 0.05\nL = 0.1\nDi = 0.02\nexcentricidade = 0.005\n"
       "faces_inibidas = 0\n"},
      {"Star Grain", "inhibitedEnds: Bottom, numPoints: 5, pointLength: 0.015, pointWidth: 0.006",
       "forma = \"estrela\"\nDe = 0.05\nL = 0.1\npontas = 5\nlargura_ponta = 0.006\n"
       "comprimento_ponta = 0.015\nfaces_inibidas = 1\n"},
      {"X Core", "inhibitedEnds: Neither, slotLength: 0.02, slotWidth: 0.004",
       "forma = \"x\"\nDe = 0.05\nL = 0.1\nlargura_fenda = 0.004\ncomprimento_fenda = 0.02\n"
       "faces_inibidas = 0\n"},
      {"C Grain", "inhibitedEnds: Neither, slotOffset: -0.01, slotWidth: 0.005",
       "forma = \"fenda_c\"\nDe = 0.05\nL = 0.1\nlargura_fenda = 0.005\nposicao_fenda = -0.01\n"
       "faces_inibidas = 0\n"},
      {"D Grain", "inhibitedEnds: Neither, slotOffset: 0.012",
       "forma = \"d\"\nDe = 0.05\nL = 0.1\nposicao_fenda = 0.012\nfaces_inibidas = 0\n"},
      {"Rod and Tube",
       "coreDiameter: 0.03, inhibitedEnds: Neither, rodDiameter: 0.015, supportDiameter: 0.004",
       "forma = \"haste_tubo\"\nDe = 0.05\nL = 0.1\nDi = 0.03\ndiametro_haste = 0.015\n"
       "faces_inibidas = 0\n",
       "  o grao 1: supportDiameter 4.0 mm (a haste do tavrum queima ate o fim)\n"},
      {"End Burner", "",
       "forma = \"macico\"\nDe = 0.05\nL = 0.1\nfaces_inibidas = 1   # queima so na face de tras\n"},
      {"Custom Grain",
       "dxfUnit: mm, inhibitedEnds: Neither, points: [[[-5.0, -5.0], [5.0, -5.0], [0.0, 8.0]]]",
       "forma = \"contorno\"\nDe = 0.05\nL = 0.1\nfaces_inibidas = 0\n"
       "contorno = [[-0.005, -0.005], [0.005, -0.005], [0.0, 0.008]]\n"},
      {"Custom Grain",
       "dxfUnit: in, inhibitedEnds: Neither, points: [[[0, 0], [0.5, 0], [0, 0.5]], [[-0.5, 0], "
       "[0, -0.5], [-0.5, -0.5]]]",
       "forma = \"contorno\"\nDe = 0.05\nL = 0.1\nfaces_inibidas = 0\n"
       "contorno = [[[0.0, 0.0], [0.0127, 0.0], [0.0, 0.0127]], [[-0.0127, 0.0], [0.0, -0.0127], "
       "[-0.0127, -0.0127]]]\n"},
  };
  // Each case is imported and run in a fresh working folder, so files from one grain cannot
  // satisfy the checks of the next.
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.tipo) + ": " + c.propriedades);
    DiretorioTrabalho dir(false);
    const std::string props = c.propriedades.empty() ? "" : c.propriedades;
    // The End Burner case has no properties, so its mapping is written by hand with only diameter
    // and length, instead of passing an empty list to grao.
    dir.escreve("m.ric", ric(c.propriedades.empty()
                                 ? "  - properties: {diameter: 0.05, length: 0.1}\n    type: " +
                                       std::string(c.tipo) + "\n"
                                 : grao(c.tipo, props)));
    const Execucao r = dir.executa_com({"--importa-ric", "m.ric", "motor"});
    ASSERT_EQ(r.status, 0) << r.erro;
    const std::string toml = dir.le("motor/tavrum.toml");
    // The header ties the segment to openMotor's grain 1 and repeats the type exactly as written
    // in the .ric file.
    const std::string cabecalho = "[[grao.segmento]]   # o grao 1 do openMotor: " +
                                  std::string(c.tipo) + "\n";
    const std::size_t k = toml.find(cabecalho);
    ASSERT_NE(k, std::string::npos) << toml;
    // One character more than the segment is read, and it must be a newline. A field written after
    // the expected ones would put a letter there and fail the check.
    EXPECT_EQ(toml.substr(k + cabecalho.size(), c.segmento.size() + 1), c.segmento + "\n")
        << toml;
    if (!c.nao_convertido.empty()) {
      EXPECT_NE(r.saida.find(c.nao_convertido), std::string::npos) << r.saida;
    }
    // One band: the law in the case file, no table.
    EXPECT_FALSE(dir.existe("motor/tabela_pq.txt"));
    // With a single band, its a goes into the case file. dt comes from config.timestep, here
    // 0.002, while bates54 gave 0.001.
    EXPECT_NE(dir.le("motor/caso.txt").find("\r\n0.0001  :: a"), std::string::npos);
    EXPECT_NE(dir.le("motor/caso.txt").find("\r\n0.002  :: dt"), std::string::npos);
    // And the motor runs as made.
    const Execucao corrida = executa_em(dir.caminho() / "motor");
    // EXPECT rather than ASSERT, so a grain that fails to run does not stop the remaining cases.
    EXPECT_EQ(corrida.status, 0) << corrida.erro;
  }
}

// A 75 mm motor of two finocyl grains (6 fins 4 x 12 mm, 25 mm core), written
// by hand in openMotor's layout: imported, it runs, and its summary lists
// the segments' shape.
TEST(ImportaRic, FinocylRodaComoImportado) {
  DiretorioTrabalho dir(false);
  const Execucao r = dir.executa_com(
      {"--importa-ric", (dados_testes() / "ric" / "finocyl75.ric").string(), "motor"});
  ASSERT_EQ(r.status, 0) << r.erro;
  const Execucao corrida = executa_em(dir.caminho() / "motor");
  ASSERT_EQ(corrida.status, 0) << corrida.erro;
  const std::string resumo = dir.le("motor/output/finocyl75_resultados.txt");
  // The summary's segment line must show the count and shape with the summary's own column
  // spacing.
  EXPECT_NE(resumo.find("         2 finocyl "), std::string::npos) << resumo;
  // Only a positive impulse is required. A missing label gives -1 and fails here.
  EXPECT_GT(figura(resumo, "     Impulso total (N.s)"), 0.0);
}

// What cannot be mapped is refused by name, and nothing is made.
TEST(ImportaRic, RecusaOQueNaoConverte) {
  // Status 1 marks a motor that was read but cannot be mapped, and 59 marks a file the reader
  // rejects. Only the first line or lines of erro are held to the expected text.
  const struct {
    const char* nome;
    std::string ric;
    int status;
    std::string erro;  // its first line, after the file's path where there is one
  } casos[] = {
      {"alma conica",
       ric(grao("BATES", "coreDiameter: 0.02, inhibitedEnds: Neither") +
           grao("Conical",
                "aftCoreDiameter: 0.02, forwardCoreDiameter: 0.01, inhibitedEnds: Both")),
       1,
       "erro: o motor nao pode ser importado: o grao 2 e Conical, de alma conica\n"
       "  o tavrum so tem segmentos de secao constante ao longo do comprimento\n"},
      {"aletas invertidas",
       ric(grao("Finocyl",
                "coreDiameter: 0.02, finLength: 0.008, finWidth: 0.003, inhibitedEnds: Both, "
                "invertedFins: true, numFins: 6")),
       1,
       "erro: o motor nao pode ser importado: o grao 1 e um Finocyl de aletas invertidas "
       "(invertedFins)\n  o finocyl do tavrum tem as aletas para fora da alma\n"},
      {"tipo desconhecido", ric(grao("Wagon Wheel", "inhibitedEnds: Neither")), 1,
       "erro: o motor nao pode ser importado: o grao 1 e do tipo Wagon Wheel, que o tavrum nao "
       "tem\n  nada foi criado\n"},
      {"sem propelente",
       "data:\n  config: {}\n  grains:\n" + grao("BATES", "coreDiameter: 0.02") +
           "  nozzle: {throat: 0.01}\n  propellant: null\n",
       1,
       "erro: o motor nao pode ser importado: o motor nao tem propelente\n"
       "  escolha um no openMotor e salve de novo\n"},
      {"nao e YAML", "data: [1, 2\n", 59, "{m}\n  nao e YAML"},
      {"preferencias", "data: {}\ntype: !!python/object/apply:uilib.fileIO.fileTypes [1]\n", 59,
       "{m}\n  e um arquivo do openMotor, mas nao de motor (type nao e MOTOR)\n"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    DiretorioTrabalho dir(false);
    dir.escreve("m.ric", c.ric);
    const Execucao r = dir.executa_com({"--importa-ric", "m.ric", "motor"});
    EXPECT_EQ(r.status, c.status);
    std::string erro = c.erro;
    // "{m}" stands for the fatal-error header. That header names the file by its canonical path,
    // so symlinks in the working folder's path do not break the match.
    const std::size_t k = erro.find("{m}");
    if (k != std::string::npos)
      erro.replace(k, 3,
                   "erro fatal (59): erro de sintaxe na leitura, arquivo " +
                       (fs::canonical(dir.caminho()) / "m.ric").string());
    // Only a prefix of the length of the expected text is compared, so any lines after it are
    // free.
    EXPECT_EQ(r.erro.substr(0, erro.size()), erro);
    // A refusal, whatever its status, must leave no motor folder behind.
    EXPECT_FALSE(fs::exists(dir.caminho() / "motor"));
  }
}

// Bands whose k, molar mass or temperature differ take the first band's,
// with a warning; bands that leave a gap are warned of.
TEST(ImportaRic, FaixasDiferentesAvisam) {
  DiretorioTrabalho dir(false);
  // The base text has one band from 0 to 1e7 Pa. A second band, from 1.1e7 to 2e7 Pa with other k,
  // m and t, is inserted before it, so that it becomes the first band.
  std::string texto = ric(grao("BATES", "coreDiameter: 0.02, inhibitedEnds: Neither"));
  const std::string faixa =
      "    - {a: 0.0001, k: 1.13, m: 42.0, maxPressure: 10000000.0, minPressure: 0.0, n: 0.3,\n"
      "      t: 1700.0}\n";
  // find is assumed to locate the band exactly as ric writes it. A change to that text in ric
  // would make this replacement throw.
  texto.replace(texto.find(faixa), faixa.size(),
                "    - {a: 0.0002, k: 1.2, m: 40.0, maxPressure: 20000000.0, minPressure: "
                "11000000.0, n: 0.2, t: 1600.0}\n" +
                    faixa);
  dir.escreve("m.ric", texto);
  const Execucao r = dir.executa_com({"--importa-ric", "m.ric", "motor"});
  ASSERT_EQ(r.status, 0) << r.erro;
  // Warnings follow the order of the checks: the differing k, molar mass and temperature come
  // first, giving the first band's values of 1.2, 40.0 and 1600.0. The gap between 1e7 and 1.1e7
  // Pa is warned of after that.
  EXPECT_EQ(r.avisos,
            "aviso: as faixas do propelente teste tem k, massa molar ou temperatura diferentes; "
            "valem os da primeira (k 1.2, 40.0 g/mol, 1600.0 K)\n"
            "aviso: as faixas de 10000000.0 e 11000000.0 Pa nao se encostam: a tabela usa a faixa "
            "de cima entre elas\n");
  // Rows are keyed by each band's upper pressure and sorted upward, although the bands are given
  // in the file in the opposite order. The 1e7 Pa row comes first, then the 2e7 Pa row.
  EXPECT_EQ(dir.le("motor/tabela_pq.txt"),
            "p(Pa) n a(m/s/Pa^n)  faixas do propelente teste do openMotor\r\n"
            "10000000.0 0.3 0.0001\r\n"
            "20000000.0 0.2 0.0002\r\n");
  // The settings file takes the first band's k, molar mass and temperature, matching the first
  // warning.
  EXPECT_NE(dir.le("motor/tavrum.toml").find("k = 1.2\nmassa_molar = 40.0\ntemperatura = 1600.0\n"),
            std::string::npos);
}

#endif  // TAVRUM_COM_YAML
