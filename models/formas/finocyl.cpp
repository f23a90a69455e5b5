// The finocyl: a round core with aletas fins, each a rectangle from the
// axis out along its direction.

#include <cmath>

#include "models/constantes.h"
#include "models/formas/segmento_secao.h"

namespace tavrum {

namespace {

// Most fins: the section's measure takes each edge against every other,
// about a second at this many; real finocyls have a dozen or fewer.
constexpr double max_aletas = 100.0;

// The port is the union of a central disc of diameter Di and aletas rectangles that each start at
// the axis and run out along their direction.
class Finocyl final : public SegmentoSecao {
 public:
  explicit Finocyl(const DescricaoSegmento& d)
      : SegmentoSecao(d),
        Di(d.valor("Di")),
        aletas(d.valor("aletas")),
        largura(d.valor("largura_aleta")),
        comprimento(d.valor("comprimento_aleta")) {}

  const char* nome() const override { return "finocyl"; }
  std::vector<ValorForma> valores() const override {
    return valores_com({{"Di", Di},
                        {"aletas", aletas},
                        {"largura_aleta", largura},
                        {"comprimento_aleta", comprimento}});
  }

 private:
  // Runs in two stages: each value on its own first, with every problem gathered, then the fit
  // inside the casing, which reports only the first failure.
  std::vector<ProblemaForma> confere_forma() const override {
    std::vector<ProblemaForma> p;
    if (!(Di > 0.0)) p.push_back({"Di", "o diametro da alma deve ser maior que zero"});
    // The negated comparison also rejects NaN; together with the floor check it allows only the
    // whole numbers 1 to 100.
    if (!(aletas >= 1.0) || aletas != std::floor(aletas) || aletas > max_aletas)
      p.push_back({"aletas", "o numero de aletas deve ser um inteiro de 1 a 100"});
    if (!(largura > 0.0))
      p.push_back({"largura_aleta", "a largura da aleta deve ser maior que zero"});
    if (!(comprimento > 0.0))
      p.push_back({"comprimento_aleta", "o comprimento da aleta deve ser maior que zero"});
    if (!p.empty()) return p;
    if (sai_do_involucro(0.5 * Di, Re)) return {{"Di", "o diametro da alma deve ser menor que De"}};
    // A fin's outer corner is its farthest point; for Di = 0.02, comprimento_aleta = 0.01 and
    // largura_aleta = 0.004, that corner lies at hypot(0.02, 0.002), about 0.0201, from the axis.
    if (sai_do_involucro(std::hypot(0.5 * Di + comprimento, 0.5 * largura), Re))
      return {{"comprimento_aleta",
               "as aletas passam do involucro: a ponta de cada aleta (Di/2 + comprimento_aleta, "
               "com metade da largura_aleta para cada lado) deve caber em De/2"}};
    return {};
  }

  PortaInicial porta() const override {
    PortaInicial p{.discos = {{{0.0, 0.0}, 0.5 * Di}}, .poligonos = {}};
    // The cast is exact, because confere_forma has already checked for a whole number.
    const int n = static_cast<int>(aletas);
    // Each fin reaches r, the core radius plus the fin length, and is w wide on each side of its
    // direction.
    const double r = 0.5 * Di + comprimento, w = 0.5 * largura;
    for (int k = 0; k < n; ++k) {
      const double t = dois_pi * static_cast<double>(k) / n;
      const double c = std::cos(t), s = std::sin(t);
      // For k = 0 the corners are (0, -w), (r, -w), (r, w) and (0, w): a counterclockwise
      // rectangle from the axis along +x.
      p.poligonos.push_back({{w * s, -w * c},
                             {r * c + w * s, r * s - w * c},
                             {r * c - w * s, r * s + w * c},
                             {-w * s, w * c}});
    }
    return p;
  }

  double Di, aletas, largura, comprimento;
};

}  // namespace

// The order of the keys here is the order chaves_da_forma returns and the order in which missing
// keys are reported.
DefinicaoForma definicao_finocyl() {
  return {"finocyl",
          {"Di", "aletas", "largura_aleta", "comprimento_aleta"},
          [](const DescricaoSegmento& d) -> std::unique_ptr<SegmentoSecao> {
            return std::make_unique<Finocyl>(d);
          }};
}

}  // namespace tavrum
