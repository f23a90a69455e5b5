// The D: the port is all of the section from posicao_fenda on the x axis
// outwards, a flat face burning towards -x.

#include "models/formas/segmento_secao.h"

namespace tavrum {

namespace {

class D final : public SegmentoSecao {
 public:
  explicit D(const DescricaoSegmento& d) : SegmentoSecao(d), posicao(d.valor("posicao_fenda")) {}

  const char* nome() const override { return "d"; }
  std::vector<ValorForma> valores() const override {
    return valores_com({{"posicao_fenda", posicao}});
  }
  // It reaches the casing by design.
  std::vector<ProblemaForma> avisos() const override { return {}; }

 private:
  std::vector<ProblemaForma> confere_forma() const override {
    if (!(posicao > -Re && posicao < Re))
      return {{"posicao_fenda",
               "a face plana deve cortar o grao: posicao_fenda entre -De/2 e "
               "De/2"}};
    return {};
  }

  // The half-plane, cut where the casing is long passed.
  PortaInicial porta() const override {
    const double fim = 3.0 * Re;
    return {.discos = {},
            .poligonos = {{{posicao, -fim}, {fim, -fim}, {fim, fim}, {posicao, fim}}}};
  }

  double posicao;
};

}  // namespace

DefinicaoForma definicao_d() {
  return {"d", {"posicao_fenda"}, [](const DescricaoSegmento& d) -> std::unique_ptr<SegmentoSecao> {
            return std::make_unique<D>(d);
          }};
}

}  // namespace tavrum
