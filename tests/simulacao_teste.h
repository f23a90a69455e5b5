#pragma once
// The run of a case built in a test, as the program builds it from the files.

#include <memory>
#include <optional>

#include "input/caso.h"
#include "input/simulacao.h"
#include "models/formas/grao_inteiro.h"
#include "models/grao.h"

inline tavrum::Simulacao sim(const tavrum::Caso& caso,
                             const tavrum::TabelaQueima* tabela = nullptr) {
  return tavrum::monta_simulacao(
      caso, tabela ? std::optional<tavrum::TabelaQueima>(*tabela) : std::nullopt);
}

// The grain of a case, ready to burn (an activation front gets its cells).
inline tavrum::GeometriaGrao grao_de(const tavrum::Caso& caso) {
  return std::move(tavrum::monta_grao(sim(caso).motor.grao, caso.dt).g);
}

// Sets every segment's regression to x and the grain's area and volume there.
inline bool grao_em(tavrum::GeometriaGrao& g, double x, int32_t i = 1) {
  for (tavrum::Segmento& s : g.segmentos) s.x = x;
  return tavrum::avanca_grao(g, 0.0, i);
}

// An activation front with only its cell counts, N cells of which
// n_queimadas are burnt through, for what reads the counts alone (the frame
// estimate, the progress line): a grain of millions of real cells would
// take gigabytes.
class FrenteSoContagem final : public tavrum::GraoInteiro {
 public:
  FrenteSoContagem(int32_t N, int32_t n_queimadas) : GraoInteiro(0.05, 0.02, 0.08) {
    c_.N = N;
    c_.n_queimadas = n_queimadas;
  }
  const char* nome() const override { return "taxa de ativacao constante"; }
  double area(double) const override { return 0.0; }
  double volume_camara(double, double V0) const override { return V0; }
  tavrum::FimQueima fim(double, double, double) const override {
    return tavrum::FimQueima::continua;
  }
  double espessura() const override { return L; }
  std::optional<double> volume_propelente() const override { return std::nullopt; }
  bool tem_alma() const override { return true; }
  bool despressuriza() const override { return false; }
  const tavrum::FrenteCelulas* celulas() const override { return &c_; }
  double parcela_queimada(double) const override {
    return static_cast<double>(c_.n_queimadas) / static_cast<double>(c_.N);
  }

 private:
  tavrum::FrenteCelulas c_;
};

inline tavrum::GeometriaGrao frente_de(int32_t N, int32_t n_queimadas = 0) {
  tavrum::GeometriaGrao g;
  g.segmentos.push_back({.forma = std::make_unique<FrenteSoContagem>(N, n_queimadas), .x = 0.0});
  return g;
}
