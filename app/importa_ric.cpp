/*
 * Turns an openMotor .ric motor into a new motor folder: le_ric reads the file, converte maps its
 * propellant, grains, nozzle and settings onto a case, a tavrum.toml and, for a propellant of
 * several bands, a tabela_pq.txt, and cria_pasta_motor writes them. The whole conversion is built
 * in memory before any file is made, so a refusal, which leaves as ErroFatal with status 1,
 * creates nothing. Along the way the conversion collects what was converted, what was not, and
 * warnings. importa_ric prints the warnings on standard error and the two lists on standard
 * output. A build without TAVRUM_COM_YAML only refuses.
 */
#include "app/importa_ric.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/pasta_motor.h"
#include "input/ric.h"
#include "io/erro.h"
#include "io/texto.h"

namespace tavrum {

#ifdef TAVRUM_COM_YAML

namespace {

// A motor the importer cannot map: nothing is made.
constexpr int status_nao_importavel = 1;

// openMotor's throat loss: 0.99 - 0.0333 throatLength/throat, 0.95 at the
// least, a factor of its thrust coefficient as its efficiency is.
constexpr double perda_garganta_maxima = 0.99;
// Worked: a throatLength equal to the throat gives 0.99 - 0.0333 = 0.9567. From a ratio of about
// 1.2 upward the loss stays at 0.95.
constexpr double perda_garganta_por_razao = 0.0333;
constexpr double perda_garganta_minima = 0.95;

// openMotor's throat grows by 2 erosionCoeff p per second (the coefficient
// is a radius rate); erosao_garganta is the diameter's.
constexpr double diametro_por_raio = 2.0;

// The unit of a Custom Grain's points, in metres.
struct Unidade {
  const char* nome;
  double metros;
};
// Matched exactly, case included, against a Custom Grain's dxfUnit. The factor scales every point
// to metres: 50 in mm gives 0.05.
constexpr Unidade unidades[] = {
    {"m", 1.0}, {"cm", 0.01}, {"mm", 0.001}, {"in", 0.0254}, {"ft", 0.3048},
};

// The shape of each openMotor grain and which of its properties become
// which key of a segment. De and L come from every grain's diameter and
// length.
struct Chave {
  const char* ric;
  const char* tavrum;
  // True for a count, which is written as an integer through a long long cast that truncates: 6.0
  // gives 6.
  bool inteira;
};
struct Forma {
  const char* tipo;   // openMotor's type name
  const char* forma;  // the segment's forma; null for the default, "bates"
  std::vector<Chave> chaves;
};

// Built once, on the first call. segmento matches a grain's type against `tipo` exactly, so an
// openMotor type not listed here is refused.
const std::vector<Forma>& formas() {
  static const std::vector<Forma> f = {
      {"BATES", nullptr, {{"coreDiameter", "Di", false}}},
      {"Finocyl",
       "finocyl",
       {{"coreDiameter", "Di", false},
        {"numFins", "aletas", true},
        {"finWidth", "largura_aleta", false},
        {"finLength", "comprimento_aleta", false}}},
      {"Moon Burner", "lua", {{"coreDiameter", "Di", false}, {"coreOffset", "excentricidade", false}}},
      {"Star Grain",
       "estrela",
       {{"numPoints", "pontas", true},
        {"pointWidth", "largura_ponta", false},
        {"pointLength", "comprimento_ponta", false}}},
      {"X Core", "x", {{"slotWidth", "largura_fenda", false}, {"slotLength", "comprimento_fenda", false}}},
      {"C Grain", "fenda_c", {{"slotWidth", "largura_fenda", false}, {"slotOffset", "posicao_fenda", false}}},
      {"D Grain", "d", {{"slotOffset", "posicao_fenda", false}}},
      {"Rod and Tube", "haste_tubo", {{"coreDiameter", "Di", false}, {"rodDiameter", "diametro_haste", false}}},
      {"End Burner", "macico", {}},
      {"Custom Grain", "contorno", {}},
  };
  return f;
}

// Metres to millimetres for the report: 0.0254 becomes 25.4 before real_curto formats it.
std::string mm(double metros) { return real_curto(metros * 1000.0) + " mm"; }

// Both texts pass through ascii_visivel before they are shown. An empty detail still keeps its
// two-space indent.
[[noreturn]] void recusa(const std::string& porque, const std::string& detalhe) {
  throw com_detalhe(ErroFatal(status_nao_importavel,
                              "erro: o motor nao pode ser importado: " + ascii_visivel(porque)),
                    "  " + ascii_visivel(detalhe));
}

// What converte hands back: the files for the new folder, the lines of the report (convertido,
// nao_convertido) and those for standard error (avisos).
struct Importacao {
  std::vector<ArquivoNovo> arquivos;
  std::vector<std::string> convertido, nao_convertido, avisos;
};

// A required number of the grain. A missing one refuses the whole import, naming the grain, its
// type and the key.
double exige(const GraoRic& g, const std::string& qual, const char* chave) {
  const auto v = g.numeros.find(chave);
  if (v == g.numeros.end())
    recusa(qual + " (" + g.tipo + ") nao tem " + chave, "o arquivo esta incompleto");
  return v->second;
}

// The segment's table of the settings file for grain number `i` (from 1).
std::string segmento(const GraoRic& g, std::size_t i, Importacao& r) {
  // The checks come in this order: Conical, an unknown type, then inverted fins. A grain refused
  // here also stops the conversion of every later grain.
  const std::string qual = "o grao " + std::to_string(i);
  if (g.tipo == "Conical")
    recusa(qual + " e Conical, de alma conica",
           "o tavrum so tem segmentos de secao constante ao longo do comprimento");
  const Forma* forma = nullptr;
  for (const Forma& f : formas())
    if (g.tipo == f.tipo) forma = &f;
  if (!forma) recusa(qual + " e do tipo " + g.tipo + ", que o tavrum nao tem", "nada foi criado");
  if (g.logicos.count("invertedFins") && g.logicos.at("invertedFins"))
    recusa(qual + " e um Finocyl de aletas invertidas (invertedFins)",
           "o finocyl do tavrum tem as aletas para fora da alma");

  const double De = exige(g, qual, "diameter"), L = exige(g, qual, "length");
  std::string t = "[[grao.segmento]]   # " + qual + " do openMotor: " + g.tipo + "\n";
  const char* nome_forma = forma->forma;
  // A finocyl with no fin is a round core.
  if (g.tipo == "Finocyl" && exige(g, qual, "numFins") == 0.0) nome_forma = nullptr;
  // With nome_forma null, no forma line is written, the report says bates, and the loop below
  // keeps only Di. A zero-fin Finocyl therefore needs no fin width or length.
  if (nome_forma) t += std::string("forma = \"") + nome_forma + "\"\n";
  t += "De = " + real_curto(De) + "\n";
  t += "L = " + real_curto(L) + "\n";
  std::string feito = qual + " (" + g.tipo + "): " + (nome_forma ? nome_forma : "bates") +
                      ", De " + mm(De) + ", L " + mm(L);
  // Each mapped property is required through exige. `feito` gets the same values for the report,
  // with lengths in mm and counts as integers.
  for (const Chave& c : forma->chaves) {
    if (!nome_forma && std::string(c.tavrum) != "Di") continue;
    const double v = exige(g, qual, c.ric);
    t += std::string(c.tavrum) + " = " +
         (c.inteira ? std::to_string(static_cast<long long>(v)) : real_curto(v)) + "\n";
    feito += std::string(", ") + c.tavrum + " " +
             (c.inteira ? std::to_string(static_cast<long long>(v)) : mm(v));
  }

  // An End Burner always gets one inhibited face. Other grains take theirs from inhibitedEnds: Top
  // and Bottom each count as one face, Both as two, and a missing key as Neither.
  if (g.tipo == "End Burner") {
    t += "faces_inibidas = 1   # queima so na face de tras\n";
    feito += ", queimando so na face de tras";
  } else {
    const auto e = g.textos.find("inhibitedEnds");
    const std::string ends = e == g.textos.end() ? "Neither" : e->second;
    int faces = 0;
    if (ends == "Top" || ends == "Bottom") {
      faces = 1;
    } else if (ends == "Both") {
      faces = 2;
    } else if (ends != "Neither") {
      r.avisos.push_back(qual + ": inhibitedEnds = " + ends +
                         " nao e Neither, Top, Bottom nem Both; as duas faces queimam");
    }
    t += "faces_inibidas = " + std::to_string(faces) + "\n";
    feito += ", faces inibidas " + std::to_string(faces);
  }

  // A Custom Grain's points are scaled by its unit's factor. An unknown unit, or no contour at
  // all, refuses the import.
  if (g.tipo == "Custom Grain") {
    const auto u = g.textos.find("dxfUnit");
    const std::string unidade = u == g.textos.end() ? "m" : u->second;
    const Unidade* achada = nullptr;
    for (const Unidade& x : unidades)
      if (unidade == x.nome) achada = &x;
    if (!achada) recusa(qual + ": dxfUnit = " + unidade + " nao e m, cm, mm, in nem ft", "");
    if (g.pontos.empty()) recusa(qual + " (Custom Grain) nao tem pontos", "");
    // One contour is written as a flat list of [x, y] pairs. Several get one more level of
    // brackets: two contours give contorno = [[[x, y], ...], [[x, y], ...]].
    const bool varios = g.pontos.size() > 1;
    t += "contorno = [";
    for (std::size_t k = 0; k < g.pontos.size(); ++k) {
      if (varios) t += std::string(k ? ", " : "") + "[";
      for (std::size_t j = 0; j < g.pontos[k].size(); ++j)
        t += std::string(j ? ", " : "") + "[" +
             real_curto(g.pontos[k][j].first * achada->metros) + ", " +
             real_curto(g.pontos[k][j].second * achada->metros) + "]";
      if (varios) t += "]";
    }
    t += "]\n";
    feito += ", " + std::to_string(g.pontos.size()) + " contorno(s) de " + unidade + " para m";
  }
  // Only reported: the segment written above has no support.
  if (g.tipo == "Rod and Tube" && g.numeros.count("supportDiameter"))
    r.nao_convertido.push_back(qual + ": supportDiameter " + mm(g.numeros.at("supportDiameter")) +
                               " (a haste do tavrum queima ate o fim)");
  r.convertido.push_back(feito);
  // The blank line ends the table, so each segment starts a table of its own in the toml.
  return t + "\n";
}

// Refuses a motor with no propellant, no band or no throat before it looks at any grain. A nozzle
// number that is absent reads as 0 through `bocal`.
Importacao converte(const MotorRic& m, const std::string& titulo) {
  Importacao r;
  if (!m.propelente) recusa("o motor nao tem propelente", "escolha um no openMotor e salve de novo");
  const PropelenteRic& p = *m.propelente;
  if (p.faixas.empty()) recusa("o propelente " + p.nome + " nao tem faixas (tabs)", "");
  const auto bocal = [&](const char* chave) {
    const auto v = m.bocal.find(chave);
    return v == m.bocal.end() ? 0.0 : v->second;
  };
  if (!m.bocal.count("throat")) recusa("o bocal nao tem garganta (throat)", "");

  Caso c = caso_com_numerica_padrao();
  c.titulo = titulo;
  // The first grain's diameter, core and length fill the case file's own fields, with 0 where that
  // grain lacks them. The segments below carry every grain.
  const GraoRic& primeiro = m.graos.front();
  c.Dg = bocal("throat");
  c.De = primeiro.numeros.count("diameter") ? primeiro.numeros.at("diameter") : 0.0;
  c.Di = primeiro.numeros.count("coreDiameter") ? primeiro.numeros.at("coreDiameter") : 0.0;
  c.L = primeiro.numeros.count("length") ? primeiro.numeros.at("length") : 0.0;
  c.grao = 9;
  c.rho_p = p.densidade;
  // Absent settings take 101325 Pa and 1e-3 s.
  c.pa = m.ajustes.count("ambPressure") ? m.ajustes.at("ambPressure") : 101325.0;
  c.dt = m.ajustes.count("timestep") ? m.ajustes.at("timestep") : 1.0e-3;
  c.npassos = 200000;
  c.Et = 1.0;  // openMotor's temperature is the one it burns at
  c.prop = 0;

  // The segments.
  std::string segmentos;
  for (std::size_t i = 0; i < m.graos.size(); ++i) segmentos += segmento(m.graos[i], i + 1, r);

  // The propellant: one law, or a table of its bands by their upper
  // pressure (the table's row holds up to its pressure).
  const FaixaRic& f0 = p.faixas.front();
  // f0 is the first band in the file's order and gives k, molar mass and temperature. `faixas` is
  // the same list sorted by upper pressure; the sort is stable, so bands with an equal upper
  // pressure keep their order.
  std::vector<FaixaRic> faixas = p.faixas;
  std::stable_sort(faixas.begin(), faixas.end(),
                   [](const FaixaRic& a, const FaixaRic& b) { return a.maxPressure < b.maxPressure; });
  // At most one warning, raised at the first band whose k, molar mass or temperature differs from
  // f0.
  for (const FaixaRic& f : p.faixas)
    if (f.k != f0.k || f.m != f0.m || f.t != f0.t) {
      r.avisos.push_back("as faixas do propelente " + p.nome +
                         " tem k, massa molar ou temperatura diferentes; valem os da primeira "
                         "(k " + real_curto(f0.k) + ", " + real_curto(f0.m) + " g/mol, " +
                         real_curto(f0.t) + " K)");
      break;
    }
  std::string tabela;
  // A single band is a plain power law. Several bands take the case's a and n from the lowest band
  // and set tab_pq = 1 for the table.
  if (faixas.size() == 1) {
    c.a = f0.a;
    c.n = f0.n;
    c.tab_pq = 0;
    r.convertido.push_back("lei de queima: r = a p^n com a " + real_curto(f0.a) + ", n " +
                           real_curto(f0.n) + " (caso.txt, a e n)");
  } else {
    c.a = faixas.front().a;
    c.n = faixas.front().n;
    c.tab_pq = 1;
    // Each line of the table ends in CRLF. A row is a band's upper pressure, then its n, then its
    // a.
    tabela = "p(Pa) n a(m/s/Pa^n)  faixas do propelente " + p.nome + " do openMotor\r\n";
    for (std::size_t i = 0; i < faixas.size(); ++i) {
      tabela += real_curto(faixas[i].maxPressure) + " " + real_curto(faixas[i].n) + " " +
                real_curto(faixas[i].a) + "\r\n";
      // Compares each band's minPressure with the previous band's maxPressure exactly. Bands up to
      // 5e6 Pa and from 5.5e6 Pa warn, and so does any overlap.
      if (i > 0 && faixas[i].minPressure != faixas[i - 1].maxPressure)
        r.avisos.push_back("as faixas de " + real_curto(faixas[i - 1].maxPressure) + " e " +
                           real_curto(faixas[i].minPressure) +
                           " Pa nao se encostam: a tabela usa a faixa de cima entre elas");
    }
    r.convertido.push_back("lei de queima: " + std::to_string(faixas.size()) +
                           " faixas em tabela_pq.txt (tab_pq = 1), ate " +
                           real_curto(faixas.back().maxPressure) +
                           " Pa; abaixo da primeira vale a primeira, acima da ultima a ultima");
  }
  r.convertido.push_back("propelente " + p.nome + ": densidade " + real_curto(p.densidade) +
                         " kg/m3 (caso.txt, rho_p), k " + real_curto(f0.k) + ", massa molar " +
                         real_curto(f0.m) + " g/mol, temperatura " + real_curto(f0.t) +
                         " K (Et = 1)");

  // The nozzle.
  const double Dg = c.Dg, Ds = bocal("exit");
  r.convertido.push_back("garganta " + mm(Dg) + " (caso.txt, Dg)");
  std::string modelo = "[modelo]\nescoamento = \"bifasico\"\n";
  // An exit no wider than the throat, including an absent one that reads as 0, is left out and
  // only reported.
  if (Ds > Dg) {
    modelo += "diametro_saida = " + real_curto(Ds) + "\n";
    r.convertido.push_back("saida " + mm(Ds) + " (diametro_saida)");
  } else {
    r.nao_convertido.push_back("saida " + mm(Ds) + ", nao maior que a garganta");
  }
  // Worked: efficiency 0.9 and a throatLength equal to Dg give perda 0.9567 and an
  // eficiencia_bocal of about 0.861.
  const double razao = m.bocal.count("throatLength") ? bocal("throatLength") / Dg : 0.0;
  const double perda =
      std::max(perda_garganta_minima, perda_garganta_maxima - perda_garganta_por_razao * razao);
  const double eficiencia = (m.bocal.count("efficiency") ? bocal("efficiency") : 1.0) * perda;
  // Written only when it falls in (0, 1]; otherwise the value is only reported.
  if (eficiencia > 0.0 && eficiencia <= 1.0) {
    modelo += "eficiencia_bocal = " + real_curto(eficiencia) + "   # " +
              real_curto(bocal("efficiency")) + " x " + real_curto(perda) +
              ", a perda na garganta do openMotor\n";
    r.convertido.push_back("eficiencia " + real_curto(bocal("efficiency")) + " x perda na garganta " +
                           real_curto(perda) + " = " + real_curto(eficiencia) +
                           " (eficiencia_bocal)");
  } else {
    r.nao_convertido.push_back("eficiencia " + real_curto(bocal("efficiency")) +
                               ": eficiencia_bocal vai de 0 a 1");
  }
  const double alfa = bocal("divAngle");
  // Written only when strictly between 0 and 45 degrees. An angle of 0, which is what an absent
  // key reads as, is left out without a line.
  if (alfa > 0.0 && alfa < 45.0) {
    modelo += "meio_angulo = " + real_curto(alfa) + "\n";
    r.convertido.push_back("meio-angulo da divergencia " + real_curto(alfa) + " graus (meio_angulo)");
  } else if (alfa != 0.0) {
    r.nao_convertido.push_back("meio-angulo da divergencia " + real_curto(alfa) +
                               " graus: meio_angulo vai de 0 a 45");
  }
  const double erosao = bocal("erosionCoeff");
  // Worked: an erosionCoeff of 1e-11 m/(s Pa) for the radius becomes erosao_garganta = 2e-11 for
  // the diameter.
  if (erosao > 0.0) {
    modelo += "erosao_garganta = " + real_curto(diametro_por_raio * erosao) +
              "   # o diametro cresce 2 x erosionCoeff x p por segundo\n";
    r.convertido.push_back("erosao da garganta " + real_curto(erosao) + " m/(s Pa) do raio: " +
                           real_curto(diametro_por_raio * erosao) +
                           " do diametro (erosao_garganta)");
  }
  if (bocal("slagCoeff") != 0.0)
    r.nao_convertido.push_back("escoria na garganta (slagCoeff " + real_curto(bocal("slagCoeff")) +
                               ")");
  // Always reported, whatever the motor.
  r.nao_convertido.push_back(
      "o atrito do openMotor no coeficiente de empuxo (0.99 Cf + 0.01): cerca de 1 % a mais de "
      "empuxo aqui");

  // The simulation's settings.
  r.convertido.push_back("passo de tempo " + real_curto(c.dt) + " s (dt), pressao ambiente " +
                         real_curto(c.pa) + " Pa (pa)");
  std::string involucro;
  // The remaining settings: timestep and ambPressure are already in the case, and a positive
  // maxPressure becomes [involucro]. Every other key, a maxPressure of 0 or less among them, is
  // listed as not converted.
  for (const auto& [chave, valor] : m.ajustes) {
    if (chave == "timestep" || chave == "ambPressure") continue;
    if (chave == "maxPressure" && valor > 0.0) {
      involucro = "[involucro]\npressao_maxima = " + real_curto(valor) + "\n";
      r.convertido.push_back("pressao maxima " + real_curto(valor) +
                             " Pa (pressao_maxima de [involucro])");
      continue;
    }
    r.nao_convertido.push_back("config." + chave + " = " + real_curto(valor) +
                               " (o tavrum tem regra propria)");
  }

  // The toml holds, in order, the model table, the propellant's gas properties from f0, every
  // segment, and then [involucro] if one was made.
  std::string toml = "# Motor " + titulo + ", importado de um arquivo .ric do openMotor.\n"
                     "\n" + modelo + "\n"
                     "[propelente]   # " + ascii_visivel(p.nome) + "\n"
                     "k = " + real_curto(f0.k) + "\n"
                     "massa_molar = " + real_curto(f0.m) + "\n"
                     "temperatura = " + real_curto(f0.t) + "\n"
                     "fracao_condensada = 0.0   # o openMotor nao a tem; o modelo bifasico nao a usa\n"
                     "\n" + segmentos + involucro;
  // The burn-law note is given only when a table was made.
  const NotasCaso notas{
      .queima = tabela.empty() ? "" : "as faixas estao em tabela_pq.txt",
      .propelente = "nao usado: o propelente e o de tavrum.toml",
  };
  r.arquivos = {
      {arquivo_comando, texto_comando()},
      {nome_caso_novo, texto_caso(c, notas)},
      {"tavrum.toml", toml},
  };
  // tabela_pq.txt is made only for a propellant of several bands.
  if (!tabela.empty()) r.arquivos.push_back({"tabela_pq.txt", tabela});
  return r;
}

// A version of openMotor after the 0.6.0 whose files the importer knows.
bool mais_nova(const std::string& versao) {
  // Reads up to three numeric parts split by dots; a missing part stays 0 and each part is capped
  // at 1000000 so that long digit runs cannot overflow. Worked: "0.6.1" gives {0, 6, 1}, which is
  // newer; "0.6" gives {0, 6, 0} and an empty version {0, 0, 0}, neither of them newer.
  int partes[3] = {0, 0, 0};
  std::size_t k = 0;
  for (int& p : partes) {
    while (k < versao.size() && versao[k] >= '0' && versao[k] <= '9')
      p = std::min(p * 10 + (versao[k++] - '0'), 1000000);
    if (k < versao.size() && versao[k] == '.') ++k;
  }
  const int conhecida[3] = {0, 6, 0};
  return std::lexicographical_compare(conhecida, conhecida + 3, partes, partes + 3);
}

// For the report: the absolute, lexically normalised path, or the path as given when it cannot be
// made absolute.
std::string absoluto(const std::string& caminho) {
  std::error_code ec;
  const std::filesystem::path p = std::filesystem::absolute(caminho, ec);
  return ascii_visivel(ec ? caminho : p.lexically_normal().string());
}

}  // namespace

// The title comes from the .ric file's name without its extension, through titulo_da_pasta.
void importa_ric(const Criacao& criacao, std::string_view programa) {
  const MotorRic m = le_ric(criacao.ric);
  const std::string titulo =
      titulo_da_pasta(std::filesystem::path(criacao.ric).stem().string());
  const Importacao r = converte(m, titulo);
  cria_pasta_motor(criacao.pasta, r.arquivos);

  // Warnings are printed only after the folder is written, so a refused import never shows them.
  if (mais_nova(m.versao))
    (void)std::fprintf(stderr, "aviso: o arquivo e do openMotor %s, mais novo que o 0.6.0 que "
                               "o importador conhece: confira o que foi convertido\n",
                       ascii_visivel(m.versao).c_str());
  for (const std::string& a : r.avisos)
    (void)std::fprintf(stderr, "aviso: %s\n", ascii_visivel(a).c_str());
  // The report names both paths and ends with the command that runs the new folder.
  std::string texto = "Motor importado de " + absoluto(criacao.ric) +
                      (m.versao.empty() ? "" : " (openMotor " + ascii_visivel(m.versao) + ")") +
                      " em " + absoluto(criacao.pasta) + "\nConvertido:\n";
  for (const std::string& s : r.convertido) texto += "  " + ascii_visivel(s) + "\n";
  texto += "Nao convertido:\n";
  for (const std::string& s : r.nao_convertido) texto += "  " + ascii_visivel(s) + "\n";
  texto += "Nada foi simulado. Para rodar:\n  " + comando_que_roda(programa, criacao.pasta) + "\n";
  (void)std::fputs(texto.c_str(), stdout);
}

#else

// This build refuses any .ric file with status 1, before reading it.
void importa_ric(const Criacao&, std::string_view) {
  throw com_detalhe(ErroFatal(1, "erro: esta versao do tavrum nao le arquivos .ric"),
                    "  ela foi compilada sem a biblioteca yaml-cpp (Debian: libyaml-cpp-dev)");
}

#endif  // TAVRUM_COM_YAML

}  // namespace tavrum
