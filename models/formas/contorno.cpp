// The user's own port: one or more outlines of [x, y] points (m), each a
// simple polygon; the port is their union.

#include <algorithm>
#include <cmath>
#include <string>

#include "models/formas/segmento_secao.h"

namespace tavrum {

namespace {

// How far beyond the casing (in casing radii) an outline's farthest point
// lies before it is taken for millimetres.
constexpr double fora_em_mm = 20.0;
// Most points of a segment's outlines: the section's measure takes each
// edge against every other, some seconds at this many.
constexpr std::size_t max_pontos = 1000;

class FormaContorno final : public SegmentoSecao {
 public:
  explicit FormaContorno(const DescricaoSegmento& d)
      : SegmentoSecao(d), contornos(d.contorno.value_or(std::vector<Contorno>{})) {}

  const char* nome() const override { return "contorno"; }
  std::vector<ValorForma> valores() const override {
    return valores_com({{"contornos", static_cast<double>(contornos.size())}});
  }

 private:
  std::vector<ProblemaForma> confere_forma() const override {
    std::vector<ProblemaForma> p;
    if (contornos.empty()) p.push_back({"contorno", "falta ao menos um contorno"});
    std::size_t pontos = 0;
    for (const Contorno& c : contornos) pontos += c.size();
    if (pontos > max_pontos)
      return {{"contorno", "os contornos tem " + std::to_string(pontos) + " pontos, mais que " +
                               std::to_string(max_pontos) +
                               ": simplifique-os (o tempo de medir a secao cresce com o quadrado "
                               "dos pontos)"}};
    bool fora = false, cabe_em_mm = true;
    double r_max = 0.0;
    for (std::size_t k = 0; k < contornos.size(); ++k) {
      const Contorno& c = contornos[k];
      const std::string qual = "o contorno " + std::to_string(k + 1);
      if (c.size() < 3) {
        p.push_back({"contorno", qual + " tem menos de 3 pontos"});
        continue;
      }
      bool finito = true;
      for (const Ponto2& q : c) finito = finito && std::isfinite(q[0]) && std::isfinite(q[1]);
      if (!finito) {
        p.push_back({"contorno", qual + " tem um ponto que nao e um numero"});
        continue;
      }
      if (!contorno_simples(c))
        p.push_back({"contorno", qual + " cruza ou toca a si mesmo, ou nao encerra area"});
      for (const Ponto2& q : c) {
        const double r = std::hypot(q[0], q[1]);
        if (sai_do_involucro(r, Re)) fora = true;
        if (sai_do_involucro(r * 1e-3, Re)) cabe_em_mm = false;
        r_max = std::max(r_max, r);
      }
    }
    if (fora) {
      std::string t = "o contorno sai do involucro: cada ponto deve ficar a no maximo De/2 do eixo";
      // Millimetres read as metres put a port hundreds of times outside the
      // casing; a point a little out is a point misplaced.
      if (cabe_em_mm && r_max > fora_em_mm * Re)
        t += "; os pontos parecem estar em milimetros, e o contorno e dado em metros "
             "(divida-os por 1000)";
      p.push_back({"contorno", t});
    }
    return p;
  }

  PortaInicial porta() const override { return {.discos = {}, .poligonos = contornos}; }

  std::vector<Contorno> contornos;
};

}  // namespace

DefinicaoForma definicao_contorno() {
  return {
      "contorno", {"contorno"}, [](const DescricaoSegmento& d) -> std::unique_ptr<SegmentoSecao> {
        return std::make_unique<FormaContorno>(d);
      }};
}

}  // namespace tavrum
