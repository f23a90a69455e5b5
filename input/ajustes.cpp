#include "input/ajustes.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <system_error>
#include <tuple>
#include <utility>

#include <toml++/toml.h>

#include "io/arquivo.h"
#include "io/erro.h"
#include "io/texto.h"
#include "input/varredura_toml.h"
#include "models/formas/catalogo.h"
#include "models/predefinidos.h"

namespace tavrum {

namespace {

// The checks go on past a fault and keep the one that comes first in the
// file, so that the message names the first thing to mend, whatever order
// the tables were written in (toml++ hands a table's keys sorted by name).

struct Falha {
  uint32_t linha, coluna;
  std::string chave;  // "modelo.escoamento"; empty for a fault of the TOML itself
  std::string texto;  // what is wrong
};

struct Verificacao {
  std::optional<Falha> primeira;
  int64_t falhas = 0;  // all found, so that a part can tell whether it added one
};

void registra(Verificacao& v, const toml::source_region& onde, std::string chave,
              std::string texto) {
  Falha f{.linha = onde.begin.line,
          .coluna = onde.begin.column,
          .chave = std::move(chave),
          .texto = std::move(texto)};
  ++v.falhas;
  if (!v.primeira || std::tie(f.linha, f.coluna) < std::tie(v.primeira->linha, v.primeira->coluna))
    v.primeira = std::move(f);
}

// Kind 70 with its second line, in plain ASCII: the file's own bytes (a key,
// a string, toml++'s description quoting them) outside printable ASCII as \xHH.
[[noreturn]] void lanca(const std::string& caminho, const Falha& f) {
  std::string linha = "  na linha " + std::to_string(f.linha) + ", coluna " + std::to_string(f.coluna);
  if (!f.chave.empty()) linha += " (chave " + f.chave + ")";
  linha += ": " + f.texto;
  throw com_detalhe(falha_arquivo(TipoErro::ajustes, caminho), ascii_visivel(linha));
}

// Where a key's fault is: at the key, or at its value when toml++ kept no
// position for the key (a table it made implicitly).
const toml::source_region& posicao(const toml::key& chave, const toml::node& valor) {
  return chave.source().begin.line > 0 ? chave.source() : valor.source();
}

// A real in its shortest exact form, written as a real ("1000.0", not
// "1000"), so that a message can say it is no integer.
std::string numero(double v) {
  char b[32];
  const auto r = std::to_chars(b, b + sizeof b, v);
  std::string s(b, r.ptr);
  if (s.find_first_not_of("-0123456789") == std::string::npos) s += ".0";
  return s;
}

// A value as a message shows it: a string quoted (its first bytes, as the
// case reader shows a record), a number or a boolean as written, anything
// else by what it is.
constexpr std::size_t max_mostrado = 60;
std::string mostra(const toml::node& no) {
  switch (no.type()) {
    case toml::node_type::string: {
      const std::string& s = no.as_string()->get();
      if (s.size() <= max_mostrado) return '"' + s + '"';
      return '"' + s.substr(0, max_mostrado) + "\"...";
    }
    case toml::node_type::integer:
      return std::to_string(no.as_integer()->get());
    case toml::node_type::floating_point:
      return numero(no.as_floating_point()->get());
    case toml::node_type::boolean:
      return no.as_boolean()->get() ? "true" : "false";
    case toml::node_type::table:
      return "uma tabela";
    case toml::node_type::array:
      return "uma lista";
    case toml::node_type::date:
      return "uma data";
    case toml::node_type::time:
      return "uma hora";
    case toml::node_type::date_time:
      return "uma data e hora";
    case toml::node_type::none:
      break;
  }
  return "um valor";
}

// A range of reals; `falha` completes "<value> ...".
struct Faixa {
  double min, max;
  bool inclui_min, inclui_max;
  const char* falha;
};

constexpr double infinito = std::numeric_limits<double>::infinity();
constexpr Faixa positivo{0.0, infinito, false, false, "nao e maior que 0"};
constexpr Faixa nao_negativo{0.0, infinito, true, false, "nao e maior ou igual a 0"};
constexpr Faixa eficiencia{0.0, 1.0, false, true, "nao esta em (0, 1]"};
constexpr Faixa razao_calores{1.0, infinito, false, false, "nao e maior que 1"};
constexpr Faixa fracao{0.0, 1.0, true, false, "nao esta em [0, 1)"};
// A conical divergence's half-angle in degrees.
constexpr Faixa meio_angulo{0.0, 45.0, false, false, "nao esta em (0, 45) graus"};
// A relative standard deviation: three of them still leave the value
// positive, since the samples are drawn within three deviations.
// A molar mass below 1 kg/kmol (lighter than a hydrogen atom) or a flame
// above 10,000 K is no propellant: the run would go on to figures no motor
// gives (a typed exponent, a unit slip).
constexpr Faixa massa_molar{1.0, infinito, true, false, "nao e maior ou igual a 1 (kg/kmol)"};
constexpr Faixa temperatura{0.0, 10000.0, false, true, "nao esta em (0, 10000] (K)"};
constexpr Faixa desvio{0.0, 1.0 / 3.0, true, false, "nao esta em [0, 1/3)"};
// Any finite real: a shape's own checks judge its values.
constexpr Faixa qualquer{-infinito, infinito, false, false, ""};

bool contem(const Faixa& f, double v) {
  return (f.inclui_min ? v >= f.min : v > f.min) && (f.inclui_max ? v <= f.max : v < f.max);
}

struct FaixaInteira {
  int64_t min, max;
  const char* falha;
};

constexpr FaixaInteira faixa_amostras{2, 10000000, "nao esta entre 2 e 10000000"};
constexpr FaixaInteira faixa_semente{0, 4294967295, "nao esta entre 0 e 4294967295"};
constexpr FaixaInteira faixa_faces{0, 2, "nao e 0, 1 nem 2"};
constexpr FaixaInteira faixa_segmentos{1, max_segmentos, "nao esta entre 1 e 10000"};
static_assert(max_segmentos == 10000, "the message above names the limit");

// A real in range: a TOML integer stands for the real of its value.
std::optional<double> real(Verificacao& v, const toml::node& no, const std::string& chave,
                           const Faixa& f) {
  double x;
  if (const auto* i = no.as_integer()) {
    x = static_cast<double>(i->get());
  } else if (const auto* r = no.as_floating_point()) {
    x = r->get();
  } else {
    registra(v, no.source(), chave, mostra(no) + " nao e um numero");
    return std::nullopt;
  }
  if (!std::isfinite(x)) {
    registra(v, no.source(), chave, mostra(no) + " nao e um numero finito");
    return std::nullopt;
  }
  if (!contem(f, x)) {
    registra(v, no.source(), chave, mostra(no) + " " + f.falha);
    return std::nullopt;
  }
  return x;
}

std::optional<int64_t> inteiro(Verificacao& v, const toml::node& no, const std::string& chave,
                               const FaixaInteira& f) {
  const auto* i = no.as_integer();
  if (!i) {
    registra(v, no.source(), chave, mostra(no) + " nao e um inteiro");
    return std::nullopt;
  }
  if (i->get() < f.min || i->get() > f.max) {
    registra(v, no.source(), chave, mostra(no) + " " + f.falha);
    return std::nullopt;
  }
  return i->get();
}

// A string, as its UTF-8 bytes.
std::optional<std::string> texto(Verificacao& v, const toml::node& no, const std::string& chave) {
  const auto* s = no.as_string();
  if (!s) {
    registra(v, no.source(), chave, mostra(no) + " nao e um texto");
    return std::nullopt;
  }
  return s->get();
}

std::optional<bool> booleano(Verificacao& v, const toml::node& no, const std::string& chave) {
  const auto* b = no.as_boolean();
  if (!b) {
    registra(v, no.source(), chave, mostra(no) + " nao e true nem false");
    return std::nullopt;
  }
  return b->get();
}

const toml::table* tabela(Verificacao& v, const toml::node& no, const std::string& chave) {
  const auto* t = no.as_table();
  if (!t) registra(v, no.source(), chave, mostra(no) + " nao e uma tabela");
  return t;
}

void chave_desconhecida(Verificacao& v, const toml::key& k, const toml::node& no,
                        const std::string& tabela, const char* chaves) {
  registra(v, posicao(k, no), tabela + "." + std::string(k.str()),
           "chave desconhecida; as chaves de [" + tabela + "] sao " + chaves);
}

void le_modelo(Verificacao& v, const toml::table& t, Modelo& m) {
  for (const auto& [k, no] : t) {
    const std::string chave = "modelo." + std::string(k.str());
    if (k == "escoamento") {
      const auto s = texto(v, no, chave);
      if (!s) continue;
      if (*s == "gas") {
        m.escoamento = Escoamento::gas;
      } else if (*s == "bifasico") {
        m.escoamento = Escoamento::bifasico;
      } else {
        registra(v, no.source(), chave, mostra(no) + " nao e \"gas\" nem \"bifasico\"");
      }
    } else if (k == "eficiencia_bocal") {
      if (const auto x = real(v, no, chave, eficiencia)) m.eficiencia_bocal = *x;
    } else if (k == "diametro_saida") {
      if (const auto x = real(v, no, chave, nao_negativo)) m.diametro_saida = *x;
    } else if (k == "meio_angulo") {
      if (const auto x = real(v, no, chave, meio_angulo)) m.meio_angulo = *x;
    } else if (k == "erosao_garganta") {
      if (const auto x = real(v, no, chave, nao_negativo)) m.erosao_garganta = *x;
    } else {
      chave_desconhecida(v, k, no, "modelo",
                         "escoamento, eficiencia_bocal, diametro_saida, meio_angulo e "
                         "erosao_garganta");
    }
  }
}

// The four constants of a user's propellant, which make sense only together
// unless a preset gives them.
struct ChavePropelente {
  const char* nome;
  double PropelenteUsuario::*campo;
  Faixa faixa;
};

constexpr ChavePropelente chaves_propelente[] = {
    {"k", &PropelenteUsuario::k, razao_calores},
    {"massa_molar", &PropelenteUsuario::massa_molar, massa_molar},
    {"temperatura", &PropelenteUsuario::temperatura, temperatura},
    {"fracao_condensada", &PropelenteUsuario::fracao_condensada, fracao},
};

// Keys that only the two-phase model reads: where they were, for the fault
// when the model turns out to be the case file's.
struct ChaveBifasica {
  toml::source_region onde;
  std::string chave;
  std::string texto;
};

// [erosao]: the erosive burning's alfa (which turns it on) and beta.
void le_erosao(Verificacao& v, const toml::key& k_tabela, const toml::table& t, Modelo& m,
               std::vector<ChaveBifasica>& bifasicas) {
  bifasicas.push_back({.onde = posicao(k_tabela, t), .chave = "erosao", .texto = "[erosao]"});
  for (const auto& [k, no] : t) {
    const std::string chave = "erosao." + std::string(k.str());
    if (k == "alfa") {
      if (const auto x = real(v, no, chave, nao_negativo)) m.erosao.alfa = *x;
    } else if (k == "beta") {
      if (const auto x = real(v, no, chave, nao_negativo)) m.erosao.beta = *x;
    } else {
      chave_desconhecida(v, k, no, "erosao", "alfa e beta");
    }
  }
}

// [propelente] taxa_queima: [[p, r], ...] in Pa and m/s, at least two rows,
// the pressures strictly increasing, every value positive.
std::optional<TaxaQueima> le_taxa_queima(Verificacao& v, const toml::node& no) {
  const std::string chave = "propelente.taxa_queima";
  const toml::array* linhas = no.as_array();
  if (!linhas) {
    registra(v, no.source(), chave,
             mostra(no) + " nao e uma lista de linhas [p, r] (Pa, m/s): taxa_queima = "
                          "[[1.0e6, 5.4e-3], [5.0e6, 7.3e-3]]");
    return std::nullopt;
  }
  if (linhas->size() < 2) {
    registra(v, no.source(), chave,
             "a tabela tem " + std::to_string(linhas->size()) +
                 (linhas->size() == 1 ? " linha" : " linhas") +
                 "; sao precisas ao menos 2 linhas [p, r] para interpolar");
    return std::nullopt;
  }
  std::vector<PontoTaxa> pontos;
  bool valida = true;
  for (std::size_t j = 0; j < linhas->size(); ++j) {
    const toml::node& linha = (*linhas)[j];
    const std::string onde = chave + "[" + std::to_string(j + 1) + "]";
    const toml::array* par = linha.as_array();
    if (!par || par->size() != 2) {
      registra(v, linha.source(), onde,
               mostra(linha) + " nao e uma linha [p, r] de dois numeros (Pa, m/s)");
      valida = false;
      continue;
    }
    const auto p = real(v, (*par)[0], onde, positivo);
    const auto r = real(v, (*par)[1], onde, positivo);
    if (!p || !r) {
      valida = false;
      continue;
    }
    if (!pontos.empty() && !(*p > pontos.back().p)) {
      registra(v, (*par)[0].source(), onde,
               "p = " + numero(*p) + " Pa nao passa do da linha anterior, " +
                   numero(pontos.back().p) + " Pa: as pressoes devem crescer linha a linha");
      valida = false;
    }
    pontos.push_back({.p = *p, .r = *r});
  }
  if (!valida) return std::nullopt;
  return TaxaQueima::medida(pontos);
}

void le_propelente(Verificacao& v, const toml::key& k_tabela, const toml::table& t, Modelo& m,
                   std::vector<ChaveBifasica>& bifasicas) {
  PropelenteUsuario p{};
  std::array<bool, std::size(chaves_propelente)> dada{};
  std::array<bool, std::size(chaves_propelente)> valida{};
  const Predefinido* preset = nullptr;
  std::optional<double> k_bocal;
  std::optional<TaxaQueima> taxa;
  const toml::node* no_k_bocal = nullptr;
  for (const auto& [k, no] : t) {
    const std::string chave = "propelente." + std::string(k.str());
    if (k == "nome") {
      const auto s = texto(v, no, chave);
      if (!s) continue;
      preset = predefinido(*s);
      if (!preset) {
        registra(v, no.source(), chave,
                 mostra(no) + " nao e um propelente predefinido; os predefinidos sao " +
                     nomes_predefinidos() + " (maiusculas ou minusculas)");
        continue;
      }
      bifasicas.push_back({.onde = posicao(k, no),
                           .chave = chave,
                           .texto = "um propelente predefinido"});
      continue;
    }
    if (k == "k_bocal") {
      no_k_bocal = &no;
      k_bocal = real(v, no, chave, razao_calores);
      bifasicas.push_back({.onde = posicao(k, no), .chave = chave, .texto = "k_bocal"});
      continue;
    }
    if (k == "taxa_queima") {
      taxa = le_taxa_queima(v, no);
      bifasicas.push_back({.onde = posicao(k, no), .chave = chave, .texto = "taxa_queima"});
      continue;
    }
    bool conhecida = false;
    for (std::size_t j = 0; j < std::size(chaves_propelente); ++j) {
      const ChavePropelente& c = chaves_propelente[j];
      if (k != c.nome) continue;
      conhecida = true;
      dada[j] = true;  // given, even when its value is at fault
      if (const auto x = real(v, no, chave, c.faixa)) {
        p.*(c.campo) = *x;
        valida[j] = true;
      }
    }
    if (!conhecida)
      chave_desconhecida(v, k, no, "propelente",
                         "nome, k, k_bocal, massa_molar, temperatura, fracao_condensada e "
                         "taxa_queima");
  }
  m.lei = taxa;

  // A preset: its constants and law, each replaced by a key given beside it.
  if (preset) {
    PropelenteUsuario c{.k = preset->k,
                        .massa_molar = preset->massa_molar,
                        .temperatura = preset->temperatura,
                        .fracao_condensada = preset->fracao_condensada};
    m.k_bocal = preset->k_bocal;
    for (std::size_t j = 0; j < std::size(chaves_propelente); ++j) {
      if (!valida[j]) continue;
      c.*(chaves_propelente[j].campo) = p.*(chaves_propelente[j].campo);
      m.predefinido_alterado = true;
    }
    if (k_bocal) {
      m.k_bocal = *k_bocal;
      m.predefinido_alterado = true;
    }
    m.propelente = c;
    m.predefinido = preset->nome;
    if (!m.lei) m.lei = preset->lei;
    return;
  }

  std::string faltam;
  std::size_t dadas = 0;
  for (std::size_t j = 0; j < std::size(chaves_propelente); ++j) {
    if (dada[j]) {
      ++dadas;
    } else {
      faltam += std::string(faltam.empty() ? "" : ", ") + chaves_propelente[j].nome;
    }
  }
  if (dadas == 0) {
    // The fits, as without [propelente], with a measured law if given; the
    // fits have one k for the flow and the nozzle.
    if (no_k_bocal)
      registra(v, no_k_bocal->source(), "propelente.k_bocal",
               "k_bocal sem o propelente: de nome = \"KNSB\" (ou outro predefinido) ou k, "
               "massa_molar, temperatura e fracao_condensada; os ajustes de prop tem um so k");
    return;
  }
  if (dadas < std::size(chaves_propelente)) {
    registra(v, posicao(k_tabela, t), "propelente",
             "falta " + faltam +
                 "; o propelente do usuario precisa de k, massa_molar, temperatura e "
                 "fracao_condensada, todas ou nenhuma");
    return;
  }
  m.k_bocal = k_bocal;
  m.propelente = p;
}

// The keys of a segment of shape `nome` (`chaves`, the registry's), as the
// messages list them.
std::string chaves_segmento(const std::vector<std::string>& chaves) {
  std::vector<std::string> todas{"forma", "De"};
  todas.insert(todas.end(), chaves.begin(), chaves.end());
  todas.insert(todas.end(), {"L", "faces_inibidas"});
  return lista_e(todas);
}

// The shapes that read a key, for a key given to a shape that does not.
std::vector<std::string> formas_que_leem(const std::string& chave) {
  std::vector<std::string> formas;
  for (const std::string& nome : nomes_formas()) {
    const std::vector<std::string> c = *chaves_da_forma(nome);
    if (std::find(c.begin(), c.end(), chave) != c.end()) formas.push_back(nome);
  }
  return formas;
}

// A key of some other shape, given to `nome`, which does not read it.
void chave_de_outra_forma(Verificacao& v, const toml::key& k, const toml::node& no,
                          const std::string& chave, const std::string& nome,
                          const std::vector<std::string>& formas) {
  registra(v, posicao(k, no), chave,
           "a forma '" + nome + "' nao le a chave " + std::string(k.str()) + " (que e de " +
               lista_e(formas) + "); as chaves de um segmento '" + nome + "' sao " +
               chaves_segmento(*chaves_da_forma(nome)));
}

// contorno: one outline, or a list of outlines, of [x, y] points (m).
std::optional<std::vector<Contorno>> le_contornos(Verificacao& v, const toml::node& no,
                                                 const std::string& chave) {
  const toml::array* a = no.as_array();
  if (!a || a->empty()) {
    registra(v, no.source(), chave,
             mostra(no) + " nao e um contorno: de uma lista de pontos [x, y] em metros, ou uma "
                          "lista de contornos");
    return std::nullopt;
  }
  // A list of outlines when its first item is a list of lists.
  const toml::array* primeiro = (*a)[0].as_array();
  const bool varios = primeiro && !primeiro->empty() && (*primeiro)[0].is_array();
  std::vector<Contorno> lidos;
  bool bom = true;
  const auto le_um = [&](const toml::node& n, std::size_t numero) {
    const std::string qual = varios ? " do contorno " + std::to_string(numero) : std::string();
    const toml::array* pontos = n.as_array();
    if (!pontos) {
      registra(v, n.source(), chave, mostra(n) + " nao e um contorno (uma lista de pontos [x, y])");
      bom = false;
      return;
    }
    Contorno c;
    for (std::size_t j = 0; j < pontos->size(); ++j) {
      const toml::node& p = (*pontos)[j];
      const toml::array* xy = p.as_array();
      const auto numero_finito = [](const toml::node& q) {
        const std::optional<double> x = q.value<double>();
        return x && std::isfinite(*x) && (q.is_integer() || q.is_floating_point());
      };
      if (!xy || xy->size() != 2 || !numero_finito((*xy)[0]) || !numero_finito((*xy)[1])) {
        registra(v, p.source(), chave,
                 "o ponto " + std::to_string(j + 1) + qual + ", " + mostra(p) +
                     ", nao e um par [x, y] de numeros (em metros)");
        bom = false;
        return;
      }
      c.push_back({*(*xy)[0].value<double>(), *(*xy)[1].value<double>()});
    }
    lidos.push_back(std::move(c));
  };
  if (varios) {
    for (std::size_t k = 0; k < a->size(); ++k) le_um((*a)[k], k + 1);
  } else {
    le_um(no, 1);
  }
  if (!bom) return std::nullopt;
  return lidos;
}

// Where a segment of any shape comes from: its table's name in messages
// ("grao.segmento" or "grao"), the table and where it starts, and whether
// it is [grao]'s copies, whose count the table also holds and whose De, Di
// and L the case gives unless the table does.
struct TabelaForma {
  std::string nome;
  const toml::table& t;
  const toml::source_region& onde;
  bool copias;
};

// A segment of the shape `nome` (a name the registry knows): De, L,
// faces_inibidas and the keys the shape reads, then the shape's own checks,
// each named at its key. `d` holds what the table does not give.
DescricaoSegmento le_forma(Verificacao& v, const TabelaForma& tf, const std::string& nome,
                           DescricaoSegmento d, std::vector<std::string>& avisos) {
  const int64_t antes = v.falhas;
  const std::vector<std::string> chaves = *chaves_da_forma(nome);
  const auto le = [&chaves](const std::string& c) {
    return std::find(chaves.begin(), chaves.end(), c) != chaves.end();
  };
  d.forma = nome;
  // A core only for the shapes that have one; a segment's must be given.
  if (!le("Di")) {
    d.Di = 0.0;
  } else if (!tf.copias) {
    d.Di = std::numeric_limits<double>::quiet_NaN();
  }
  for (const auto& [k, no] : tf.t) {
    const std::string ks(k.str());
    const std::string chave = tf.nome + "." + ks;
    if (ks == "forma" || (tf.copias && ks == "segmentos")) continue;
    if (ks == "De") {
      if (const auto x = real(v, no, chave, positivo)) d.De = *x;
    } else if (ks == "L") {
      if (const auto x = real(v, no, chave, positivo)) d.L = *x;
    } else if (ks == "faces_inibidas") {
      if (const auto f = inteiro(v, no, chave, faixa_faces)) d.faces_inibidas = static_cast<int32_t>(*f);
    } else if (le(ks)) {
      if (ks == "contorno") {
        if (auto c = le_contornos(v, no, chave)) d.contorno = std::move(*c);
      } else if (const auto x = real(v, no, chave, qualquer)) {
        if (ks == "Di") {
          d.Di = *x;
        } else {
          d.valores.push_back({ks, *x});
        }
      }
    } else if (const std::vector<std::string> outras = formas_que_leem(ks); !outras.empty()) {
      chave_de_outra_forma(v, k, no, chave, nome, outras);
    } else {
      registra(v, posicao(k, no), chave,
               "chave desconhecida; as chaves de um segmento '" + nome + "' sao " +
                   chaves_segmento(chaves) + (tf.copias ? ", e segmentos em [grao]" : ""));
    }
  }
  if (!tf.copias) {
    for (const char* c : {"De", "L"})
      if (!tf.t.contains(c))
        registra(v, tf.onde, tf.nome + "." + c, std::string("falta ") + c + " neste segmento");
  }
  // The shape's checks only on values read whole: a value that was not read
  // would be reported missing in place of its own fault.
  if (v.falhas != antes) return d;
  const FormaCriada criada = cria_forma(d);
  for (const ProblemaForma& p : criada.problemas) {
    const toml::node* no = tf.t.get(p.chave);
    registra(v, no ? no->source() : tf.onde, tf.nome + "." + p.chave, p.texto);
  }
  for (const ProblemaForma& a : criada.avisos)
    avisos.push_back(tf.nome + " na linha " + std::to_string(tf.onde.begin.line) +
                     " de tavrum.toml: " + a.texto + "; a parte da porta junto ao involucro nao "
                     "queima, confira as medidas");
  return d;
}

// The shape a table names, or none (bates, as before shapes were named);
// null after a fault.
struct FormaNomeada {
  bool falhou = false;
  std::optional<std::string> nome;  // a shape other than bates
};
FormaNomeada forma_da_tabela(Verificacao& v, const toml::table& t, const std::string& tabela) {
  const toml::node* no = t.get("forma");
  if (!no) return {};
  const std::optional<std::string> s = texto(v, *no, tabela + ".forma");
  if (!s) return {.falhou = true, .nome = std::nullopt};
  if (!chaves_da_forma(*s)) {
    registra(v, no->source(), tabela + ".forma",
             mostra(*no) + " nao e uma forma; as formas sao " + lista_e(nomes_formas()));
    return {.falhou = true, .nome = std::nullopt};
  }
  if (*s == "bates") return {};
  return {.falhou = false, .nome = s};
}

void le_segmento(Verificacao& v, const toml::table& t, std::vector<DescricaoSegmento>& segmentos,
                 std::vector<std::string>& avisos) {
  const FormaNomeada forma = forma_da_tabela(v, t, "grao.segmento");
  if (forma.falhou) {
    segmentos.push_back({});
    return;
  }
  if (forma.nome) {
    segmentos.push_back(le_forma(
        v, {.nome = "grao.segmento", .t = t, .onde = t.source(), .copias = false}, *forma.nome,
        {}, avisos));
    return;
  }
  std::optional<double> De, Di, L;
  int32_t faces = 0;
  const toml::node* no_Di = nullptr;
  bool desconhecida = false;
  for (const auto& [k, no] : t) {
    const std::string chave = "grao.segmento." + std::string(k.str());
    if (k == "forma") continue;
    if (k == "De") {
      De = real(v, no, chave, positivo);
    } else if (k == "Di") {
      Di = real(v, no, chave, nao_negativo);
      no_Di = &no;
    } else if (k == "L") {
      L = real(v, no, chave, positivo);
    } else if (k == "faces_inibidas") {
      if (const auto f = inteiro(v, no, chave, faixa_faces)) faces = static_cast<int32_t>(*f);
    } else if (const std::vector<std::string> outras = formas_que_leem(std::string(k.str()));
               !outras.empty()) {
      chave_de_outra_forma(v, k, no, chave, "bates", outras);
      desconhecida = true;
    } else {
      chave_desconhecida(v, k, no, "grao.segmento", "De, Di, L e faces_inibidas");
      desconhecida = true;
    }
  }
  // A key misspelt ("de") is the fault to name, not the key it misses.
  for (const char* nome : {"De", "Di", "L"}) {
    if (!desconhecida && !t.contains(nome))
      registra(v, t.source(), std::string("grao.segmento.") + nome,
               std::string("falta ") + nome + " neste segmento");
  }
  if (De && Di && !(*Di < *De)) {
    registra(v, no_Di->source(), "grao.segmento.Di",
             "Di = " + numero(*Di) + " nao e menor que De = " + numero(*De) +
                 ": a alma deve ser mais estreita que o segmento");
  }
  segmentos.push_back({.De = De.value_or(0.0), .Di = Di.value_or(0.0), .L = L.value_or(0.0),
                       .faces_inibidas = faces});
}

// A solid segment aft of others blocks their gas: it has no port.
void avisa_macico_atras(const std::vector<DescricaoSegmento>& segmentos,
                        std::vector<std::string>& avisos) {
  for (std::size_t k = 1; k < segmentos.size(); ++k)
    if (segmentos[k].forma == "macico")
      avisos.push_back("o segmento " + std::to_string(k + 1) +
                       " de [[grao.segmento]] em tavrum.toml e macico e tem segmentos a frente: "
                       "ele nao tem porta, e o gas deles nao passaria ate o bocal; o modelo soma "
                       "as areas como se passasse. Ponha o segmento macico na frente da pilha "
                       "(o primeiro [[grao.segmento]])");
}

void le_grao(Verificacao& v, const toml::key& k_grao, const toml::table& t, const Caso& caso,
             Modelo& m, std::vector<std::string>& avisos) {
  if (caso.grao != grao_pilha) {
    registra(v, posicao(k_grao, t), "grao",
             "a tabela [grao] so vale para o grao tipo 9 (segmentos BATES), e o caso tem grao = " +
                 std::to_string(caso.grao));
    return;
  }
  // With forma, [grao]'s copies read the shape's keys besides their count.
  const FormaNomeada forma = forma_da_tabela(v, t, "grao");
  const toml::node* no_forma = t.get("forma");
  std::optional<int64_t> copias;
  std::optional<int32_t> faces;
  const toml::key* k_segmentos = nullptr;
  const toml::key* k_faces = nullptr;
  const toml::node* lista = nullptr;
  for (const auto& [k, no] : t) {
    const std::string chave = "grao." + std::string(k.str());
    if (k == "segmentos") {
      k_segmentos = &k;
      copias = inteiro(v, no, chave, faixa_segmentos);
    } else if (k == "segmento") {
      lista = &no;
    } else if (k == "forma") {
      // Read above.
    } else if (forma.falhou || forma.nome) {
      // The shape's keys, faces_inibidas among them, are read with the copies.
      if (k == "faces_inibidas") k_faces = &k;
    } else if (k == "faces_inibidas") {
      k_faces = &k;
      if (const auto f = inteiro(v, no, chave, faixa_faces)) faces = static_cast<int32_t>(*f);
    } else {
      chave_desconhecida(v, k, no, "grao", "segmentos, faces_inibidas e [[grao.segmento]]");
    }
  }
  if (k_segmentos && lista) {
    registra(v, k_segmentos->source(), "grao.segmentos",
             "segmentos e [[grao.segmento]] juntos; use so uma das formas");
    return;
  }
  if (lista) {
    if (no_forma) {
      registra(v, no_forma->source(), "grao.forma",
               "com [[grao.segmento]], forma vai em cada segmento");
    }
    if (k_faces) {
      registra(v, k_faces->source(), "grao.faces_inibidas",
               "com [[grao.segmento]], faces_inibidas vai em cada segmento");
    }
    const toml::array* a = lista->as_array();
    if (!a) {
      registra(v, lista->source(), "grao.segmento",
               mostra(*lista) + " nao e uma lista de segmentos ([[grao.segmento]])" +
                   (lista->is_integer() ? "; para N copias do grao do caso, segmentos = N" : ""));
      return;
    }
    if (a->empty()) {
      registra(v, lista->source(), "grao.segmento", "a lista de segmentos esta vazia");
      return;
    }
    if (static_cast<int64_t>(a->size()) > max_segmentos) {
      registra(v, lista->source(), "grao.segmento",
               std::to_string(a->size()) + " segmentos passam do limite de 10000");
      return;
    }
    m.segmentos.reserve(a->size());
    for (const toml::node& s : *a) {
      if (const toml::table* ts = tabela(v, s, "grao.segmento"))
        le_segmento(v, *ts, m.segmentos, avisos);
    }
    avisa_macico_atras(m.segmentos, avisos);
    return;
  }
  if (!k_segmentos) {
    registra(v, posicao(k_grao, t), "grao",
             "[grao] sem segmentos nem [[grao.segmento]]; de segmentos = N (N copias do grao do "
             "caso) ou uma lista [[grao.segmento]]");
    return;
  }
  if (forma.falhou || !copias) return;
  if (forma.nome) {
    // The case's De, Di and L unless the table gives them.
    const DescricaoSegmento d = le_forma(
        v, {.nome = "grao", .t = t, .onde = posicao(k_grao, t), .copias = true}, *forma.nome,
        segmento_do_caso(caso.De, caso.Di, caso.L, 0), avisos);
    m.segmentos.assign(static_cast<std::size_t>(*copias), d);
    avisa_macico_atras(m.segmentos, avisos);
    return;
  }
  m.segmentos.assign(static_cast<std::size_t>(*copias), segmento_do_caso(caso.De, caso.Di, caso.L, faces.value_or(0)));
}

struct ChaveMedida {
  const char* nome;
  std::optional<double> Involucro::*campo;
};

constexpr ChaveMedida medidas_involucro[] = {
    {"diametro_mm", &Involucro::diametro_mm},
    {"comprimento_mm", &Involucro::comprimento_mm},
    {"massa_vazia", &Involucro::massa_vazia},
    {"pressao_maxima", &Involucro::pressao_maxima},
};

struct ChaveTexto {
  const char* nome;
  std::optional<std::string> Involucro::*campo;
};

constexpr std::size_t caracteres_involucro = 64;

constexpr ChaveTexto textos_involucro[] = {
    {"atrasos", &Involucro::atrasos},
    {"fabricante", &Involucro::fabricante},
};

void le_involucro(Verificacao& v, const toml::table& t, Involucro& inv) {
  for (const auto& [k, no] : t) {
    const std::string chave = "involucro." + std::string(k.str());
    bool conhecida = false;
    for (const ChaveMedida& c : medidas_involucro) {
      if (k != c.nome) continue;
      conhecida = true;
      // As the command line takes --diametro and the others: positive.
      if (const auto x = real(v, no, chave, positivo)) inv.*(c.campo) = *x;
    }
    for (const ChaveTexto& c : textos_involucro) {
      if (k != c.nome) continue;
      conhecida = true;
      const auto s = texto(v, no, chave);
      if (!s) continue;
      // As the command line takes --atrasos and --fabricante: not empty.
      if (s->empty()) {
        registra(v, no.source(), chave, "texto vazio");
        continue;
      }
      // A field of the thrust curve's header, not a document.
      std::string cp1252 = utf8_para_cp1252(*s);
      if (cp1252.size() > caracteres_involucro) {
        registra(v, no.source(), chave,
                 "texto de " + std::to_string(cp1252.size()) + " caracteres; o maximo e " +
                     std::to_string(caracteres_involucro));
        continue;
      }
      inv.*(c.campo) = std::move(cp1252);
    }
    if (!conhecida) {
      chave_desconhecida(v, k, no, "involucro",
                         "diametro_mm, comprimento_mm, massa_vazia, atrasos, fabricante e "
                         "pressao_maxima");
    }
  }
}

struct ChaveDesvio {
  const char* nome;
  double Dispersao::*campo;
};

constexpr ChaveDesvio desvios[] = {
    {"a", &Dispersao::a},   {"n", &Dispersao::n},   {"rho_p", &Dispersao::rho_p},
    {"Dg", &Dispersao::Dg}, {"De", &Dispersao::De}, {"Di", &Dispersao::Di},
    {"L", &Dispersao::L},   {"Et", &Dispersao::Et}, {"Cd", &Dispersao::Cd},
    {"eficiencia_bocal", &Dispersao::eficiencia_bocal},
};

void le_dispersao(Verificacao& v, const toml::table& t, Dispersao& d) {
  for (const auto& [k, no] : t) {
    const std::string chave = "dispersao." + std::string(k.str());
    if (k == "amostras") {
      if (const auto n = inteiro(v, no, chave, faixa_amostras)) d.amostras = *n;
      continue;
    }
    if (k == "semente") {
      if (const auto s = inteiro(v, no, chave, faixa_semente)) d.semente = static_cast<uint32_t>(*s);
      continue;
    }
    bool conhecida = false;
    for (const ChaveDesvio& c : desvios) {
      if (k != c.nome) continue;
      conhecida = true;
      if (const auto x = real(v, no, chave, desvio)) d.*(c.campo) = *x;
    }
    if (!conhecida) {
      chave_desconhecida(v, k, no, "dispersao",
                         "amostras, semente, a, n, rho_p, Dg, De, Di, L, Et, Cd e eficiencia_bocal");
    }
  }
}

void le_saida(Verificacao& v, const toml::table& t, SaidaExtra& saida) {
  for (const auto& [k, no] : t) {
    const std::string chave = "saida." + std::string(k.str());
    if (k == "json") {
      if (const auto b = booleano(v, no, chave)) saida.json = *b;
    } else if (k == "csv") {
      if (const auto b = booleano(v, no, chave)) saida.csv = *b;
    } else {
      chave_desconhecida(v, k, no, "saida", "json e csv");
    }
  }
}

// The warning of a type-9 case whose segments the settings do not give.
std::string aviso_um_segmento(const Caso& caso, bool com_arquivo) {
  return std::string("o grao tipo 9 (segmentos BATES) ficou com um so segmento, o do caso (De = ") +
         numero(caso.De) + " m, Di = " + numero(caso.Di) + " m, L = " + numero(caso.L) +
         " m, sem faces inibidas), porque " +
         (com_arquivo ? "tavrum.toml nao tem a tabela [grao]" : "nao ha tavrum.toml na pasta") +
         "; para N segmentos iguais ponha [grao] com segmentos = N em tavrum.toml, ou descreva "
         "cada segmento com [[grao.segmento]]";
}

// Values within their ranges that are most likely in another unit, or a
// typing slip: said, with the value meant.
void avisos_de_unidades(const Ajustes& a, std::vector<std::string>& avisos) {
  const auto sugestao = [](double v) { return formata_numero("%.6g", v); };
  // No gas has a ratio of specific heats above a monatomic one's.
  constexpr double k_maximo = 5.0 / 3.0;
  // Hydrogen's, the lightest there is (kg/kmol).
  constexpr double massa_molar_minima = 2.0;
  // Ambient pressure: no casing is rated below it (Pa).
  constexpr double pressao_minima = 1e5;
  if (const std::optional<PropelenteUsuario>& p = a.modelo.propelente) {
    if (p->k > k_maximo)
      avisos.push_back("propelente.k = " + numero(p->k) +
                       " em tavrum.toml passa de 5/3, o maior de um gas (monoatomico): para os "
                       "produtos de KN-acucar, com a fase condensada, k e cerca de 1.04");
    if (p->massa_molar < massa_molar_minima)
      avisos.push_back("propelente.massa_molar = " + numero(p->massa_molar) +
                       " em tavrum.toml e menor que a do hidrogenio (2): a massa molar e em "
                       "kg/kmol; se esta em kg/mol, massa_molar = " +
                       sugestao(p->massa_molar * 1000.0));
  }
  if (const std::optional<TaxaQueima>& lei = a.modelo.lei;
      lei && lei->forma() == TaxaQueima::Forma::medida) {
    // No solid propellant burns at 0.1 m/s; rates are most often published
    // in mm/s, and pressures in MPa.
    constexpr double taxa_maxima = 0.1;
    constexpr double p_minima = 1e3;  // Pa: no chamber burns below a hundredth of an atmosphere
    const std::vector<double>& r = lei->taxas();
    const double r_max = *std::max_element(r.begin(), r.end());
    if (r_max > taxa_maxima)
      avisos.push_back("propelente.taxa_queima em tavrum.toml tem taxa de " + numero(r_max) +
                       " m/s, rapida demais para um propelente solido: a taxa e em m/s; se esta "
                       "em mm/s, divida a segunda coluna por 1000 (" + numero(r_max) + " mm/s = " +
                       sugestao(r_max / 1000.0) + " m/s)");
    if (lei->p_maxima() < p_minima)
      avisos.push_back("propelente.taxa_queima em tavrum.toml vai so ate p = " +
                       numero(lei->p_maxima()) +
                       " Pa, abaixo de qualquer camara: a pressao e em Pa; se esta em MPa, "
                       "multiplique a primeira coluna por 1000000 (" + numero(lei->p_maxima()) +
                       " MPa = " + sugestao(lei->p_maxima() * 1e6) + " Pa)");
  }
  if (const std::optional<double>& pm = a.involucro.pressao_maxima; pm && *pm < pressao_minima)
    avisos.push_back("involucro.pressao_maxima = " + numero(*pm) +
                     " em tavrum.toml e menor que a pressao atmosferica: a pressao e em Pa; se "
                     "esta em bar, pressao_maxima = " +
                     sugestao(*pm * 1e5) + "; se esta em MPa, pressao_maxima = " +
                     sugestao(*pm * 1e6));
}

Ajustes sem_arquivo(const Caso& caso, std::vector<std::string>& avisos) {
  Ajustes a;
  if (caso.grao == grao_pilha) {
    a.modelo.segmentos.push_back(segmento_do_caso(caso.De, caso.Di, caso.L, 0));
    avisos.push_back(aviso_um_segmento(caso, false));
  }
  return a;
}

// A settings file holds a few dozen lines.
constexpr std::size_t bytes_maximos = std::size_t{1} << 20;

[[noreturn]] void grande_demais(const std::string& caminho) {
  throw com_detalhe(falha_arquivo(TipoErro::ajustes, caminho),
                    "  o arquivo passa de 1 MiB (" + std::to_string(bytes_maximos) +
                        " bytes); um arquivo de ajustes tem poucas linhas");
}

// The whole file, read once; never more than one byte past the limit, so
// that a huge (or sparse) file costs no memory before it is refused.
std::string le_inteiro(const std::string& caminho) {
  std::FILE* f = abre_entrada_existente(caminho);
  std::string texto;
  char bloco[1 << 14];
  std::size_t n;
  while (texto.size() <= bytes_maximos &&
         (n = std::fread(bloco, 1, std::min(sizeof bloco, bytes_maximos + 1 - texto.size()), f)) > 0)
    texto.append(bloco, n);
  const bool falhou = std::ferror(f) != 0;
  (void)std::fclose(f);
  // Half a file would be read as settings the user did not write.
  if (falhou) erro_arquivo(TipoErro::falha_ao_abrir, caminho);
  return texto;
}

}  // namespace

std::string utf8_para_cp1252(std::string_view utf8) {
  // The code page's bytes 0x80 to 0x9F, by the character each stands for;
  // 0 where the code page has none. Every other byte from 0xA0 is Latin-1.
  static constexpr char32_t faixa_80[32] = {
      0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
  std::string s;
  s.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    int resto = b < 0x80 ? 0 : b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
    char32_t c = resto == 0 ? b : resto == 1 ? (b & 0x1F) : resto == 2 ? (b & 0x0F) : (b & 0x07);
    ++i;
    bool valido = resto >= 0 && b < 0xF8;
    for (; valido && resto > 0; --resto, ++i) {
      if (i >= utf8.size() || (static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) {
        valido = false;
        break;
      }
      c = (c << 6) | (static_cast<unsigned char>(utf8[i]) & 0x3F);
    }
    if (!valido) {
      s.push_back('?');
      continue;
    }
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
      s.push_back(static_cast<char>(c));
      continue;
    }
    char byte = '?';
    for (std::size_t j = 0; j < std::size(faixa_80); ++j)
      if (faixa_80[j] != 0 && faixa_80[j] == c) byte = static_cast<char>(0x80 + j);
    s.push_back(byte);
  }
  return s;
}

namespace {

// Where the first byte that does not begin a well-formed UTF-8 character
// stands (an overlong form, a surrogate or a code point past U+10FFFF
// included), or npos.
std::size_t primeiro_byte_nao_utf8(std::string_view texto) {
  for (std::size_t i = 0, n = 0; i < texto.size(); i += n)
    if ((n = caractere_utf8(texto.substr(i))) == 0) return i;
  return std::string_view::npos;
}

// The line (from 1) and the column (in characters, from 1) of a byte.
std::pair<uint32_t, uint32_t> posicao_do_byte(std::string_view texto, std::size_t pos) {
  uint32_t linha = 1, coluna = 1;
  for (std::size_t i = 0; i < pos; ++i) {
    const auto b = static_cast<unsigned char>(texto[i]);
    if (b == '\n') {
      ++linha;
      coluna = 1;
    } else if ((b & 0xC0) != 0x80) {
      ++coluna;
    }
  }
  return {linha, coluna};
}

// The line `linha` (from 1) of the text, without its line end.
std::string_view linha_do_texto(std::string_view texto, uint32_t linha) {
  std::size_t inicio = 0;
  for (uint32_t l = 1; l < linha && inicio != std::string_view::npos; ++l) {
    inicio = texto.find('\n', inicio);
    if (inicio != std::string_view::npos) ++inicio;
  }
  if (inicio == std::string_view::npos || inicio > texto.size()) return {};
  std::string_view resto = texto.substr(inicio);
  resto = resto.substr(0, resto.find('\n'));
  if (!resto.empty() && resto.back() == '\r') resto.remove_suffix(1);
  return resto;
}

bool digito(char c) { return c >= '0' && c <= '9'; }

// A number written with a decimal comma on the line, "0,9", as the number
// with a point, or empty.
std::string com_ponto(std::string_view linha) {
  for (std::size_t i = 1; i + 1 < linha.size(); ++i) {
    if (linha[i] != ',' || !digito(linha[i - 1]) || !digito(linha[i + 1])) continue;
    std::size_t inicio = i, fim = i + 1;
    while (inicio > 0 && digito(linha[inicio - 1])) --inicio;
    while (fim < linha.size() && digito(linha[fim])) ++fim;
    // Its exponent, "1,5e-2".
    if (fim + 1 < linha.size() && (linha[fim] == 'e' || linha[fim] == 'E')) {
      std::size_t k = fim + 1;
      if (linha[k] == '+' || linha[k] == '-') ++k;
      if (k < linha.size() && digito(linha[k])) {
        fim = k;
        while (fim < linha.size() && digito(linha[fim])) ++fim;
      }
    }
    std::string numero(linha.substr(inicio, fim - inicio));
    numero[i - inicio] = '.';
    return numero;
  }
  return "";
}

// What toml++ refused in the text itself, where and why. Its position of a
// byte that is not UTF-8 is the character before it, so that byte is found
// here; its descriptions are English, and the faults a user most often
// makes get the program's own words.
Falha falha_do_toml(std::string_view texto, const toml::parse_error& e) {
  Falha f{.linha = e.source().begin.line,
          .coluna = e.source().begin.column,
          .chave = {},
          .texto = std::string(e.description())};
  const std::string_view descricao = e.description();
  if (descricao.find("utf-8") != std::string_view::npos) {
    const std::size_t pos = primeiro_byte_nao_utf8(texto);
    if (pos == std::string_view::npos) return f;
    std::tie(f.linha, f.coluna) = posicao_do_byte(texto, pos);
    f.texto = std::string("o byte ") + texto[pos] +
              " nao e UTF-8: salve tavrum.toml em UTF-8 (um editor que grava em Windows-1252 ou "
              "Latin-1 escreve assim as letras acentuadas)";
    return f;
  }
  const std::string_view linha = linha_do_texto(texto, f.linha);
  if (descricao.find("saw ','") != std::string_view::npos) {
    const std::string numero = com_ponto(linha);
    if (!numero.empty()) {
      std::string virgula = numero;
      virgula[virgula.find('.')] = ',';
      f.texto = "virgula decimal: no TOML os numeros levam ponto; escreva " + numero + ", nao " +
                virgula;
    }
    return f;
  }
  constexpr std::string_view repetida = "cannot redefine existing ";
  const std::size_t r = descricao.find(repetida);
  const std::size_t abre = descricao.find('\'', r);
  const std::size_t fecha = descricao.rfind('\'');
  if (r != std::string_view::npos && abre != std::string_view::npos && fecha > abre) {
    const std::string nome(descricao.substr(abre + 1, fecha - abre - 1));
    const bool tabela = descricao.substr(r + repetida.size()).starts_with("table");
    f.texto = tabela ? "a tabela [" + nome + "] aparece mais de uma vez; junte as suas chaves "
                                             "sob um so [" + nome + "]"
                     : "a chave " + nome + " aparece mais de uma vez na mesma tabela; deixe so uma";
    // At the line's first character, where the name stands, not at its value.
    const std::size_t inicio = linha.find_first_not_of(" \t");
    if (inicio != std::string_view::npos)
      f.coluna = std::get<1>(posicao_do_byte(linha, inicio));
  }
  return f;
}

// The UTF-8 character at `pos`, whole, with its code point: "\xCE\xA6
// (U+03A6)" once made plain ASCII.
std::string texto_do_caractere(std::string_view texto, std::size_t pos) {
  const auto b = static_cast<unsigned char>(texto[pos]);
  const std::size_t n = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
  char32_t c = b & (n == 4 ? 0x07 : n == 3 ? 0x0F : 0x1F);
  for (std::size_t k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(texto[pos + k]) & 0x3F);
  char u[16];
  (void)std::snprintf(u, sizeof u, "U+%04X", static_cast<unsigned>(c));
  return std::string(texto.substr(pos, n)) + " (" + u + ")";
}

// A character past ASCII where TOML allows none (a name, a number, between
// values): a byte that is not UTF-8 up to it is said as such, else the
// character by its code point.
Falha fora_de_texto(std::string_view texto, std::size_t pos, bool apos_barra) {
  const std::size_t invalido = primeiro_byte_nao_utf8(texto);
  const std::size_t onde = std::min(invalido, pos);
  Falha f{.linha = 0, .coluna = 0, .chave = {}, .texto = {}};
  std::tie(f.linha, f.coluna) = posicao_do_byte(texto, onde);
  if (invalido <= pos) {
    f.texto = std::string("o byte ") + texto[onde] +
              " nao e UTF-8: salve tavrum.toml em UTF-8 (um editor que grava em Windows-1252 ou "
              "Latin-1 escreve assim as letras acentuadas)";
    return f;
  }
  f.texto = "o caractere " + texto_do_caractere(texto, pos) +
            (apos_barra ? " logo apos uma barra invertida num texto de varias linhas: escreva-o "
                          "apos um caractere ASCII, ou use \\u"
                        : " so pode estar entre aspas ou num comentario: nomes e numeros do "
                          "TOML sao ASCII");
  return f;
}

}  // namespace

Ajustes ajustes_do_texto(std::string_view texto, const std::string& caminho, const Caso& caso,
                         std::vector<std::string>& avisos) {
  Verificacao v;
  // The reader's recursion is bounded before it runs.
  if (texto.size() > bytes_maximos) grande_demais(caminho);
  if (const std::optional<ExcessoToml> e = excesso_toml(texto))
    lanca(caminho, e->texto.empty() ? fora_de_texto(texto, e->byte, e->apos_barra)
                                    : Falha{.linha = e->linha,
                                            .coluna = e->coluna,
                                            .chave = {},
                                            .texto = e->texto});
  toml::table raiz;
#if TOML_EXCEPTIONS
  try {
    raiz = toml::parse(texto, std::string_view(caminho));
  } catch (const toml::parse_error& e) {
    lanca(caminho, falha_do_toml(texto, e));
  }
#else
  toml::parse_result r = toml::parse(texto, std::string_view(caminho));
  if (!r) {
    lanca(caminho, falha_do_toml(texto, r.error()));
  }
  raiz = std::move(r).table();
#endif

  Ajustes a;
  a.presente = true;
  bool com_grao = false;
  std::vector<ChaveBifasica> bifasicas;
  for (const auto& [k, no] : raiz) {
    const std::string nome(k.str());
    const bool conhecida = nome == "modelo" || nome == "propelente" || nome == "grao" ||
                           nome == "involucro" || nome == "dispersao" || nome == "erosao" ||
                           nome == "saida";
    if (!conhecida) {
      registra(v, posicao(k, no), nome,
               std::string(no.is_table() ? "tabela desconhecida" : "chave fora das tabelas") +
                   "; as tabelas sao [modelo], [propelente], [grao], [erosao], [involucro], "
                   "[dispersao] e [saida]");
      continue;
    }
    const toml::table* t = tabela(v, no, nome);
    if (!t) continue;
    if (nome == "modelo") {
      le_modelo(v, *t, a.modelo);
    } else if (nome == "propelente") {
      le_propelente(v, k, *t, a.modelo, bifasicas);
    } else if (nome == "grao") {
      com_grao = true;
      le_grao(v, k, *t, caso, a.modelo, avisos);
    } else if (nome == "erosao") {
      le_erosao(v, k, *t, a.modelo, bifasicas);
    } else if (nome == "involucro") {
      le_involucro(v, *t, a.involucro);
    } else if (nome == "saida") {
      le_saida(v, *t, a.saida);
    } else {
      le_dispersao(v, *t, a.dispersao);
    }
  }
  // Presets, measured rates and the nozzle's own k belong to the two-phase
  // model; the case file's model keeps its fits and its law.
  if (a.modelo.escoamento == Escoamento::gas) {
    for (const ChaveBifasica& b : bifasicas)
      registra(v, b.onde, b.chave,
               b.texto + " so vale no modelo bifasico: ponha escoamento = \"bifasico\" em "
                         "[modelo] (o modelo do caso usa prop, a, n e tab_pq)");
  }
  if (v.primeira) lanca(caminho, *v.primeira);
  avisos_de_unidades(a, avisos);

  if (caso.grao == grao_pilha && !com_grao) {
    a.modelo.segmentos.push_back(segmento_do_caso(caso.De, caso.Di, caso.L, 0));
    avisos.push_back(aviso_um_segmento(caso, true));
  }
  return a;
}

Ajustes le_ajustes(const Caso& caso, std::vector<std::string>& avisos) {
  // Absent means no settings: the file is never created. A name that is
  // there but leads nowhere (a dangling link) ends the run, rather than let
  // it go on silently without the settings the user meant it to hold.
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_type tipo = fs::symlink_status(arquivo_ajustes, ec).type();
  if (tipo == fs::file_type::not_found) return sem_arquivo(caso, avisos);
  if (tipo == fs::file_type::symlink && fs::status(arquivo_ajustes, ec).type() == fs::file_type::not_found) {
    throw com_detalhe(falha_arquivo(TipoErro::arquivo_nao_encontrado, arquivo_ajustes),
                      "  tavrum.toml e um link simbolico para um arquivo que nao existe");
  }
  return ajustes_do_texto(le_inteiro(arquivo_ajustes), arquivo_ajustes, caso, avisos);
}

}  // namespace tavrum
