/*
 * Turns a segment description into its shape, or into the list of what is wrong with it. The BATES
 * segment is built straight from its closed forms and reads only Di; every other shape comes from
 * the definicao_ functions listed in TAVRUM_FORMAS, gathered once into a static list. cria_forma
 * goes through stages in order: the keys given against the keys read, then the shape's own checks,
 * then its warnings, then its profile measure. It stops at the first stage that reports any
 * problem, and the returned forma stays null in that case.
 */
#include "models/formas/catalogo.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "models/formas/bates.h"
#include "models/formas/segmento_secao.h"

namespace tavrum {

// Every shape but the BATES segment, one line each: its file defines
// definicao_NAME().
#define TAVRUM_FORMAS(X) \
  X(lua)                 \
  X(finocyl)             \
  X(estrela)             \
  X(x)                   \
  X(fenda_c)             \
  X(d)                   \
  X(haste_tubo)          \
  X(macico)              \
  X(contorno)

// Declares definicao_NAME() for each shape in the list, so that adding a shape's line here also
// declares its maker.
#define TAVRUM_DECLARA(nome) DefinicaoForma definicao_##nome();
TAVRUM_FORMAS(TAVRUM_DECLARA)
#undef TAVRUM_DECLARA

namespace {

// Built on the first call and kept; the order of TAVRUM_FORMAS is the order in which names are
// listed and in which a name is matched.
const std::vector<DefinicaoForma>& definicoes() {
#define TAVRUM_LISTA(nome) definicao_##nome(),
  static const std::vector<DefinicaoForma> d{TAVRUM_FORMAS(TAVRUM_LISTA)};
#undef TAVRUM_LISTA
  return d;
}

// The BATES segment keeps its own closed forms; it reads Di.
constexpr const char* bates = "bates";

// Joins the names with ", " and puts no separator before the first one, for example "bates, lua,
// finocyl".
std::string lista_nomes() {
  std::string s;
  for (const std::string& n : nomes_formas()) s += (s.empty() ? "" : ", ") + n;
  return s;
}

// Keys given that the shape does not read, and keys it reads that are not
// given.
void confere_chaves(const DescricaoSegmento& d, const std::vector<std::string>& chaves,
                    std::vector<ProblemaForma>& p) {
  // A linear search, since a shape reads only a handful of keys.
  auto le = [&chaves](const std::string& c) {
    return std::find(chaves.begin(), chaves.end(), c) != chaves.end();
  };
  // Every problem is collected rather than stopping at the first one, so one message lists all the
  // stray and missing keys.
  for (const ValorForma& v : d.valores)
    if (!le(v.chave)) p.push_back({v.chave, "a forma '" + d.forma + "' nao le a chave " + v.chave});
  if (d.contorno && !le("contorno"))
    p.push_back({"contorno", "a forma '" + d.forma + "' nao le a chave contorno"});
  for (const std::string& c : chaves) {
    // A plain key counts as given when valor does not return NaN; the outline is given when the
    // optional holds a value.
    const bool dada = c == "contorno" ? d.contorno.has_value() : !std::isnan(d.valor(c));
    if (!dada) p.push_back({c, "a forma '" + d.forma + "' precisa da chave " + c});
  }
}

}  // namespace

std::vector<std::string> nomes_formas() {
  // bates comes first, followed by the registered shapes in list order.
  std::vector<std::string> n{bates};
  for (const DefinicaoForma& d : definicoes()) n.push_back(d.nome);
  return n;
}

std::optional<std::vector<std::string>> chaves_da_forma(std::string_view nome) {
  if (nome == bates) return std::vector<std::string>{"Di"};
  for (const DefinicaoForma& d : definicoes())
    if (nome == d.nome) return d.chaves;
  return std::nullopt;
}

FormaCriada cria_forma(const DescricaoSegmento& d) {
  FormaCriada r;
  // bates runs only the key check, then passes the description's faces_inibidas on to its maker.
  if (d.forma == bates) {
    confere_chaves(d, {"Di"}, r.problemas);
    if (r.problemas.empty()) r.forma = cria_bates(d.De, d.valor("Di"), d.L, d.faces_inibidas);
    return r;
  }
  const auto& defs = definicoes();
  const auto def = std::find_if(defs.begin(), defs.end(),
                                [&d](const DefinicaoForma& f) { return d.forma == f.nome; });
  if (def == defs.end()) {
    r.problemas.push_back(
        {"forma", "forma desconhecida '" + d.forma + "'; as formas sao: " + lista_nomes()});
    return r;
  }
  confere_chaves(d, def->chaves, r.problemas);
  // Returning here means a shape's constructor only ever reads keys that are present.
  if (!r.problemas.empty()) return r;
  std::unique_ptr<SegmentoSecao> s = def->cria(d);
  // These are the shape's own checks on the values it read, such as ranges and whether the section
  // fits inside the casing.
  r.problemas = s->confere();
  if (!r.problemas.empty()) return r;
  r.avisos = s->avisos();
  // Measured now, while the settings are read, rather than at the first step.
  s->perfil();
  r.forma = std::move(s);
  return r;
}

}  // namespace tavrum
