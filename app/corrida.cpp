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
#include "io/arquivo.h"
#include "io/avisos.h"
#include "io/erro.h"
#include "io/escritor.h"
#include "input/ajustes.h"
#include "input/impossivel.h"
#include "models/frente.h"
#include "reports/graficos.h"
#include "reports/resultados.h"

namespace tavrum {

namespace {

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
[[noreturn]] void celulas_invalidas(const Caso& caso, const char* motivo) {
  throw ErroFatal(1, std::string("erro fatal: grao tipo 4 sem numero de celulas valido (") +
                         motivo + "): L = " + real_texto(caso.L) + ", tx_ativ = " +
                         real_texto(caso.tx_ativ) + ", dt = " + real_texto(caso.dt));
}

}  // namespace

GeometriaGrao prepara_grao(const Caso& caso, ArquivoSaida& console) {
  GraoPreparado preparado = prepara_geometria(caso);
  if (preparado.motivo) celulas_invalidas(caso, preparado.motivo);
  recusa_grao_sem_propelente(preparado.g, caso);
  GeometriaGrao g = std::move(preparado.g);
  if (g.tipo != TipoGrao::ativacao) return g;
  grava_livre(console, {"delta_grao = ", g.delta_grao});
  grava_livre(console, {"ativacao = ", g.ativacao});
  console.descarrega();
  return g;
}

void confere_grao(const Caso& caso) {
  const GraoPreparado preparado = prepara_geometria(caso);
  if (preparado.motivo) celulas_invalidas(caso, preparado.motivo);
  recusa_grao_sem_propelente(preparado.g, caso);
}

void marcha(Corrida& c, ArquivoSaida& console) {
  const Caso& caso = *c.m.caso;
  mensagem(console, "::: INCIANDO CALCULOS :::");
  bool avisou_fluxo = false;
  for (;;) {
    const Avanco a = avanca(c.m);
    switch (a.tipo) {
      case Avanco::Tipo::linha:
        if (a.etapa == Etapa::queima && quadro_devido(caso, a.linha.i))
          grava_quadro(c.animacao, c.m.g);
        grava_linha(c.serie, a.linha);
        acrescenta(c.curva, a.linha.t, a.linha.Fd);
        mostra_progresso(c.progresso, a.linha, c.m.g,
                         a.etapa == Etapa::queima ? Fase::queima : Fase::despressurizacao);
        if (!avisou_fluxo && fluxo_erosivo_passou(c.m.totais)) {
          apaga_progresso(c.progresso);
          avisa(aviso_fluxo(c.m.totais));
          avisou_fluxo = true;
        }
        break;
      case Avanco::Tipo::fim_da_queima:
        apaga_progresso(c.progresso);
        if (a.fim == FimQueima::alma_atingiu_externo) mensagem(console, "x > (Re-Ri)");
        if (a.fim == FimQueima::metade_do_comprimento) mensagem(console, "x > L/2");
        mensagem(console, "::: DESPRESSURIZOU :::");
        break;
      case Avanco::Tipo::fim:
        apaga_progresso(c.progresso);
        return;
    }
  }
}

void executa_corrida(ArquivoSaida& console, const DadosMotor& motor_linha,
                     const Plotador& plotador, const Estudo& estudo) {
  // The case file, the burn-rate table and the settings file, in that order.
  std::vector<std::string> avisos;
  Caso caso = le_caso(avisos);
  for (const std::string& aviso : avisos) avisa(aviso);
  recusa_caso_impossivel(caso, estudo.tipo == Estudo::Tipo::alvo);
  std::optional<TabelaQueima> tabela;
  if (caso.tab_pq == 1) tabela = le_tabela();
  const TabelaQueima* t = tabela ? &*tabela : nullptr;
  avisos.clear();
  const Ajustes ajustes = le_ajustes(caso, avisos);
  for (const std::string& aviso : avisos) avisa(aviso);
  caso.modelo = ajustes.modelo;
  const DadosMotor motor = dados_motor(ajustes.involucro, motor_linha);
  const OrigemInvolucro origem = origem_involucro(ajustes.involucro, motor_linha);
  const std::optional<double> pressao_maxima = ajustes.involucro.pressao_maxima;

  switch (estudo.tipo) {
    case Estudo::Tipo::nenhum:
      executa_caso(caso, t, console, motor, pressao_maxima, plotador, origem);
      break;
    case Estudo::Tipo::alvo:
      executa_alvo(caso, t, estudo.alvo, console, motor, pressao_maxima, plotador, origem);
      break;
    case Estudo::Tipo::dispersao:
      executa_dispersao(caso, t, ajustes.dispersao, pressao_maxima,
                        {.amostras = estudo.amostras, .tarefas = estudo.tarefas}, console, motor,
                        plotador, origem);
      break;
  }
}

void executa_caso(const Caso& caso, const TabelaQueima* t, ArquivoSaida& console,
                  const DadosMotor& motor, std::optional<double> pressao_maxima,
                  const Plotador& plotador, const OrigemInvolucro& origem) {
  // Grain, time-series file.
  Corrida c;
  c.m = inicia_marcha(caso, t, prepara_grao(caso, console));
  for (const std::string& aviso : avisos_do_caso(caso, t, c.m.g)) avisa(aviso);
  for (const std::string& aviso : avisos_do_motor(motor, origem, caso, c.m.g)) avisa(aviso);
  for (const std::string& aviso : avisos_do_modelo(caso, c.m.g)) avisa(aviso);
  const std::string titulo = titulo_aparado(caso);
  c.serie = abre_serie(titulo);
  c.curva = inicia_curva(caso.dt);

  // Burn and tail-off.
  marcha(c, console);
  fecha_serie(c.serie);
  grava_livre(console, {});
  grava_livre(console, {});
  mensagem(console, "::: FIM DOS CALCULOS :::");
  for (const std::string& aviso : avisos_da_corrida(caso, c.m)) avisa(aviso);
  for (const std::string& aviso : avisos_da_camara(c.m.totais, pressao_maxima)) avisa(aviso);

  // Reports.
  grava_resultados(caso, c.m.g, c.m.totais);
  const std::string sem_curva =
      aviso_sem_curva(grava_eng(titulo, caso, c.m.g, c.m.totais, c.curva, motor), titulo);
  if (!sem_curva.empty()) avisa(sem_curva);
  for (const std::string& aviso : avisos_do_plotador(plotador)) avisa(aviso);
  grava_graficos(titulo, plotador);
  grava_animacao(titulo, caso, c.m.g, c.animacao, plotador);
}

}  // namespace tavrum
