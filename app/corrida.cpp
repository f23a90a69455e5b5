/*
 * Drives one run of the program: it reads the case, the optional burn-rate table and the settings,
 * builds the simulation and the casing data, and hands them to the plain run or to a design study.
 * executa_caso is the plain run. It gives the pre-run warnings, checks every output destination,
 * marches a Corrida through burn and tail-off with marcha, then gives the outcome's warnings and
 * writes the reports. All warnings go through avisa with a kind name. The output set is confirmed
 * only after every study returns, and the JSON results are deferred to that moment. Console status
 * lines are flushed at once so they keep their order among the warnings.
 */
#include "app/corrida.h"

#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/avisos.h"
#include "app/avisos_modelo.h"
#include "app/estudos.h"
#include "app/involucro.h"
#include "app/terminal.h"
#include "engine/queima_erosiva.h"
#include "io/arquivo.h"
#include "io/avisa.h"
#include "io/caminhos.h"
#include "io/conjunto_saida.h"
#include "io/erro.h"
#include "io/escritor.h"
#include "input/ajustes.h"
#include "input/impossivel.h"
#include "input/simulacao.h"
#include "input/tabela.h"
#include "reports/grafico_secao.h"
#include "reports/graficos.h"
#include "reports/resultados.h"
#include "reports/resultados_json.h"
#include "reports/resumo_tela.h"

namespace tavrum {

namespace {

// Flushes after each line so the status appears at once, before the long march or a warning on
// standard error.
void mensagem(ArquivoSaida& console, const char* texto) {
  grava_livre(console, {texto});
  console.descarrega();
}

std::string real_texto(double v) {
  char s[32];
  (void)std::snprintf(s, sizeof s, "%.17g", v);
  return s;
}

// A type-4 grain whose cells cannot be formed stops the run before any file
// is written, naming the case values at fault.
[[noreturn]] void celulas_invalidas(const Simulacao& s, const char* motivo) {
  // Thrown with code 1 before any output file exists, quoting L, tx_ativ and dt, the values
  // monta_grao uses to form the cells.
  throw ErroFatal(1, std::string("erro fatal: grao tipo 4 sem numero de celulas valido (") +
                         motivo + "): L = " + real_texto(s.motor.grao.L) + ", tx_ativ = " +
                         real_texto(s.motor.grao.tx_ativ) + ", dt = " +
                         real_texto(s.numerica.dt));
}

// Every file of the run in output/, checked before the first is written.
void confere_saidas(const std::string& titulo, const Motor& motor, const SaidaExtra& extra) {
  // These three files are always written. The CSV and JSON are checked only when the settings ask
  // for them.
  for (const char* sufixo : {".txt", "_resultados.txt", ".eng"})
    confere_destino(caminho_saida(titulo, sufixo));
  if (extra.csv) confere_destino(caminho_saida(titulo, ".csv"));
  if (extra.json) confere_destino(caminho_saida(titulo, "_resultados.json"));
  confere_graficos(titulo);
  confere_animacao(titulo, motor);
}

}  // namespace

// The grain depends on dt as well as on its own shape. An invalid cell count or a grain with no
// propellant throws. Only a cell grain (celulas not null) prints its delta and cell count.
GeometriaGrao prepara_grao(const Simulacao& s, ArquivoSaida& console) {
  GraoPreparado preparado = monta_grao(s.motor.grao, s.numerica.dt);
  if (preparado.motivo) celulas_invalidas(s, preparado.motivo);
  recusa_grao_sem_propelente(preparado.g, s.motor.propelente.rho_p);
  GeometriaGrao g = std::move(preparado.g);
  const FrenteCelulas* c = celulas(g);
  if (!c) return g;
  grava_livre(console, {"delta_grao = ", c->delta});
  grava_livre(console, {"ativacao = ", c->N});
  console.descarrega();
  return g;
}

// Makes the same checks as prepara_grao but keeps no grain and prints nothing.
void confere_grao(const Simulacao& s) {
  const GraoPreparado preparado = monta_grao(s.motor.grao, s.numerica.dt);
  if (preparado.motivo) celulas_invalidas(s, preparado.motivo);
  recusa_grao_sem_propelente(preparado.g, s.motor.propelente.rho_p);
}

void marcha(Corrida& c, ArquivoSaida& console) {
  mensagem(console, "::: INCIANDO CALCULOS :::");
  // Set once the flux warning is given, since fluxo_erosivo_passou stays true for the rest of the
  // run.
  bool avisou_fluxo = false;
  for (;;) {
    // Each step yields one of three outcomes: a row, the end of the burn (then the tail-off goes
    // on), or the end of the run.
    const Avanco a = avanca(c.m);
    switch (a.tipo) {
      case Avanco::Tipo::linha:
        // Every output receives each row with its phase and the grain as it is at that step.
        for (SaidaLinhas* saida : c.saidas)
          saida->linha({.s = a.linha, .etapa = a.etapa, .g = c.m.g});
        if (!avisou_fluxo && fluxo_erosivo_passou(c.m.totais)) {
          // The progress line is cleared first so the warning does not land in the middle of it.
          apaga_progresso(c.progresso.pr);
          avisa(aviso_fluxo(c.m.totais, erosiva_ligada(*c.m.s)), "fluxo_erosivo");
          avisou_fluxo = true;
        }
        break;
      case Avanco::Tipo::fim_da_queima:
        apaga_progresso(c.progresso.pr);
        if (a.fim == FimQueima::alma_atingiu_externo) mensagem(console, "x > (Re-Ri)");
        if (a.fim == FimQueima::metade_do_comprimento) mensagem(console, "x > L/2");
        mensagem(console, "::: DESPRESSURIZOU :::");
        break;
      case Avanco::Tipo::fim:
        // Closing every output and returning is the loop's only way out.
        for (SaidaLinhas* saida : c.saidas) saida->fim();
        return;
    }
  }
}

void executa_corrida(ArquivoSaida& console, const DadosMotor& motor_linha,
                     const Plotador& plotador, const Estudo& estudo, bool resumo) {
  // The run's files as one set, in a folder no other run works in.
  ConjuntoSaida conjunto;
  // Every warning said from here on, for the results' JSON.
  ColetaAvisos coleta;
  // The case file, the burn-rate table and the settings file, in that order.
  std::vector<std::string> avisos;
  // le_caso fills avisos. They are said before recusa_caso_impossivel, so they reach the user even
  // when the case is refused.
  Caso caso = le_caso(avisos);
  for (const std::string& aviso : avisos) avisa(aviso, "caso");
  recusa_caso_impossivel(caso, estudo.tipo == Estudo::Tipo::alvo);
  std::optional<TabelaQueima> tabela;
  // The burn-rate table is read only when the case asks for it with tab_pq = 1.
  if (caso.tab_pq == 1) tabela = le_tabela();
  // Cleared so the case's warnings are not said again under "ajustes".
  avisos.clear();
  const Ajustes ajustes = le_ajustes(caso, avisos);
  for (const std::string& aviso : avisos) avisa(aviso, "ajustes");
  // Set before monta_simulacao, so the flow model in the settings is the one the simulation runs.
  caso.modelo = ajustes.modelo;
  const Simulacao s = monta_simulacao(caso, std::move(tabela));
  const DadosMotor motor = dados_motor(ajustes.involucro, motor_linha);
  // Records whether each casing value came from the command line or from tavrum.toml, so casing
  // warnings name it as the user gave it.
  const OrigemInvolucro origem = origem_involucro(ajustes.involucro, motor_linha);
  const std::optional<double> pressao_maxima = ajustes.involucro.pressao_maxima;
  // The case file's model gives pressures a design tool would be misled by.
  const bool modelo_do_caso = s.motor.escoamento == Escoamento::gas;
  // The plain run gets only the note at the end; a study is warned before it starts.
  if (modelo_do_caso && estudo.tipo != Estudo::Tipo::nenhum)
    avisa(aviso_ferramenta_no_modelo_do_caso(estudo.tipo == Estudo::Tipo::alvo), "modelo");

  Desfecho d;
  switch (estudo.tipo) {
    case Estudo::Tipo::nenhum:
      d = executa_caso(s, console, {.motor = motor, .pressao_maxima = pressao_maxima,
                                    .plotador = plotador, .origem = origem, .caso = &caso,
                                    .extra = ajustes.saida, .avisos = &coleta});
      break;
    case Estudo::Tipo::alvo:
      d = executa_alvo(s, estudo.alvo, console,
                       {.motor = motor, .pressao_maxima = pressao_maxima, .plotador = plotador,
                        .origem = origem, .caso = &caso, .extra = ajustes.saida,
                        .avisos = &coleta});
      break;
    case Estudo::Tipo::dispersao:
      d = executa_dispersao(s, ajustes.dispersao,
                            {.amostras = estudo.amostras, .tarefas = estudo.tarefas}, console,
                            {.motor = motor, .pressao_maxima = pressao_maxima,
                             .plotador = plotador, .origem = origem, .caso = &caso,
                             .extra = ajustes.saida, .avisos = &coleta});
      break;
  }
  // The run's file list, kept for the screen summary.
  std::vector<std::string> arquivos = conjunto.confirma();

  // Last, what a person reads at the end: the model's note, then the
  // summary, which a pipe that did not ask for it never sees.
  if (modelo_do_caso) anota(nota_modelo_do_caso());
  // The summary is written when --resumo-style output was asked for or when the console is a
  // terminal.
  if (resumo || saida_e_terminal())
    escreve_utf8(console, texto_resumo_tela(resumo_tela(s, d, std::move(arquivos))));
}

Desfecho executa_caso(const Simulacao& s, ArquivoSaida& console, const Saidas& saidas) {
  // Grain, its warnings, then the time-series file.
  for (const std::string& aviso : avisos_de_tamanho(s)) avisa(aviso, "tamanho");
  GeometriaGrao g = prepara_grao(s, console);
  if (saidas.caso)
    for (const std::string& aviso : avisos_do_caso(*saidas.caso, s, g)) avisa(aviso, "caso");
  for (const std::string& aviso : avisos_do_motor(saidas.motor, saidas.origem, g))
    avisa(aviso, "involucro");
  for (const std::string& aviso : avisos_do_modelo(s, g)) avisa(aviso, "modelo");
  const std::string titulo = titulo_aparado(s.motor);
  // Every destination is checked before Corrida starts, so a blocked path stops the run before the
  // march.
  confere_saidas(titulo, s.motor, saidas.extra);
  confere_secao(titulo, g);
  // g is moved in here; from now on the grain is c.m.g.
  Corrida c(s, std::move(g), saidas.extra.csv);

  // Burn and tail-off.
  marcha(c, console);
  grava_livre(console, {});
  grava_livre(console, {});
  mensagem(console, "::: FIM DOS CALCULOS :::");
  // The outcome is taken only after marcha has run the tail-off to its end.
  Desfecho d = desfecho(c.m);
  for (const AvisoDito& aviso : avisos_da_corrida_por_tipo(s, d, c.m.g, saidas.pressao_maxima))
    avisa(aviso.texto, aviso.tipo);

  // Reports.
  grava_resultados(s, d);
  // Its result tells whether a curve was written and whether it carries the empty mass, which
  // drive the next two warnings.
  const GravacaoEng eng = grava_eng(s.motor, d, c.curva.curva, saidas.motor);
  const std::string sem_curva = aviso_sem_curva(eng, titulo);
  if (!sem_curva.empty()) avisa(sem_curva, "sem_curva");
  const std::string sem_massa = aviso_sem_massa_vazia(eng, saidas.motor, titulo);
  if (!sem_massa.empty()) avisa(sem_massa, "sem_massa_vazia");
  for (const std::string& aviso : avisos_do_plotador(saidas.plotador)) avisa(aviso, "plotador");
  const std::string rotulo = rotulo_figura(titulo, designacao_corrida(d));
  grava_graficos(titulo, saidas.plotador, rotulo, eng.pontos);
  grava_animacao(titulo, s.motor, c.m.g, c.quadros.animacao, saidas.plotador, rotulo);
  grava_secao(titulo, c.m.g, saidas.plotador, rotulo);
  // Written when the set is confirmed, after a design tool's own files, so
  // that it lists every file and every warning of the run.
  if (saidas.extra.json)
    antes_de_confirmar([s, d, avisos = saidas.avisos] {
      // Captures s and d by value because it runs when the set is confirmed, after this function
      // has returned. With no collector, the JSON lists no warnings.
      grava_json(s, d, {.avisos = avisos ? avisos->ditos() : std::vector<AvisoDito>{}});
    });
  return d;
}

}  // namespace tavrum
