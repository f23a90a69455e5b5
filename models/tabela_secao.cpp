#include "models/tabela_secao.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <mutex>

#include "models/constantes.h"

namespace tavrum {

namespace {

// The interpolation is held to a quarter of the 0.1 % it must keep, checked
// half-way between points; no point is closer to the next than this share of
// the web.
constexpr double tolerancia = 2.5e-4;
constexpr double passo_minimo = 1e-12;
// Uniform points over the table before any is added, and the share of the
// web up to which the tolerance is kept.
constexpr int pontos_iniciais = 32;
constexpr double fracao_garantida = 0.99;

double hermite(double t, double h, double F0, double d0, double F1, double d1) {
  const double t2 = t * t, t3 = t2 * t;
  return (2.0 * t3 - 3.0 * t2 + 1.0) * F0 + (t3 - 2.0 * t2 + t) * h * d0 +
         (-2.0 * t3 + 3.0 * t2) * F1 + (t3 - t2) * h * d1;
}

bool perto(double interpolado, double exato, double escala) {
  return std::fabs(interpolado - exato) <= tolerancia * std::max(std::fabs(exato), escala);
}

}  // namespace

TabelaSecao::TabelaSecao(Secao secao) : secao_(std::move(secao)), web_(secao_.espessura()) {
  auto mede = [this](double x) { return Ponto{x, secao_.mede(x)}; };
  std::vector<Ponto> base;
  for (int k = 0; k <= pontos_iniciais; ++k)
    base.push_back(mede(fracao_garantida * web_ * static_cast<double>(k) / pontos_iniciais));
  for (double f : {0.995, 0.999}) base.push_back(mede(f * web_));
  // At the web the face is gone; the perimeter is kept as it is just before,
  // where the march still reads it.
  Ponto fim = mede(web_ * (1.0 - 1e-9));
  fim.x = web_;
  fim.m.F = 0.0;
  base.push_back(fim);

  std::vector<Ponto> pontos{base.front()};
  for (std::size_t k = 0; k + 1 < base.size(); ++k) refina(base[k], base[k + 1], pontos);
  for (const Ponto& p : pontos) {
    x_.push_back(p.x);
    S_.push_back(p.m.S);
    F_.push_back(p.m.F);
    P_.push_back(p.m.perimetro_porta);
  }
}

// Appends b, and the points between a and b that the interpolation needs:
// an interval whose midpoint strays from the measure is split in two, each
// checked in turn, the left one first.
void TabelaSecao::refina(const Ponto& a, const Ponto& b, std::vector<Ponto>& saida) const {
  const double escala_S = 1e-6 * secao_.Re(), escala_F = 1e-12 * secao_.Re() * secao_.Re();
  std::vector<Ponto> fila{b};  // the right ends still to reach, the nearest last
  Ponto inicio = a;
  while (!fila.empty()) {
    const Ponto fim = fila.back();
    const double h = fim.x - inicio.x;
    if (inicio.x < fracao_garantida * web_ && h > passo_minimo * web_) {
      const Ponto m{inicio.x + 0.5 * h, secao_.mede(inicio.x + 0.5 * h)};
      const double S = 0.5 * (inicio.m.S + fim.m.S);
      const double F = hermite(0.5, h, inicio.m.F, -inicio.m.S, fim.m.F, -fim.m.S);
      if (!perto(S, m.m.S, escala_S) || !perto(F, m.m.F, escala_F)) {
        fila.push_back(m);
        continue;
      }
      // Measured anyway: kept, the table only gains.
      saida.push_back(m);
    }
    saida.push_back(fim);
    inicio = fim;
    fila.pop_back();
  }
}

std::size_t TabelaSecao::intervalo(double x) const {
  const auto it = std::upper_bound(x_.begin(), x_.end(), x);
  return static_cast<std::size_t>(it - x_.begin()) - 1;
}

double TabelaSecao::S(double x) const {
  if (x >= web_) return 0.0;
  if (x <= 0.0) return S_.front();
  const std::size_t k = intervalo(x);
  const double t = (x - x_[k]) / (x_[k + 1] - x_[k]);
  return S_[k] + t * (S_[k + 1] - S_[k]);
}

double TabelaSecao::F(double x) const {
  if (x >= web_) return 0.0;
  if (x <= 0.0) return F_.front();
  const std::size_t k = intervalo(x);
  const double h = x_[k + 1] - x_[k];
  return hermite((x - x_[k]) / h, h, F_[k], -S_[k], F_[k + 1], -S_[k + 1]);
}

double TabelaSecao::perimetro_porta(double x) const {
  if (x >= web_) return dois_pi * secao_.Re();
  if (x <= 0.0) return P_.front();
  const std::size_t k = intervalo(x);
  const double t = (x - x_[k]) / (x_[k + 1] - x_[k]);
  return P_[k] + t * (P_[k + 1] - P_[k]);
}

std::shared_ptr<const TabelaSecao> tabela_secao(const Secao& secao) {
  std::vector<double> chave{secao.Re()};
  for (const DiscoPorta& d : secao.porta().discos)
    chave.insert(chave.end(), {0.0, d.centro[0], d.centro[1], d.raio});
  for (const Contorno& c : secao.porta().poligonos) {
    chave.push_back(static_cast<double>(c.size()));
    for (const Ponto2& p : c) chave.insert(chave.end(), {p[0], p[1]});
  }
  static std::mutex trava;
  static std::map<std::vector<double>, std::weak_ptr<const TabelaSecao>> tabelas;
  // The last sections measured stay alive between one grain and the next: a
  // run builds its grain more than once (the checks, the march, a target's
  // trials) from the same description.
  constexpr std::size_t guardadas = 8;
  static std::deque<std::shared_ptr<const TabelaSecao>> recentes;
  {
    std::lock_guard<std::mutex> l(trava);
    if (auto t = tabelas[chave].lock()) return t;
  }
  // Measured outside the lock: the samples of a study build theirs at once.
  auto nova = std::make_shared<const TabelaSecao>(secao);
  std::lock_guard<std::mutex> l(trava);
  std::weak_ptr<const TabelaSecao>& lugar = tabelas[chave];
  if (auto t = lugar.lock()) return t;
  lugar = nova;
  recentes.push_back(nova);
  if (recentes.size() > guardadas) recentes.pop_front();
  // Forget the sections no segment uses any more.
  std::erase_if(tabelas, [](const auto& par) { return par.second.expired(); });
  return nova;
}

}  // namespace tavrum
