#include "app/progresso.h"

#include <algorithm>
#include <cstdio>
#include <string>

#ifdef _WIN32
#include <io.h>
// windows.h would otherwise define min and max as macros.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <sys/ioctl.h>
#include <unistd.h>
#endif

#include "io/texto.h"
#include "models/constantes.h"

namespace tavrum {

namespace {

// Steps between two readings of the clock. A step takes microseconds (tens
// of them for many cells of an activation-front grain), so the clock is read
// often enough for the line to keep its pace, and costs nothing next to the
// step.
constexpr int32_t passos_por_leitura = 32;

// Time between two showings of the line: a few a second.
constexpr std::chrono::milliseconds intervalo{200};

// The line stays short of the terminal's last column, and within 80 columns
// when the terminal does not say how wide it is: a wrapped line could not be
// rewritten by returning to its start, and each showing would leave a line
// behind.
constexpr std::size_t largura_padrao = 79;

bool erro_e_terminal() {
#ifdef _WIN32
  return _isatty(_fileno(stderr)) != 0;
#else
  return isatty(STDERR_FILENO) == 1;
#endif
}

// Columns of the terminal on standard error, read at each showing so that a
// resized window is followed; 0 when it does not say.
std::size_t colunas_terminal() {
#ifdef _WIN32
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(GetStdHandle(STD_ERROR_HANDLE), &info)) return 0;
  const int colunas = info.srWindow.Right - info.srWindow.Left + 1;
  return colunas > 0 ? static_cast<std::size_t>(colunas) : 0;
#else
  winsize w{};
  if (ioctl(STDERR_FILENO, TIOCGWINSZ, &w) != 0) return 0;
  return w.ws_col;
#endif
}

// The longest line the terminal shows without wrapping.
std::size_t largura_maxima() {
  const std::size_t colunas = colunas_terminal();
  if (colunas == 0) return largura_padrao;
  return std::min(colunas - 1, largura_padrao);
}

// The terminal is the user's: a failure to write it is not the run's.
void escreve(const std::string& texto) {
  (void)std::fwrite(texto.data(), 1, texto.size(), stderr);
  (void)std::fflush(stderr);
}

// Blanks between two figures of the line.
constexpr const char* separador = "   ";

}  // namespace

std::string linha_progresso(const RegistroPasso& s, const GeometriaGrao& g, Fase fase,
                            std::size_t largura) {
  const std::string t = formata_numero("t = %.4f s", s.t);
  const std::string p = formata_numero("p = %.2f bar", s.p / pascal_por_bar);
  const std::string F = formata_numero("F = %.1f N", s.Fd);
  // How far the burn has gone, in three lengths; in the tail-off, the word.
  std::string feito_longo, feito_medio, feito_curto;
  if (fase == Fase::despressurizacao) {
    feito_longo = feito_medio = feito_curto = "despressurizando";
  } else {
    const bool celulas = tavrum::celulas(g) != nullptr;
    double feito = celulas ? parcela_queimada(g) : s.x / espessura_queima(g);
    if (feito > 1.0) feito = 1.0;  // the last step passes the end by a fraction of itself
    feito_curto = formata_numero("%.0f %%", feito * 100.0);
    feito_medio = (celulas ? "queimadas " : "queimada ") + feito_curto;
    feito_longo = (celulas ? "celulas " : "espessura ") + feito_medio;
  }
  // The first that fits: the figures go one by one, time first, then
  // thrust, then pressure, and the share burnt, the line's most useful part,
  // stays to the last.
  const std::string formas[] = {
      t + separador + p + separador + F + separador + feito_longo,
      p + separador + F + separador + feito_longo,
      p + separador + feito_longo,
      feito_longo,
      feito_medio,
      feito_curto,
  };
  for (const std::string& forma : formas)
    if (forma.size() <= largura) return forma;
  return feito_curto.substr(0, largura);
}

Progresso::Progresso() : terminal(erro_e_terminal()) {}

Progresso::~Progresso() { apaga_progresso(*this); }

namespace {

// Shows `texto` in place of the line shown before, cut to the terminal.
void mostra(Progresso& pr, std::string texto) {
  const std::size_t largura = largura_maxima();
  if (texto.size() > largura) texto.resize(largura);
  // Blanks over the rest of a longer line shown before, as far as the
  // terminal's width.
  const std::size_t anterior = std::min(pr.largura, largura);
  if (texto.size() < anterior) texto.append(anterior - texto.size(), ' ');
  pr.largura = texto.size();
  texto.insert(texto.begin(), '\r');
  escreve(texto);
}

// Whether the line is due again, by the clock.
bool devido(Progresso& pr) {
  const auto agora = std::chrono::steady_clock::now();
  if (agora < pr.proxima) return false;
  pr.proxima = agora + intervalo;
  return true;
}

}  // namespace

void mostra_progresso(Progresso& pr, const RegistroPasso& s, const GeometriaGrao& g, Fase fase) {
  if (!pr.terminal) return;
  if (pr.ate_o_relogio > 0) {
    --pr.ate_o_relogio;
    return;
  }
  pr.ate_o_relogio = passos_por_leitura - 1;
  if (devido(pr)) mostra(pr, linha_progresso(s, g, fase, largura_maxima()));
}

std::string linha_amostras(ContagemAmostras c, std::size_t largura) {
  const std::string f = std::to_string(c.feitas), t = std::to_string(c.total);
  const std::string formas[] = {"amostra " + f + " de " + t, f + " de " + t, f + "/" + t};
  for (const std::string& forma : formas)
    if (forma.size() <= largura) return forma;
  return std::to_string(c.feitas * 100 / std::max<int64_t>(c.total, 1)) + " %";
}

void mostra_amostras(Progresso& pr, int64_t feitas, int64_t total) {
  if (!pr.terminal || !devido(pr)) return;
  mostra(pr, linha_amostras({.feitas = feitas, .total = total}, largura_maxima()));
}

void apaga_progresso(Progresso& pr) {
  if (pr.largura == 0) return;
  // Blanks between two carriage returns: the cursor ends where the line began.
  std::string branco(std::min(pr.largura, largura_maxima()) + 2, ' ');
  branco.front() = '\r';
  branco.back() = '\r';
  escreve(branco);
  pr.largura = 0;
}

}  // namespace tavrum
