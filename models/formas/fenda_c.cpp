// The C-slot: a slot largura_fenda wide from posicao_fenda on the x axis
// out through the casing.

#include <cmath>

#include "models/formas/segmento_secao.h"

namespace tavrum {

namespace {

class FendaC final : public SegmentoSecao {
 public:
  explicit FendaC(const DescricaoSegmento& d)
      : SegmentoSecao(d), largura(d.valor("largura_fenda")), posicao(d.valor("posicao_fenda")) {}

  const char* nome() const override { return "fenda_c"; }
  std::vector<ValorForma> valores() const override {
    return valores_com({{"largura_fenda", largura}, {"posicao_fenda", posicao}});
  }
  // It reaches the casing by design.
  std::vector<ProblemaForma> avisos() const override { return {}; }

 private:
  std::vector<ProblemaForma> confere_forma() const override {
    if (!(largura > 0.0)) return {{"largura_fenda", "a largura da fenda deve ser maior que zero"}};
    if (!(0.5 * largura < Re))
      return {{"largura_fenda",
               "a fenda e mais larga que o grao: largura_fenda deve ser menor "
               "que De"}};
    // The slot starts inside the casing and does not cut the grain in two.
    const double fundo = std::sqrt(Re * Re - 0.25 * largura * largura);
    if (!(std::fabs(posicao) < fundo))
      return {{"posicao_fenda",
               "o fundo da fenda deve ficar dentro do grao: |posicao_fenda| "
               "menor que o raio do involucro na borda da fenda"}};
    return {};
  }

  // The slot is cut where the casing is long passed: a point of the section
  // is nearer the slot's kept part than its far end.
  PortaInicial porta() const override {
    const double w = 0.5 * largura, fim = 3.0 * Re;
    return {.discos = {}, .poligonos = {{{posicao, -w}, {fim, -w}, {fim, w}, {posicao, w}}}};
  }

  double largura, posicao;
};

}  // namespace

DefinicaoForma definicao_fenda_c() {
  return {"fenda_c",
          {"largura_fenda", "posicao_fenda"},
          [](const DescricaoSegmento& d) -> std::unique_ptr<SegmentoSecao> {
            return std::make_unique<FendaC>(d);
          }};
}

}  // namespace tavrum
