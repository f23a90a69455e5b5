#include "app/estudos.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "app/corrida.h"
#include "app/ponto_flutuante.h"
#include "app/progresso.h"
#include "estudos/amostra.h"
#include "estudos/corrida_silenciosa.h"
#include "estudos/dispersao.h"
#include "io/arquivo.h"
#include "io/avisa.h"
#include "io/erro.h"
#include "io/escritor.h"
#include "io/texto.h"
#include "models/constantes.h"
#include "models/grao.h"
#include "reports/graficos.h"
#include "reports/relatorio_alvo.h"
#include "reports/relatorio_dispersao.h"
#include "input/caso.h"

namespace tavrum {

namespace {

// Samples run between two writes of their rows: the rows of a block wait
// in memory for those before them, so the rows held do not grow with the
// number of samples (the figures kept for the summary do, six numbers a
// sample), and a block keeps every thread busy but for its last samples.
constexpr int64_t amostras_por_bloco = 16384;

std::string g6(double v) { return formata_numero("%.6g", v); }

constexpr double pascal_por_MPa = 1e6;

// A study whose [dispersao] spreads no input: its samples are all the
// nominal motor.
bool algum_desvio(const Dispersao& d) {
  return std::ranges::any_of(sigmas(d), [](double sigma) { return sigma > 0.0; });
}

// The widest throat's name, for the message of a target out of reach.
std::string limite_Dg(const Simulacao& s) { return chave_garganta_maxima(s.motor.grao); }

[[noreturn]] void fora_de_alcance(const Simulacao& caso, Alvo alvo, const BuscaAlvo& b) {
  const std::string figura = nome_figura(alvo.figura);
  std::string detalhe;
  if (b.tentativas.empty()) {
    detalhe = "  o caso nao da um diametro de garganta para tentar (" + limite_Dg(caso) + " = " +
              g6(Dg_maximo(caso)) + " m)";
  } else {
    detalhe = "  nas " + std::to_string(b.tentativas.size()) + " corridas, com Dg de " +
              g6(b.Dg_min) + " a " + g6(b.Dg_max) + " m (Dg vai ate " + limite_Dg(caso) + " = " +
              g6(Dg_maximo(caso)) + " m), a " + figura + " foi de " + g6(b.figura_min) + " a " +
              g6(b.figura_max) + " Pa";
  }
  throw com_detalhe(
      ErroFatal(status_alvo_fora,
                "erro: alvo fora de alcance: " + figura + " de " + g6(alvo.valor) + " Pa"),
      detalhe);
}

// A study longer than this (s) is said before it starts.
constexpr double segundos_avisar = 60.0;

std::string duracao(double segundos) {
  if (segundos < 3600.0) return g6(std::ceil(segundos / 60.0)) + " min";
  return formata_numero("%.1f", segundos / 3600.0) + " h";
}

std::string aviso_demora(int64_t N, int64_t tarefas, double nominal, double estimativa) {
  return "a dispersao de " + std::to_string(N) + " amostras deve levar cerca de " +
         duracao(estimativa) + " (a corrida nominal levou " + formata_numero("%.3g", nominal) +
         " s, em " + std::to_string(tarefas) + (tarefas == 1 ? " tarefa" : " tarefas") +
         "); para menos, use --amostras com menos amostras";
}

// One line a tenth of the way, for a log: the terminal has its own line.
void relata_amostras(int64_t feitas, int64_t N) {
  const std::string linha = "dispersao: " + std::to_string(feitas * 100 / N) + "% (" +
                            std::to_string(feitas) + " de " + std::to_string(N) + " amostras)\n";
  (void)std::fputs(linha.c_str(), stderr);
}

std::string aviso_tarefas(int64_t pedidas, int64_t iniciadas) {
  if (iniciadas == 1)
    return "nenhuma das " + std::to_string(pedidas - 1) +
           " tarefas a mais pode ser iniciada (o sistema recusou): as amostras correm numa so";
  return "so " + std::to_string(iniciadas) + " das " + std::to_string(pedidas) +
         " tarefas puderam ser iniciadas (o sistema recusou as outras): as amostras correm "
         "nelas";
}

}  // namespace

std::string aviso_alvo_baixo(Alvo alvo) {
  if (!(alvo.valor < alvo_minimo_plausivel)) return "";
  const std::string opcao = alvo.figura == FiguraAlvo::pressao_maxima ? "pressao-maxima="
                                                                       : "pressao-media=";
  return "--alvo " + opcao + g6(alvo.valor) + " e menos de " + g6(alvo_minimo_plausivel) +
         " Pa, abaixo da pressao de qualquer camara: o alvo e em Pa; se esta em bar, use --alvo " +
         opcao + g6(alvo.valor * pascal_por_bar) + ", e se esta em MPa, --alvo " + opcao +
         g6(alvo.valor * pascal_por_MPa);
}

Desfecho executa_alvo(const Simulacao& caso, Alvo alvo, ArquivoSaida& console,
                      const Saidas& saidas) {
  const std::string baixo = aviso_alvo_baixo(alvo);
  if (!baixo.empty()) avisa(baixo);
  confere_grao(caso);
  confere_saida_alvo(titulo_aparado(caso.motor));
  // The text as it is now, not as it may be after a long search.
  const TextoCaso texto = le_texto_caso();
  if (texto.cortado)
    avisa("o arquivo de caso passa de 1 MiB: output/" + titulo_aparado(caso.motor) +
          "_alvo.txt guarda so o seu primeiro MiB");
  const BuscaAlvo b = busca_alvo(caso, alvo);
  if (!b.alcancado) fora_de_alcance(caso, alvo, b);
  Simulacao c = caso;
  poe_garganta(c.motor.bocal, b.Dg);
  Desfecho d = executa_caso(c, console, saidas);
  // The answer with every digit, as T_alvo.txt writes it: a copy into the
  // case file runs the same motor.
  grava_livre(console, {"Dg para o alvo = " + Dg_exato(b.Dg) + " m"});
  console.descarrega();
  grava_alvo(titulo_aparado(caso.motor), alvo, b, texto);
  if (b.fora_da_tolerancia)
    avisa("a busca do Dg parou sem chegar a 1e-4 do alvo (uma corrida sem " +
          std::string(nome_figura(alvo.figura)) + ", ou pontos demais): com Dg = " +
          Dg_exato(b.Dg) + " m a " + nome_figura(alvo.figura) + " e " + g6(b.figura) +
          " Pa; veja as tentativas em output/" + titulo_aparado(caso.motor) + "_alvo.txt");
  if (b.salto)
    avisa("a " + std::string(nome_figura(alvo.figura)) + " salta de " + g6(b.figura_baixo) +
          " Pa com Dg = " + Dg_exato(b.Dg_baixo) + " m a " + g6(b.figura_alto) +
          " Pa com Dg = " + Dg_exato(b.Dg_alto) +
          " m (uma faixa da lei de queima, por exemplo): nenhum Dg da o alvo a 1e-4; ficou o "
          "mais perto, " + g6(b.figura) + " Pa");
  return d;
}

Desfecho executa_dispersao(const Simulacao& s, const Dispersao& dispersao,
                           OpcoesDispersao opcoes, ArquivoSaida& console, const Saidas& saidas) {
  // Every file of the study checked before the nominal run writes any.
  confere_saidas_dispersao(titulo_aparado(s.motor));
  // The nominal motor, with every output as usual: its figures are the
  // study's nominal ones, its time the measure of a sample's.
  const std::optional<double> pressao_maxima = saidas.pressao_maxima;
  const auto antes = std::chrono::steady_clock::now();
  Desfecho d = executa_caso(s, console, saidas);
  const double segundos_nominal =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - antes).count();
  const Figuras nominal = figuras_do_desfecho(s, d, pressao_maxima);

  const int64_t N = opcoes.amostras.value_or(dispersao.amostras);
  if (!algum_desvio(dispersao))
    avisa("nenhuma entrada e dispersa: a tabela [dispersao] de tavrum.toml nao da desvio a a, n, "
          "rho_p, Dg, De, Di, L, Et, Cd ou eficiencia_bocal, e as " + std::to_string(N) +
          " amostras repetem o motor nominal");
  const int64_t nucleos = std::max<int64_t>(std::thread::hardware_concurrency(), 1);
  int64_t tarefas = std::min<int64_t>(opcoes.tarefas.value_or(nucleos), N);
  // Said before a long study starts; off a terminal its progress goes to
  // standard error every tenth, for a log to show.
  const double estimativa = segundos_nominal * static_cast<double>(N) / static_cast<double>(tarefas);
  const bool longa = estimativa > segundos_avisar;
  if (longa) avisa(aviso_demora(N, tarefas, segundos_nominal, estimativa));
  const std::string titulo = titulo_aparado(s.motor);
  ArquivoSaida csv(caminho_csv_dispersao(titulo));
  const bool com_tabela = s.motor.propelente.tabela != nullptr;
  grava_cabecalho_csv(csv, com_tabela);

  ColetaDispersao c;
  for (std::vector<double>& v : c.valores) v.reserve(static_cast<std::size_t>(N));
  Progresso progresso;
  const bool relata = longa && !progresso.terminal;
  std::atomic<int64_t> feitas{0};  // samples run so far, for the progress line
  std::vector<ResultadoAmostra> bloco;
  for (int64_t primeira = 1; primeira <= N; primeira += amostras_por_bloco) {
    const int64_t ultima = std::min(N, primeira + amostras_por_bloco - 1);
    bloco.assign(static_cast<std::size_t>(ultima - primeira + 1), ResultadoAmostra{});
    // The threads share only the number of the next sample; each result
    // goes to its sample's own place.
    std::atomic<int64_t> proxima{primeira};
    std::vector<std::exception_ptr> falhas(static_cast<std::size_t>(tarefas));
    auto trabalha = [&](std::size_t tarefa, bool mostra) {
      try {
        desliga_denormais();
        for (;;) {
          const int64_t j = proxima.fetch_add(1);
          if (j > ultima) break;
          bloco[static_cast<std::size_t>(j - primeira)] = corre_amostra(s, dispersao, j, pressao_maxima);
          const int64_t ate_agora = feitas.fetch_add(1) + 1;
          if (mostra) mostra_amostras(progresso, ate_agora, N);
          if (relata && ate_agora * 10 / N != (ate_agora - 1) * 10 / N)
            relata_amostras(ate_agora, N);
        }
      } catch (...) {
        falhas[tarefa] = std::current_exception();
      }
    };
    // A thread the system will not start leaves the study to those that
    // did, this one at least; the following blocks ask for no more.
    std::vector<std::thread> threads;
    for (int64_t k = 1; k < tarefas; ++k) {
      try {
        threads.emplace_back(trabalha, static_cast<std::size_t>(k), false);
      } catch (const std::system_error&) {
        break;
      }
    }
    if (static_cast<int64_t>(threads.size()) + 1 < tarefas) {
      avisa(aviso_tarefas(tarefas, static_cast<int64_t>(threads.size()) + 1));
      tarefas = static_cast<int64_t>(threads.size()) + 1;
    }
    trabalha(0, true);  // this thread works too, and shows the progress
    for (std::thread& t : threads) t.join();
    for (const std::exception_ptr& f : falhas)
      if (f) std::rethrow_exception(f);
    for (const ResultadoAmostra& r : bloco) {
      grava_linha_csv(csv, r, com_tabela);
      coleta(c, r);
    }
  }
  apaga_progresso(progresso);
  csv.fecha();

  ResumoDispersao resumo = resume_dispersao(c, nominal, pressao_maxima);
  resumo.dispersao = dispersao;
  resumo.tabela = com_tabela;
  resumo.segmentos = !s.motor.grao.segmentos.empty();
  grava_resumo_dispersao(titulo, resumo);
  grava_histogramas(titulo, c, resumo, saidas.plotador,
                    rotulo_figura(titulo, designacao_corrida(d)));
  return d;
}

}  // namespace tavrum
