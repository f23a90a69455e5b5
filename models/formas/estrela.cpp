// The star: pontas triangles, each with its base through the axis across
// its direction and its apex out along it.

#include <algorithm>
#include <cmath>

#include "models/constantes.h"
#include "models/formas/segmento_secao.h"

namespace tavrum {

namespace {

// Most points: the section's measure takes each edge against every other,
// about a second at this many.
constexpr double max_pontas = 100.0;

// The port is the union of pontas triangles that share the axis, so with pontas of 3 or more the
// triangles overlap around the centre.
class Estrela final : public SegmentoSecao {
 public:
  explicit Estrela(const DescricaoSegmento& d)
      : SegmentoSecao(d),
        pontas(d.valor("pontas")),
        largura(d.valor("largura_ponta")),
        comprimento(d.valor("comprimento_ponta")) {}

  const char* nome() const override { return "estrela"; }
  std::vector<ValorForma> valores() const override {
    return valores_com(
        {{"pontas", pontas}, {"largura_ponta", largura}, {"comprimento_ponta", comprimento}});
  }

 private:
  // Runs in two stages: the values on their own first, then, only if they are all valid, whether
  // the triangles fit inside the casing.
  std::vector<ProblemaForma> confere_forma() const override {
    std::vector<ProblemaForma> p;
    // The negated comparison also rejects NaN; the floor check rejects a count such as 4.5.
    if (!(pontas >= 3.0) || pontas != std::floor(pontas) || pontas > max_pontas)
      p.push_back({"pontas", "o numero de pontas deve ser um inteiro de 3 a 100"});
    if (!(largura > 0.0))
      p.push_back({"largura_ponta", "a largura da ponta deve ser maior que zero"});
    if (!(comprimento > 0.0))
      p.push_back({"comprimento_ponta", "o comprimento da ponta deve ser maior que zero"});
    if (!p.empty()) return p;
    if (sai_do_involucro(comprimento, Re))
      p.push_back({"comprimento_ponta",
                   "as pontas passam do involucro: comprimento_ponta deve "
                   "caber em De/2"});
    // Each end of the base lies half the width from the axis.
    if (sai_do_involucro(0.5 * largura, Re))
      p.push_back({"largura_ponta",
                   "a base das pontas passa do involucro: largura_ponta deve "
                   "caber em De"});
    return p;
  }

  PortaInicial porta() const override {
    PortaInicial p;
    // The cast is exact, since confere_forma has already checked for a whole number from 3 to 100.
    const int n = static_cast<int>(pontas);
    const double w = 0.5 * largura;
    for (int k = 0; k < n; ++k) {
      // The points are spread evenly around the axis; with 4 points, t is 0, pi/2, pi and 3pi/2.
      const double t = dois_pi * static_cast<double>(k) / n;
      const double c = std::cos(t), s = std::sin(t);
      // For k = 0 (c = 1, s = 0) the vertices are (0, -w), (comprimento, 0) and (0, w), listed
      // counterclockwise.
      p.poligonos.push_back({{w * s, -w * c}, {comprimento * c, comprimento * s}, {-w * s, w * c}});
    }
    return p;
  }

  double pontas, largura, comprimento;
};

}  // namespace

DefinicaoForma definicao_estrela() {
  return {"estrela",
          {"pontas", "largura_ponta", "comprimento_ponta"},
          [](const DescricaoSegmento& d) -> std::unique_ptr<SegmentoSecao> {
            return std::make_unique<Estrela>(d);
          }};
}

}  // namespace tavrum
