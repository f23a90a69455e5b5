#include "app/corrida.h"

#include <cmath>
#include <cstdio>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "app/avisos.h"
#include "engine/passo_despressurizacao.h"
#include "engine/passo_queima.h"
#include "io/arquivo.h"
#include "io/avisos.h"
#include "io/erro.h"
#include "io/escritor.h"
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
  GeometriaGrao g = inicia_grao(caso);
  if (g.tipo != TipoGrao::ativacao) return g;
  const CelulasFrente celulas = celulas_frente(caso);
  if (celulas.motivo) celulas_invalidas(caso, celulas.motivo);
  try {
    inicia_frente(g, caso, celulas.N);
  } catch (const std::bad_alloc&) {
    celulas_invalidas(caso, "sem memoria para as celulas");
  }
  grava_livre(console, {"delta_grao = ", g.delta_grao});
  grava_livre(console, {"ativacao = ", g.ativacao});
  console.descarrega();
  return g;
}

namespace {

// A step's row goes to the time series and to the thrust curve.
void grava(Corrida& c, const RegistroPasso& s) {
  grava_linha(c.serie, s);
  acrescenta(c.curva, s.t, s.Fd);
}

// The tail-off steps after a burnout on step c.e.i, each written as a row;
// the number of rows.
int32_t despressuriza(Corrida& c, const Caso& caso, const TabelaQueima* tabela) {
  c.e.dp = 0.0;
  int32_t linhas = 0;
  while (c.e.i < caso.npassos) {
    ++c.e.i;
    const RegistroPasso s = passo_despressurizacao(c.e, caso, c.g, tabela, c.totais);
    grava(c, s);
    mostra_progresso(c.progresso, s, c.g, Fase::despressurizacao);
    ++linhas;
    if (s.Fd <= empuxo_final) break;
  }
  return linhas;
}

}  // namespace

bool queima(Corrida& c, const Caso& caso, const TabelaQueima* tabela, ArquivoSaida& console) {
  if (caso.npassos < 1) return false;
  for (;; ++c.e.i) {
    const std::optional<RegistroPasso> s = passo_queima(c.e, caso, c.g, tabela, c.totais);
    if (!s) return false;  // an activation-front grain burnt out: no row
    if (quadro_devido(caso, c.e.i)) grava_quadro(c.animacao, c.g);
    grava(c, *s);
    mostra_progresso(c.progresso, *s, c.g, Fase::queima);
    switch (fim_de_queima(c.g, c.e.x, caso.tol)) {
      case FimQueima::continua:
        break;
      case FimQueima::acabou:
        return true;
      case FimQueima::alma_atingiu_externo:
        apaga_progresso(c.progresso);
        mensagem(console, "x > (Re-Ri)");
        return true;
      case FimQueima::metade_do_comprimento:
        apaga_progresso(c.progresso);
        mensagem(console, "x > L/2");
        return true;
    }
    if (c.e.i >= caso.npassos) return false;  // the step limit
  }
}

void executa_corrida(ArquivoSaida& console, const DadosMotor& motor, const Plotador& plotador) {
  std::vector<std::string> avisos_leitura;
  const Caso caso = le_caso(avisos_leitura);
  for (const std::string& aviso : avisos_leitura) avisa(aviso);
  executa_caso(caso, console, motor, plotador);
}

void executa_caso(const Caso& caso, ArquivoSaida& console, const DadosMotor& motor,
                  const Plotador& plotador) {
  // Burn-rate table, grain, time-series file.
  std::optional<TabelaQueima> tabela;
  if (caso.tab_pq == 1) tabela = le_tabela();
  const TabelaQueima* t = tabela ? &*tabela : nullptr;
  Corrida c;
  c.g = prepara_grao(caso, console);
  for (const std::string& aviso : avisos_do_caso(caso, t, c.g)) avisa(aviso);
  for (const std::string& aviso : avisos_do_motor(motor, caso, c.g)) avisa(aviso);
  const std::string titulo = titulo_aparado(caso);
  c.serie = abre_serie(titulo);
  c.curva = inicia_curva(caso.dt);

  // Burn.
  c.e = estado_inicial(caso, t);
  mensagem(console, "::: INCIANDO CALCULOS :::");
  const bool queimou = queima(c, caso, t, console);
  apaga_progresso(c.progresso);
  mensagem(console, "::: DESPRESSURIZOU :::");

  // Tail-off, only after a burnout with steps left (never for type 4).
  const double t_queima = c.totais.t_fim;
  if (queimou && c.g.tipo != TipoGrao::ativacao && c.e.i < caso.npassos) {
    if (despressuriza(c, caso, t) > 0) c.totais.t_desp = c.totais.t_fim - t_queima;
  }
  apaga_progresso(c.progresso);
  fecha_serie(c.serie);
  c.totais.a = c.e.a;
  c.totais.n = c.e.n;
  grava_livre(console, {});
  grava_livre(console, {});
  mensagem(console, "::: FIM DOS CALCULOS :::");
  for (const std::string& aviso : avisos_da_corrida(caso, c, queimou)) avisa(aviso);

  // Reports.
  grava_resultados(caso, c.g, c.totais);
  grava_eng(titulo, caso, c.g, c.totais, c.curva, motor);
  for (const std::string& aviso : avisos_do_plotador(plotador)) avisa(aviso);
  grava_graficos(titulo, plotador);
  grava_animacao(titulo, caso, c.g, c.animacao, plotador);
}

}  // namespace tavrum
