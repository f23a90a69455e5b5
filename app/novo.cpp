#include "app/novo.h"

#include <cstdio>
#include <filesystem>

#include "app/pasta_motor.h"
#include "io/erro.h"
#include "io/texto.h"

namespace tavrum {

namespace {

// A command line that names no preset the program knows.
constexpr int status_propelente_desconhecido = 2;

// The 54 mm motor: three BATES segments of 46 x 20 x 78 mm (a length near
// (3 De + Di)/2, where a BATES segment burns most neutrally), a 12 mm throat
// (Kn 200 at ignition, a port 2.8 times the throat's area) and a 28 mm exit.
// With KNSB it peaks near 26.5 bar and gives about 649 N s, a J380.
constexpr double De = 0.046, Di = 0.020, L = 0.078;
constexpr double Dg = 0.012, Ds = 0.028;
constexpr int segmentos = 3;

// What the case file carries of each preset: its typical density, and one
// power law near the motor's pressure for a case run without the settings
// file (the preset's own law replaces it). Values from the preset tables.
struct PropelenteNovo {
  const char* nome;
  double rho_p;  // kg/m3, as cast
  double a, n;   // m/s/Pa^n: the band or law around 2 to 4 MPa
};

constexpr PropelenteNovo dados_propelentes[] = {
    {"KNSB", 1750.0, 9.3968e-3, -0.013},
    {"KNDX", 1785.0, 2.8605e-7, 0.688},
    {"KNSU", 1800.0, 1.0069e-4, 0.319},
    {"KNER", 1730.0, 1.2384e-5, 0.395},
};

const PropelenteNovo* acha_propelente(std::string_view nome) {
  for (const PropelenteNovo& p : dados_propelentes) {
    std::string_view n = p.nome;
    bool igual = n.size() == nome.size();
    for (std::size_t k = 0; igual && k < n.size(); ++k)
      igual = n[k] == nome[k] || (nome[k] >= 'a' && nome[k] <= 'z' && n[k] == nome[k] - 32);
    if (igual) return &p;
  }
  return nullptr;
}

std::string texto_toml(const PropelenteNovo& p, const std::string& titulo) {
  std::string t =
      "# Motor " + titulo + ", feito por tavrum --novo: 54 mm, tres segmentos BATES de " +
      p.nome +
      ".\n"
      "# Mude os valores e rode de novo; os do arquivo do caso estao em caso.txt.\n"
      "\n"
      "[modelo]\n"
      "escoamento = \"bifasico\"   # o modelo que da pressoes de motor real (\"gas\": o do caso)\n"
      "eficiencia_bocal = 0.85    # perdas do bocal: divergencia, particulas, calor\n"
      "diametro_saida = " + real_curto(Ds) + "     # m; 0 expande ate a pressao ambiente\n"
      "\n"
      "[propelente]\n"
      "nome = \"" + p.nome + "\"   # k, massa molar, temperatura e lei de queima do propelente\n"
      "\n"
      "# Os segmentos, da frente para o bocal (m). faces_inibidas: 0, 1 ou 2.\n";
  for (int s = 0; s < segmentos; ++s)
    t += "[[grao.segmento]]\n"
         "De = " + real_curto(De) + "\n"
         "Di = " + real_curto(Di) + "\n"
         "L = " + real_curto(L) + "\n"
         "faces_inibidas = 0\n"
         "\n";
  t += "[involucro]\n"
       "diametro_mm = 54\n"
       "comprimento_mm = 300\n"
       "# massa_vazia = 0.5          # kg, o motor vazio: os simuladores de voo precisam dela\n"
       "# pressao_maxima = 6.0e6     # Pa, a pressao que o involucro aguenta\n";
  return t;
}

Caso caso_novo(const PropelenteNovo& p, const std::string& titulo) {
  Caso c = caso_com_numerica_padrao();
  c.titulo = titulo;
  c.Dg = Dg;
  c.De = De;
  c.Di = Di;
  c.L = L;
  c.grao = 9;
  c.rho_p = p.rho_p;
  c.a = p.a;
  c.n = p.n;
  c.dt = 1.0e-3;
  c.tab_pq = 0;
  c.prop = 0;
  return c;
}

// The command file, the case file and the settings file of the new motor.
std::vector<ArquivoNovo> arquivos_motor_novo(const PropelenteNovo& propelente,
                                             const std::string& titulo) {
  const PropelenteNovo* p = &propelente;
  const NotasCaso notas{
      .queima = std::string("nao usado: a lei de queima e a do propelente ") + p->nome +
                " de tavrum.toml",
      .propelente = std::string("nao usado: o propelente e o ") + p->nome + " de tavrum.toml",
  };
  return {
      {arquivo_comando, texto_comando()},
      {nome_caso_novo, texto_caso(caso_novo(*p, titulo), notas)},
      {"tavrum.toml", texto_toml(*p, titulo)},
  };
}

}  // namespace

void cria_motor_novo(const Criacao& criacao, std::string_view programa) {
  const std::string nome = criacao.propelente.empty() ? "KNSB" : criacao.propelente;
  const PropelenteNovo* p = acha_propelente(nome);
  if (!p) {
    std::string lista;
    for (const char* n : propelentes_novo) lista += std::string(lista.empty() ? "" : ", ") + n;
    throw com_detalhe(ErroFatal(status_propelente_desconhecido,
                                "erro: propelente desconhecido: " + ascii_visivel(nome)),
                      "  os propelentes sao " + lista);
  }
  const std::string titulo = titulo_da_pasta(criacao.pasta);
  cria_pasta_motor(criacao.pasta, arquivos_motor_novo(*p, titulo));

  std::error_code ec;
  const std::filesystem::path onde = std::filesystem::absolute(criacao.pasta, ec);
  const std::string texto =
      "Motor novo em " + ascii_visivel(ec ? criacao.pasta : onde.lexically_normal().string()) +
      ":\n"
      "  tavrum_1p4.in  nomeia o arquivo do caso\n"
      "  caso.txt       o caso: garganta, grao, massa especifica, passo de tempo\n"
      "  tavrum.toml    modelo bifasico, propelente " + p->nome +
      ", tres segmentos BATES de 46 x 20 x 78 mm\n"
      "  output/        os resultados de cada corrida\n"
      "  temp/\n"
      "Para rodar:\n"
      "  " + comando_que_roda(programa, criacao.pasta) + "\n";
  (void)std::fputs(texto.c_str(), stdout);
}

}  // namespace tavrum
