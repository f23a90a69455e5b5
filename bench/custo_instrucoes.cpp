// The instructions of a residual evaluation, all in and alone, for callgrind
// (whose counts, unlike times, do not change with the machine's load):
//
//   valgrind --tool=callgrind --toggle-collect='*mede_corrida*' ./build/bench/tavrum_custo corrida 1.2e-6
//   valgrind --tool=callgrind --toggle-collect='*mede_piso*' ./build/bench/tavrum_custo piso 1000000
//
// "corrida DT" runs the example at time step DT (at most 1,000,000 steps) as
// the program does, every file written (no plotter), and prints the solver's
// trials; "piso N" makes N
// residual evaluations with no output, each the gas at a trial pressure and
// the residual there, and prints N. Instructions over the count printed are
// the cost of one evaluation.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/corrida.h"
#include "app/ponto_flutuante.h"
#include "engine/marcha.h"
#include "engine/passo_queima.h"
#include "engine/solver.h"
#include "input/caso.h"
#include "input/simulacao.h"
#include "io/arquivo.h"
#include "models/grao.h"

using namespace tavrum;

namespace fs = std::filesystem;

namespace {

Simulacao caso_exemplo() {
  const fs::path antes = fs::current_path();
  fs::current_path(TAVRUM_EXEMPLO);
  std::vector<std::string> avisos;
  const Caso caso = le_caso(avisos);
  fs::current_path(antes);
  return monta_simulacao(caso, std::nullopt);
}

// The solver's trials of the whole run, burn and tail-off, by a silent march.
int64_t tentativas(const Simulacao& caso) {
  Marcha m = inicia_marcha(caso, monta_grao(caso.motor.grao, caso.numerica.dt).g);
  int64_t soma = 0;
  for (;;) {
    const Avanco a = avanca(m);
    if (a.tipo == Avanco::Tipo::fim) return soma;
    if (a.tipo == Avanco::Tipo::linha) soma += a.linha.iteracoes;
  }
}

[[gnu::noinline]] void mede_corrida(const Simulacao& caso) {
  ArquivoSaida console(std::string("console.txt"));
  executa_caso(caso, console);
  console.fecha();
}

// A trial's evaluation: the gas at p and the residual there, nothing kept.
[[gnu::noinline]] double mede_piso(const EntradaSolver& e, const Simulacao& caso, double p0,
                                   int64_t n) {
  double soma = 0.0;
  for (int64_t k = 0; k < n; ++k) {
    const double p = p0 * (1.0 + 1e-6 * static_cast<double>(k & 15));
    const Gas gas = avalia_gas(p, caso);
    soma += residuo(e, caso, p, gas.M, gas.q);
  }
  return soma;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "uso: tavrum_custo corrida DT | piso N\n");
    return 2;
  }
  desliga_denormais();
  Simulacao caso = caso_exemplo();
  const std::string modo = argv[1];
  if (modo == "piso") {
    const int64_t n = std::atoll(argv[2]);
    // The example half-way through its burn, at its own time step.
    GeometriaGrao g = monta_grao(caso.motor.grao, caso.numerica.dt).g;
    const TaxaQueima lei = lei_da_corrida(caso.motor.propelente);
    EstadoPasso estado = estado_inicial(caso, lei);
    TotaisCorrida totais;
    for (int k = 0; k < 1000; ++k, ++estado.i) (void)passo_queima(estado, caso, g, lei, totais);
    const EntradaSolver e{.p_ant = estado.p,
                          .Vc_ant = g.Vc,
                          .Vc = g.Vc,
                          .Ab = g.Ab,
                          .a = estado.a,
                          .n = estado.n,
                          .At = caso.motor.bocal.At,
                          .queima = true};
    const double soma = mede_piso(e, caso, estado.p * 1.01, n);
    std::printf("avaliacoes %lld (soma %g)\n", static_cast<long long>(n), soma);
    return 0;
  }
  caso.numerica.dt = std::atof(argv[2]);
  caso.numerica.npassos = 1000000;  // the benchmark's long case
  setenv("PATH", "/nonexistent", 1);  // no plotter
  const fs::path dir = fs::temp_directory_path() / ("tavrum_custo_" + std::to_string(getpid()));
  fs::create_directories(dir / "output");
  fs::create_directories(dir / "temp");
  const fs::path antes = fs::current_path();
  fs::current_path(dir);
  mede_corrida(caso);
  fs::current_path(antes);
  fs::remove_all(dir);
  std::printf("avaliacoes %lld\n", static_cast<long long>(tentativas(caso)));
  return 0;
}
