// The moon burner: a round core off the axis by excentricidade.

#include <cmath>

#include "models/formas/segmento_secao.h"

namespace tavrum {

namespace {

// The port is one disc, centred at (excentricidade, 0) with radius Di / 2. Its profile is the base
// class's table of that disc inside the casing.
class Lua final : public SegmentoSecao {
 public:
  explicit Lua(const DescricaoSegmento& d)
      : SegmentoSecao(d), Di(d.valor("Di")), excentricidade(d.valor("excentricidade")) {}

  const char* nome() const override { return "lua"; }
  std::vector<ValorForma> valores() const override {
    return valores_com({{"Di", Di}, {"excentricidade", excentricidade}});
  }

 private:
  std::vector<ProblemaForma> confere_forma() const override {
    if (!(Di > 0.0)) return {{"Di", "o diametro da alma deve ser maior que zero"}};
    // The offset is taken as an absolute value, so a negative excentricidade is checked the same
    // way. De = 0.1, Di = 0.04 and excentricidade = 0.03 reach exactly 0.05 = Re and pass; avisos
    // then warns that the port touches the casing.
    if (sai_do_involucro(std::fabs(excentricidade) + 0.5 * Di, Re))
      return {{"excentricidade",
               "a alma sai do involucro: |excentricidade| + Di/2 deve caber em De/2"}};
    return {};
  }
  PortaInicial porta() const override {
    return {.discos = {{{excentricidade, 0.0}, 0.5 * Di}}, .poligonos = {}};
  }

  double Di, excentricidade;
};

}  // namespace

DefinicaoForma definicao_lua() {
  return {"lua",
          {"Di", "excentricidade"},
          [](const DescricaoSegmento& d) -> std::unique_ptr<SegmentoSecao> {
            return std::make_unique<Lua>(d);
          }};
}

}  // namespace tavrum
