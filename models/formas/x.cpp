// The X: two slots across each other, along x and along y.

#include <cmath>

#include "models/formas/segmento_secao.h"

namespace tavrum {

namespace {

// The port is two rectangles of width largura, one along x and one along y. Each runs from
// -comprimento to comprimento, so comprimento is the distance from the centre to a slot's tip.
class X final : public SegmentoSecao {
 public:
  explicit X(const DescricaoSegmento& d)
      : SegmentoSecao(d),
        largura(d.valor("largura_fenda")),
        comprimento(d.valor("comprimento_fenda")) {}

  const char* nome() const override { return "x"; }
  std::vector<ValorForma> valores() const override {
    return valores_com({{"largura_fenda", largura}, {"comprimento_fenda", comprimento}});
  }

 private:
  std::vector<ProblemaForma> confere_forma() const override {
    std::vector<ProblemaForma> p;
    if (!(largura > 0.0))
      p.push_back({"largura_fenda", "a largura da fenda deve ser maior que zero"});
    if (!(comprimento > 0.0))
      p.push_back({"comprimento_fenda", "o comprimento da fenda deve ser maior que zero"});
    // Bad widths and lengths are reported together, before the casing test, which needs them
    // positive.
    if (!p.empty()) return p;
    // A slot's farthest point is its corner, at (comprimento, largura / 2). With comprimento =
    // 0.04 and largura = 0.02 that is hypot(0.04, 0.01) ≈ 0.0412, which must fit within Re.
    if (sai_do_involucro(std::hypot(comprimento, 0.5 * largura), Re))
      return {{"comprimento_fenda",
               "as fendas passam do involucro: cada ponta (comprimento_fenda, com metade da "
               "largura_fenda para cada lado) deve caber em De/2"}};
    return {};
  }

  PortaInicial porta() const override {
    // w is the half-width, so each rectangle spans -w to w across its slot.
    const double c = comprimento, w = 0.5 * largura;
    return {
        .discos = {},
        .poligonos = {{{-c, -w}, {c, -w}, {c, w}, {-c, w}}, {{-w, -c}, {w, -c}, {w, c}, {-w, c}}}};
  }

  double largura, comprimento;
};

}  // namespace

// The keys listed are the values that the constructor reads through d.valor.
DefinicaoForma definicao_x() {
  return {"x",
          {"largura_fenda", "comprimento_fenda"},
          [](const DescricaoSegmento& d) -> std::unique_ptr<SegmentoSecao> {
            return std::make_unique<X>(d);
          }};
}

}  // namespace tavrum
