#include "models/grao.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

#include "models/formas/bates.h"
#include "models/formas/catalogo.h"
#include "models/formas/tipos.h"

namespace tavrum {

namespace {

// The case file's grain types, by their codes; a code that names none keeps
// its starting area and volume.
using Fabrica = std::unique_ptr<Forma> (*)(double De, double Di, double L);
constexpr Fabrica tipos[] = {
    nullptr,           cria_cilindrico,       cria_tubular_interna, cria_tubular_toda,
    nullptr,           cria_cilindro_externo, cria_tubular_coroas,  cria_quatro_segmentos,
    cria_dois_segmentos,
};

const Forma& unica(const GeometriaGrao& g) { return *g.segmentos.front().forma; }

}  // namespace

std::vector<DescricaoSegmento> segmentos_da_pilha(const DescricaoGrao& d) {
  if (!d.segmentos.empty()) return d.segmentos;
  return {segmento_do_caso(d.De, d.Di, d.L, 0)};
}

namespace {

// The grain with an activation front of N cells.
GraoPreparado monta(const DescricaoGrao& d, double dt, const int32_t* N_dado) {
  GraoPreparado r;
  GeometriaGrao& g = r.g;
  if (d.codigo == grao_pilha) {
    // The chamber starts as the segments' cores, and the area as the stack's
    // at x = 0, each added in stack order.
    // Segments of one section share its table (models/tabela_secao.h).
    g.pilha = true;
    double V0 = 0.0, Ab = 0.0;
    for (const DescricaoSegmento& s : segmentos_da_pilha(d)) {
      std::unique_ptr<Forma> forma;
      if (s.forma == "bates") {
        forma = cria_bates(s.De, s.Di, s.L, s.faces_inibidas);
      } else {
        // The reader has checked the shape; a study's sample may still
        // spread its sizes into one that cannot be.
        FormaCriada criada = cria_forma(s);
        if (!criada.forma) {
          r.motivo = "a secao de um segmento ficou impossivel";
          return r;
        }
        forma = std::move(criada.forma);
        g.formas = true;
      }
      const double A0 = forma->area(0.0);
      g.segmentos.push_back({.forma = std::move(forma), .x = 0.0, .Ab = A0});
      V0 += g.segmentos.back().forma->volume_livre_inicial();
      Ab += A0;
    }
    g.V0 = V0;
    g.Vc = V0;
    g.Ab = Ab;
    return r;
  }
  std::unique_ptr<Forma> forma;
  if (d.codigo == tipo_ativacao) {
    const CelulasFrente celulas =
        N_dado ? CelulasFrente{.N = *N_dado} : celulas_frente(d.L, d.tx_ativ, dt);
    if (celulas.motivo) {
      r.motivo = celulas.motivo;
      return r;
    }
    try {
      forma = cria_ativacao(d.De, d.Di, d.L, celulas.N);
    } catch (const std::bad_alloc&) {
      r.motivo = "sem memoria para as celulas";
      return r;
    }
  } else if (d.codigo >= 1 && d.codigo < static_cast<int32_t>(std::size(tipos)) &&
             tipos[d.codigo]) {
    forma = tipos[d.codigo](d.De, d.Di, d.L);
  } else {
    forma = cria_desconhecido(d.De, d.Di, d.L);
  }
  g.V0 = forma->volume_livre_inicial();
  g.Ab = forma->area_inicial();
  g.Vc = g.V0;
  const double A0 = forma->area(0.0);
  g.segmentos.push_back({.forma = std::move(forma), .x = 0.0, .Ab = A0});
  return r;
}

}  // namespace

GraoPreparado monta_grao(const DescricaoGrao& d, double dt) { return monta(d, dt, nullptr); }

double garganta_maxima(const DescricaoGrao& d) {
  // The cells of an activation front do not change its core: one will do.
  constexpr int32_t uma = 1;
  return garganta_maxima(monta(d, 0.0, &uma).g);
}

bool tem_alma(const DescricaoGrao& d) {
  constexpr int32_t uma = 1;
  return tem_alma(monta(d, 0.0, &uma).g);
}

bool grao_do_caso(const DescricaoGrao& d) {
  constexpr int32_t uma = 1;
  const GeometriaGrao g = monta(d, 0.0, &uma).g;
  return !g.pilha && nome_grao(g) != nullptr;
}

const char* chave_garganta_maxima(const DescricaoGrao& d) {
  constexpr int32_t uma = 1;
  const GeometriaGrao g = monta(d, 0.0, &uma).g;
  // What garganta_maxima takes, in its order.
  if (g.formas) return "o diametro equivalente da porta mais estreita dos segmentos";
  if (g.pilha) return "o menor Di dos segmentos";
  return unica(g).chave_garganta_maxima();
}

namespace {

// Sets Ab and Vc from the segments' regressions; the one shape of a grain
// that is not a stack first advances its own state by dx.
bool forma_area_e_volume(GeometriaGrao& g, double dx, int32_t i) {
  if (!g.pilha) {
    Segmento& s = g.segmentos.front();
    const bool apagou = s.forma->avanca(dx, i);
    s.Ab = s.forma->area(s.x);
    g.Ab = s.Ab;
    g.Vc = s.forma->volume_camara(s.x, g.V0);
    return apagou;
  }
  // Each segment's terms whole, added in stack order.
  double area = 0.0, queimado = 0.0;
  for (Segmento& s : g.segmentos) {
    s.Ab = s.forma->area(s.x);
    area += s.Ab;
    queimado += s.forma->queimado(s.x);
  }
  g.Ab = area;
  g.Vc = g.V0 + queimado;
  return false;
}

}  // namespace

bool avanca_grao(GeometriaGrao& g, double dx, int32_t i) {
  for (Segmento& s : g.segmentos) s.x = s.x + dx;
  return forma_area_e_volume(g, dx, i);
}

bool avanca_grao(GeometriaGrao& g, const std::vector<double>& dx, int32_t i) {
  for (std::size_t k = 0; k < g.segmentos.size(); ++k)
    g.segmentos[k].x = g.segmentos[k].x + dx[k];
  return forma_area_e_volume(g, dx.empty() ? 0.0 : dx.front(), i);
}

FimQueima fim_de_queima(const GeometriaGrao& g, double tol) {
  if (!g.pilha) {
    const Segmento& s = g.segmentos.front();
    return s.forma->fim(s.x, g.Ab, tol);
  }
  // When every segment is done.
  for (const Segmento& s : g.segmentos)
    if (!s.forma->acabou(s.x)) return FimQueima::continua;
  return FimQueima::acabou;
}

double espessura_queima(const GeometriaGrao& g) {
  if (!g.pilha) return unica(g).espessura();
  // The segment that lasts longest.
  double espessura = 0.0;
  for (const Segmento& s : g.segmentos) espessura = std::max(espessura, s.forma->espessura());
  return espessura;
}

double parcela_queimada(const GeometriaGrao& g) {
  if (!g.pilha) return unica(g).parcela_queimada(g.segmentos.front().x);
  return g.segmentos.front().x / espessura_queima(g);
}

double area_porta(const GeometriaGrao& g) {
  if (g.segmentos.empty()) return 0.0;
  const Segmento& s = g.segmentos.back();
  return s.forma->area_porta(s.x);
}

double area_porta_inicial(const GeometriaGrao& g) {
  return g.segmentos.empty() ? 0.0 : g.segmentos.back().forma->area_porta(0.0);
}

double garganta_maxima(const GeometriaGrao& g) {
  if (!g.formas) {
    double D = unica(g).garganta_maxima();
    for (const Segmento& s : g.segmentos) D = std::min(D, s.forma->garganta_maxima());
    return D;
  }
  // The narrowest port the gas passes through. A solid segment has none: it
  // makes gas at its free end and limits nothing; a stack of solid segments
  // alone (an end burner) is bounded by the chamber's bore.
  double D = std::numeric_limits<double>::infinity();
  for (const Segmento& s : g.segmentos)
    if (s.forma->area_porta(0.0) > 0.0) D = std::min(D, s.forma->garganta_maxima());
  return std::isfinite(D) ? D : diametro_grao(g);
}

double comprimento_grao(const GeometriaGrao& g) {
  if (!g.pilha) return unica(g).comprimento();
  double L = 0.0;
  for (const Segmento& s : g.segmentos) L += s.forma->comprimento();
  return L;
}

double diametro_grao(const GeometriaGrao& g) {
  if (!g.pilha) return unica(g).diametro();
  double De = 0.0;
  for (const Segmento& s : g.segmentos) De = std::max(De, s.forma->diametro());
  return De;
}

std::optional<double> volume_propelente(const GeometriaGrao& g) {
  if (!g.pilha) return unica(g).volume_propelente();
  double volume = 0.0;
  for (const Segmento& s : g.segmentos) volume += *s.forma->volume_propelente();
  return volume;
}

double massa_propelente(const GeometriaGrao& g, double rho_p) {
  const std::optional<double> volume = volume_propelente(g);
  return volume ? rho_p * *volume : 0.0;
}

const char* nome_grao(const GeometriaGrao& g) {
  if (g.formas) return "pilha de segmentos";
  return g.pilha ? "pilha de segmentos BATES" : unica(g).nome();
}

bool tem_alma(const GeometriaGrao& g) { return unica(g).tem_alma(); }
bool alma_so_volume(const GeometriaGrao& g) { return !g.pilha && unica(g).alma_so_volume(); }
bool tol_como_area(const GeometriaGrao& g) { return !g.pilha && unica(g).tol_como_area(); }
bool despressuriza(const GeometriaGrao& g) { return g.pilha || unica(g).despressuriza(); }
const FrenteCelulas* celulas(const GeometriaGrao& g) {
  return g.pilha ? nullptr : unica(g).celulas();
}

}  // namespace tavrum
