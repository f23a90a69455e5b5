// Figures of the run's cost: one residual, one burning step, one row, the
// thrust-curve file's point choice beside the physics of the same run, and a
// whole long run of the bundled example motor (about a million steps).
//
//   cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTAVRUM_BENCH=ON -DTAVRUM_TESTS=OFF
//   cmake --build build-bench --target tavrum_bench && ./build-bench/bench/tavrum_bench

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/corrida.h"
#include "app/estudos.h"
#include "app/ponto_flutuante.h"
#include "engine/marcha.h"
#include "engine/passo_despressurizacao.h"
#include "engine/passo_queima.h"
#include "engine/solver.h"
#include "estudos/alvo.h"
#include "estudos/amostra.h"
#include "input/caso.h"
#include "input/simulacao.h"
#include "io/arquivo.h"
#include "models/predefinidos.h"
#include "reports/eng.h"
#include "reports/serie.h"

using namespace tavrum;

namespace fs = std::filesystem;

namespace {

// The time step that gives the example about a million steps, burn and tail-off.
constexpr double dt_longo = 1.2e-6;
constexpr int32_t passos_longo = 1000000;

Simulacao caso_exemplo() {
  const fs::path antes = fs::current_path();
  fs::current_path(TAVRUM_EXEMPLO);
  std::vector<std::string> avisos;
  const Caso caso = le_caso(avisos);
  fs::current_path(antes);
  return monta_simulacao(caso, std::nullopt);
}

// The example half-way through its burn, at its own time step.
struct MeioQueima {
  TaxaQueima lei;
  GeometriaGrao g;
  EstadoPasso e;
  TotaisCorrida totais;
};

MeioQueima meio_queima(const Simulacao& caso) {
  const TaxaQueima lei = lei_da_corrida(caso.motor.propelente);
  MeioQueima m{.lei = lei,
               .g = monta_grao(caso.motor.grao, caso.numerica.dt).g,
               .e = estado_inicial(caso, lei),
               .totais = {}};
  for (int k = 0; k < 1000; ++k, ++m.e.i) (void)passo_queima(m.e, caso, m.g, m.lei, m.totais);
  return m;
}

void BM_Residuo(benchmark::State& state) {
  desliga_denormais();
  const Simulacao caso = caso_exemplo();
  const MeioQueima m = meio_queima(caso);
  const EntradaSolver entrada{
      .p_ant = m.e.p,
      .Vc_ant = m.g.Vc,
      .Vc = m.g.Vc,
      .Ab = m.g.Ab,
      .a = m.e.a,
      .n = m.e.n,
      .At = caso.motor.bocal.At,
      .queima = true,
  };
  double p = m.e.p * 1.01;
  const Gas gas = avalia_gas(p, caso);
  for (auto _ : state) {
    benchmark::DoNotOptimize(p);
    benchmark::DoNotOptimize(residuo(entrada, caso, p, 2.5, gas.q));
  }
}
BENCHMARK(BM_Residuo);

// The floor of a residual evaluation: what one solver trial cannot do
// without, the gas at the trial pressure and the residual there, nothing
// kept and nothing written.
double piso(const EntradaSolver& entrada, const Simulacao& caso, double p) {
  const Gas gas = avalia_gas(p, caso);
  return residuo(entrada, caso, p, gas.M, gas.q);
}

EntradaSolver entrada_meio_queima(const MeioQueima& m, const Simulacao& caso) {
  return {
      .p_ant = m.e.p,
      .Vc_ant = m.g.Vc,
      .Vc = m.g.Vc,
      .Ab = m.g.Ab,
      .a = m.e.a,
      .n = m.e.n,
      .At = caso.motor.bocal.At,
      .queima = true,
  };
}

void BM_Piso(benchmark::State& state) {
  desliga_denormais();
  const Simulacao caso = caso_exemplo();
  const MeioQueima m = meio_queima(caso);
  const EntradaSolver entrada = entrada_meio_queima(m, caso);
  double p = m.e.p * 1.01;
  for (auto _ : state) {
    benchmark::DoNotOptimize(p);
    benchmark::DoNotOptimize(piso(entrada, caso, p));
  }
}
BENCHMARK(BM_Piso);

void BM_PassoQueima(benchmark::State& state) {
  desliga_denormais();
  const Simulacao caso = caso_exemplo();
  MeioQueima c = meio_queima(caso);
  int64_t tentativas = 0, passos = 0;
  for (auto _ : state) {
    // Back to mid-burn every thousand steps (half a second of burn).
    if (++passos % 1000 == 0) {
      state.PauseTiming();
      c = meio_queima(caso);
      state.ResumeTiming();
    }
    const std::optional<RegistroPasso> s = passo_queima(c.e, caso, c.g, c.lei, c.totais);
    tentativas += s->iteracoes;
    benchmark::DoNotOptimize(s);
  }
  state.counters["tentativas/passo"] =
      static_cast<double>(tentativas) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PassoQueima);

void BM_LinhaSerie(benchmark::State& state) {
  const RegistroPasso s{.i = 123456,
                        .t = 0.61725,
                        .Fd = 230.31567,
                        .r = 0.013137,
                        .p = 4281412.7,
                        .Kn = 342.38,
                        .fmt = 0.15429,
                        .Ve = 1492.7,
                        .x = 0.0073311,
                        .Cf = 1.5338,
                        .Is = 152.21,
                        .dp = 0.4127,
                        .iteracoes = 14,
                        .a = 1.007e-4,
                        .n = 0.319};
  char linha[largura_linha + 2];
  for (auto _ : state) {
    benchmark::DoNotOptimize(s);
    formata_linha(s, linha);
    benchmark::DoNotOptimize(linha);
  }
}
BENCHMARK(BM_LinhaSerie);

// One row fed to the thrust curve of the thrust-curve file, the thinning of
// the full curve included (a realistic burn: a rise, a plateau, a tail-off).
void BM_CurvaEmpuxo(benchmark::State& state) {
  CurvaEmpuxo curva = inicia_curva(dt_longo);
  double t = 0.0;
  for (auto _ : state) {
    t += dt_longo;
    const double Fd = 200.0 + 30.0 * std::sin(t * 3.0);
    acrescenta(curva, t, Fd);
  }
  benchmark::DoNotOptimize(curva);
}
BENCHMARK(BM_CurvaEmpuxo);

// The example's time step divided by this gives about 20,000 steps, burn and
// tail-off.
constexpr double divisor_20mil = 5.0e-4 / 6.15e-5;

// The example at its own time step (arg 1) or at about 20,000 steps (arg 2).
Simulacao caso_passos(int64_t arg) {
  Simulacao caso = caso_exemplo();
  if (arg == 2) caso.numerica.dt /= divisor_20mil;
  return caso;
}

// The physics of a run as the driver makes it, burn then tail-off, with no
// file: each row's time and thrust, as the driver feeds them to the curve.
struct Fisica {
  std::vector<Ponto> linhas;
  TotaisCorrida totais;
};

Fisica fisica(const Simulacao& caso) {
  Fisica f;
  GeometriaGrao g = monta_grao(caso.motor.grao, caso.numerica.dt).g;
  const TaxaQueima lei = lei_da_corrida(caso.motor.propelente);
  EstadoPasso e = estado_inicial(caso, lei);
  bool queimou = false;
  for (;; ++e.i) {
    const std::optional<RegistroPasso> s = passo_queima(e, caso, g, lei, f.totais);
    if (!s) break;
    f.linhas.push_back({s->t, s->Fd});
    if (fim_de_queima(g, caso.numerica.tol) != FimQueima::continua) {
      queimou = true;
      break;
    }
    if (e.i >= caso.numerica.npassos) break;
  }
  e.dp = 0.0;
  while (queimou && e.i < caso.numerica.npassos) {
    ++e.i;
    const RegistroPasso s = passo_despressurizacao(e, caso, g, lei, f.totais);
    f.linhas.push_back({s.t, s.Fd});
    if (s.Fd <= empuxo_final) break;
  }
  return f;
}

// Processor time of this thread (s): the machine may be shared, and the
// share below compares two parts of the same work.
double tempo_cpu() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// The thrust-curve file's part of a run: every row fed to the curve (its
// thinning included), then the choice of the points, beside the physics of
// the same run (burn and tail-off, no file). parte_pct is the choice's share
// of the two together; fisica_ms is the physics' best of three.
void BM_EscolhaPontos(benchmark::State& state) {
  desliga_denormais();
  const Simulacao caso = caso_passos(state.range(0));
  Fisica f;
  double t_fisica = HUGE_VAL;
  for (int k = 0; k < 3; ++k) {
    const double t0 = tempo_cpu();
    f = fisica(caso);
    t_fisica = std::min(t_fisica, tempo_cpu() - t0);
  }
  const double t0 = tempo_cpu();
  for (auto _ : state) {
    CurvaEmpuxo curva = inicia_curva(caso.numerica.dt);
    for (const Ponto& l : f.linhas) acrescenta(curva, l.t, l.Fd);
    const PontosEng p = escolhe_pontos(curva, f.totais.It);
    benchmark::DoNotOptimize(p.pontos.data());
  }
  const double t_escolha = (tempo_cpu() - t0) / static_cast<double>(state.iterations());
  state.counters["linhas"] = static_cast<double>(f.linhas.size());
  state.counters["fisica_ms"] = t_fisica * 1e3;
  state.counters["parte_pct"] = 100 * t_escolha / (t_fisica + t_escolha);
}
BENCHMARK(BM_EscolhaPontos)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The floor of one evaluation (s), best of three sweeps of a million
// pressures near the example's mid-burn: independent evaluations, which the
// processor may overlap, or each pressure waiting for the previous residual
// (`em_serie`), as the solver's trials wait for one another.
double mede_piso(const Simulacao& caso, bool em_serie) {
  const MeioQueima meio = meio_queima(caso);
  const EntradaSolver entrada = entrada_meio_queima(meio, caso);
  double melhor = HUGE_VAL;
  for (int k = 0; k < 3; ++k) {
    constexpr int avaliacoes = 1000000;
    double f = 0.0, soma = 0.0;
    const double t0 = tempo_cpu();
    for (int j = 0; j < avaliacoes; ++j) {
      // 0 * f is not folded (f may be a NaN): the pressure depends on it.
      const double p = meio.e.p * (1.0 + 1e-6 * (j & 1023)) + (em_serie ? 0.0 * f : 0.0);
      f = piso(entrada, caso, p);
      soma += f;
    }
    melhor = std::min(melhor, (tempo_cpu() - t0) / avaliacoes);
    benchmark::DoNotOptimize(soma);
  }
  return melhor;
}

// A whole long run: 0 as the program makes it, in a scratch directory,
// every file written; 1 the march with every row formatted and fed to the
// thrust curve, nothing written; 2 the march alone, burn and tail-off.
// ns/aval is the run's processor time over its solver trials, all in;
// piso_ns the floor of one evaluation (BM_Piso's work) and razao their
// ratio; piso_serie_ns and razao_serie the same with the floor's
// evaluations waiting for one another, as the trials do.
void BM_CorridaLonga(benchmark::State& state) {
  desliga_denormais();
  setenv("PATH", "/nonexistent", 1);  // no plotter: its runs are not the program's cost
  Simulacao caso = caso_exemplo();
  caso.numerica.dt = dt_longo;
  caso.numerica.npassos = passos_longo;
  const fs::path dir = fs::temp_directory_path() / ("tavrum_bench_" + std::to_string(getpid()));
  fs::create_directories(dir / "output");
  fs::create_directories(dir / "temp");
  const fs::path antes = fs::current_path();
  fs::current_path(dir);

  // The solver's trials of the run, by a silent march of the same case.
  int64_t tentativas_corrida = 0;
  {
    Marcha m = inicia_marcha(caso, monta_grao(caso.motor.grao, caso.numerica.dt).g);
    for (Avanco a = avanca(m); a.tipo != Avanco::Tipo::fim; a = avanca(m))
      if (a.tipo == Avanco::Tipo::linha) tentativas_corrida += a.linha.iteracoes;
  }
  const double piso_s = mede_piso(caso_exemplo(), false);
  const double piso_serie_s = mede_piso(caso_exemplo(), true);

  int64_t passos = 0;
  double t_corridas = 0.0;
  for (auto _ : state) {
    const double t0 = tempo_cpu();
    if (state.range(0) == 0) {
      ArquivoSaida console(std::string("console.txt"));
      executa_caso(caso, console);
      console.fecha();
      passos += passos_longo;
    } else {
      Marcha m = inicia_marcha(caso, monta_grao(caso.motor.grao, caso.numerica.dt).g);
      CurvaEmpuxo curva = inicia_curva(caso.numerica.dt);
      char linha[largura_linha + 2];
      for (Avanco a = avanca(m); a.tipo != Avanco::Tipo::fim; a = avanca(m)) {
        if (a.tipo != Avanco::Tipo::linha || state.range(0) == 2) continue;
        formata_linha(a.linha, linha);
        benchmark::DoNotOptimize(linha);
        acrescenta(curva, a.linha.t, a.linha.Fd);
      }
      passos += m.e.i;
      benchmark::DoNotOptimize(m.totais);
      benchmark::DoNotOptimize(curva);
    }
    t_corridas += tempo_cpu() - t0;
  }
  fs::current_path(antes);
  fs::remove_all(dir);

  // A trial's share of everything the run does, rows and files included.
  const double ns_avaliacao = 1e9 * t_corridas / static_cast<double>(state.iterations()) /
                              static_cast<double>(tentativas_corrida);
  state.counters["tentativas"] = static_cast<double>(tentativas_corrida);
  state.counters["ns/aval"] = ns_avaliacao;
  state.counters["piso_ns"] = 1e9 * piso_s;
  state.counters["razao"] = ns_avaliacao / (1e9 * piso_s);
  state.counters["piso_serie_ns"] = 1e9 * piso_serie_s;
  state.counters["razao_serie"] = ns_avaliacao / (1e9 * piso_serie_s);
  state.counters["passos/s"] =
      benchmark::Counter(static_cast<double>(passos), benchmark::Counter::kIsRate);
  rusage uso{};
  getrusage(RUSAGE_SELF, &uso);
  state.counters["pico_MiB"] = static_cast<double>(uso.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_CorridaLonga)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);

// The two-phase model's march of the example, with the case's one law (arg
// 0) and with KNSB's pressure bands (arg 1), whose residual looks up the band
// of each trial pressure: steps per second, rows not written.
void BM_BifasicoFaixas(benchmark::State& state) {
  desliga_denormais();
  Simulacao caso = caso_exemplo();
  caso.motor.escoamento = Escoamento::bifasico;
  if (state.range(0) == 1) caso.motor.propelente.lei = predefinido("KNSB")->lei;
  int64_t passos = 0, tentativas = 0;
  for (auto _ : state) {
    Marcha m = inicia_marcha(caso, monta_grao(caso.motor.grao, caso.numerica.dt).g);
    for (Avanco a = avanca(m); a.tipo != Avanco::Tipo::fim; a = avanca(m))
      if (a.tipo == Avanco::Tipo::linha) tentativas += a.linha.iteracoes;
    passos += m.e.i;
    benchmark::DoNotOptimize(m.totais);
  }
  state.counters["passos/s"] =
      benchmark::Counter(static_cast<double>(passos), benchmark::Counter::kIsRate);
  state.counters["tentativas/passo"] =
      static_cast<double>(tentativas) / static_cast<double>(std::max<int64_t>(passos, 1));
}
BENCHMARK(BM_BifasicoFaixas)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The example's grain as a stack of four equal segments in the two-phase
// model, without erosive burning (arg 0) and with it (arg 1, alfa 5e-5):
// the cost of each segment's own rate, per step.
void BM_Erosiva(benchmark::State& state) {
  desliga_denormais();
  Simulacao caso = caso_exemplo();
  caso.motor.escoamento = Escoamento::bifasico;
  DescricaoGrao& g = caso.motor.grao;
  g.codigo = grao_pilha;
  g.segmentos.assign(4, segmento_do_caso(g.De, g.Di, g.L / 4.0, 0));
  if (state.range(0) == 1) caso.motor.propelente.erosao.alfa = 5e-5;
  int64_t passos = 0;
  for (auto _ : state) {
    Marcha m = inicia_marcha(caso, monta_grao(caso.motor.grao, caso.numerica.dt).g);
    for (Avanco a = avanca(m); a.tipo != Avanco::Tipo::fim; a = avanca(m)) {
    }
    passos += m.e.i;
    benchmark::DoNotOptimize(m.totais);
  }
  state.counters["passos/s"] =
      benchmark::Counter(static_cast<double>(passos), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Erosiva)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The bundled example motor's dispersion: the README's worked study (a
// within 5 %, density 2 %, the 6.5 mm throat 0.05 mm), 200 samples on 1 and
// on 2 threads, every output written but the plotter's pictures. Samples
// per second; the parallel efficiency is the ratio of the two rates over 2.
void BM_Dispersao(benchmark::State& state) {
  desliga_denormais();
  setenv("PATH", "/nonexistent", 1);
  const Simulacao caso = caso_exemplo();
  Dispersao d;
  d.a = 0.05;
  d.rho_p = 0.02;
  d.Dg = 0.05e-3 / 6.5e-3;
  constexpr int64_t amostras = 200;
  const fs::path dir = fs::temp_directory_path() / ("tavrum_bench_" + std::to_string(getpid()));
  fs::create_directories(dir / "output");
  const fs::path antes = fs::current_path();
  fs::current_path(dir);
  int64_t feitas = 0;
  for (auto _ : state) {
    ArquivoSaida console(std::string("console.txt"));
    executa_dispersao(caso, d,
                      {.amostras = amostras, .tarefas = static_cast<int32_t>(state.range(0))},
                      console, {.pressao_maxima = 5e6});
    console.fecha();
    feitas += amostras + 1;  // and the nominal run, silent and written
  }
  fs::current_path(antes);
  fs::remove_all(dir);
  state.counters["amostras/s"] =
      benchmark::Counter(static_cast<double>(feitas), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Dispersao)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// One sample's silent run of the example: what a sample costs alone.
void BM_Amostra(benchmark::State& state) {
  desliga_denormais();
  const Simulacao caso = caso_exemplo();
  Dispersao d;
  d.a = 0.05;
  d.rho_p = 0.02;
  d.Dg = 0.05e-3 / 6.5e-3;
  int64_t j = 0;
  for (auto _ : state) benchmark::DoNotOptimize(corre_amostra(caso, d, ++j, std::nullopt));
}
BENCHMARK(BM_Amostra)->Unit(benchmark::kMillisecond);

// The example's throat for 40 bar of peak (the README's worked target), and
// for 30 bar of mean pressure: the runs the search takes and its time.
void BM_Alvo(benchmark::State& state) {
  desliga_denormais();
  const Simulacao caso = caso_exemplo();
  const Alvo alvo = state.range(0) == 0 ? Alvo{.figura = FiguraAlvo::pressao_maxima, .valor = 4e6}
                                        : Alvo{.figura = FiguraAlvo::pressao_media, .valor = 3e6};
  std::size_t corridas = 0;
  for (auto _ : state) {
    const BuscaAlvo b = busca_alvo(caso, alvo);
    corridas = b.tentativas.size();
    benchmark::DoNotOptimize(b);
  }
  state.counters["corridas"] = static_cast<double>(corridas);
}
BENCHMARK(BM_Alvo)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
