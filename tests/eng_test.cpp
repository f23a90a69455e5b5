// The thrust-curve file: runs fed row by row into the bounded curve, the
// points chosen for them read back by a strict reader, the designation, the
// header and comments, and runs that give no curve.

#include "reports/eng.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "execucao.h"
#include "leitor_eng.h"
#include "reports/resultados.h"

using namespace tavrum;

namespace {

const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

// A run as the driver feeds it: row i at t = i dt, the impulse summed over
// every row as the totals do, the tail-off stopped at its first row at or
// below 0.3 N once the burn is over.
struct Corrida {
  CurvaEmpuxo curva;
  double It = 0.0;
  double t_fim = 0.0;
  Ponto pico{0.0, 0.0};   // first row of largest thrust to the mN, as the file writes it
  bool realocou = false;  // the curve's memory moved while fed
};

Corrida corre(double dt, int64_t npassos, double t_queima, double (*Fd)(double)) {
  Corrida c{.curva = inicia_curva(dt)};
  const Ponto* memoria = c.curva.pontos.data();
  for (int64_t i = 1; i <= npassos; ++i) {
    const double t = static_cast<double>(i) * dt;
    const double F = Fd(t);
    acrescenta(c.curva, t, F);
    c.It += dt * F;
    c.t_fim = t;
    if (std::nearbyint(F * 1000.0) > std::nearbyint(c.pico.Fd * 1000.0)) c.pico = {t, F};
    if (t > t_queima && F <= 0.3) break;
  }
  c.realocou = c.curva.pontos.data() != memoria;
  return c;
}

// Trapezoid impulse of points read back, from the implied (0, 0).
double trapezio(const std::vector<Ponto>& p) {
  double I = p.front().t * p.front().Fd / 2;
  for (std::size_t k = 1; k < p.size(); ++k)
    I += (p[k].t - p[k - 1].t) * (p[k - 1].Fd + p[k].Fd) / 2;
  return I;
}

// A repeatable noise in [-0.5, 0.5) from the time alone.
double ruido(double t) {
  const double x = std::sin(t * 12989.8) * 43758.5453;
  return x - std::floor(x) - 0.5;
}

// A motor like a real one: a quick rise, a progressive plateau to burnout at
// 1.2 s, then an exponential tail-off.
double motor(double t) {
  const double t_queima = 1.2;
  const double F = (200 + 50 * std::min(t, t_queima) / t_queima) * (1 - std::exp(-t / 0.005));
  return t <= t_queima ? F : F * std::exp(-(t - t_queima) / 0.03);
}
// The same with a 180 Hz pressure oscillation of 15 % and 10 % noise.
double instavel(double t) {
  return motor(t) * (1 + 0.15 * std::sin(2 * 3.141592653589793 * 180 * t) + 0.1 * ruido(t));
}
// Regressive: from 300 N down to 120 N at burnout at 0.8 s.
double regressivo(double t) {
  const double t_queima = 0.8;
  const double F = 300 * (1 - 0.6 * std::min(t, t_queima) / t_queima) * (1 - std::exp(-t / 0.01));
  return t <= t_queima ? F : F * std::exp(-(t - t_queima) / 0.02);
}
// A long burn still going when the step limit cuts it, at 20 s.
double longo(double t) { return 60 + 25 * std::sin(t / 2) + 5 * ruido(t); }
// Steps of 1 us: an ignition spike of one row at 3 us, a plateau, a tail-off.
double pico_de_ignicao(double t) {
  if (t > 2.5e-6 && t < 3.5e-6) return 500;
  if (t < 2.5e-6) return 50;
  return t <= 0.02 ? 100 : 100 * std::exp(-(t - 0.02) / 0.002);
}
// Half a sine wave of 100 N over 1 s: bent down everywhere.
double meio_seno(double t) { return 100 * std::sin(3.141592653589793 * t); }
// Strongly unstable combustion: 30 % oscillation and 30 % noise.
double muito_instavel(double t) {
  return motor(t) * (1 + 0.3 * std::sin(2 * 3.141592653589793 * 180 * t) + 0.3 * ruido(t));
}
// Every row 5 % above or below the motor's, in turn (at steps of 10 us): each
// point's removal changes the impulse the other way from its neighbours'.
double serrilhado(double t) {
  const bool par = std::fmod(std::nearbyint(t / 1e-5), 2.0) == 0.0;
  return motor(t) * (par ? 1.05 : 0.95);
}
// A plateau of exactly 100 N from 10 ms to 1 s, a linear fall to 0 at 1.05 s:
// thousands of rows whose removal changes nothing, all tied.
double patamar(double t) {
  if (t < 0.01) return 100 * t / 0.01;
  return t <= 1.0 ? 100.0 : std::max(100 * (1.05 - t) / 0.05, 0.0);
}
double tres_linhas(double t) { return t < 0.015 ? 5 : t < 0.025 ? 10 : 0.2; }
double uma_linha(double) { return 4; }

// What the file says besides the points, nothing given by the user.
DadosEng dados(double It, std::string designacao) {
  return {.titulo = "motor de teste",
          .propelente = "KNSu 65/35",
          .grao = "tubular",
          .It = It,
          .p_max = 50.0,
          .versao = "1.4.0",
          .designacao = std::move(designacao),
          .De_grao = 50.0,
          .L_grao = 80.0,
          .m_prop = 0.25};
}

// The summary's class text for a class and a mean thrust (N): the name, " - ",
// the mean thrust to 0.01.
std::string classe(const char* nome, double Fd_med) {
  char s[64];
  const auto r = std::to_chars(s, s + sizeof s, Fd_med, std::chars_format::fixed, 2);
  return std::string(nome) + " - " + std::string(s, r.ptr);
}

TEST(CurvaEng, RealisticRunsKeepPeakEndAndImpulse) {
  const struct {
    const char* nome;
    double dt;
    int64_t npassos;
    double t_queima;
    double (*Fd)(double);
    bool fim_no_ultimo;  // ends on the tail-off's last row, not a step after it
    int decimais;        // decimals the times need at the least
  } casos[] = {
      {"motor", 5e-4, 100000, 1.2, motor, true, 4},
      {"instavel", 1e-4, 100000, 1.2, instavel, true, 4},
      {"muito instavel", 1e-4, 100000, 1.2, muito_instavel, true, 4},
      {"regressivo", 2e-4, 100000, 0.8, regressivo, true, 4},
      {"longo", 1e-5, 2000000, inf, longo, false, 5},
      {"pico de ignicao", 1e-6, 100000, 0.02, pico_de_ignicao, true, 6},
      {"serrilhado", 1e-5, 1000000, 1.2, serrilhado, true, 5},
      {"patamar", 1e-4, 100000, 1.0, patamar, true, 4},
      // Cut by its step limit in the middle of the tail-off.
      {"cortado", 5e-4, 2420, 1.2, motor, false, 4},
      // The last row's impulse is too large a share to leave out.
      {"tres linhas", 0.01, 3, 0.02, tres_linhas, false, 4},
      {"uma linha", 0.001, 1, inf, uma_linha, false, 4},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    const Corrida c = corre(caso.dt, caso.npassos, caso.t_queima, caso.Fd);
    EXPECT_FALSE(c.realocou);
    EXPECT_LE(c.curva.pontos.size(), capacidade_curva);
    EXPECT_EQ(c.curva.pontos.front().t, caso.dt);
    EXPECT_EQ(c.curva.pontos.back().t, c.t_fim);

    const PontosEng p = escolhe_pontos(c.curva, c.It);
    const double Fd_med = c.It / c.t_fim;
    const std::string texto = texto_eng(dados(c.It, designacao(classe("X", Fd_med), Fd_med)), p);
    const LeituraEng l = le_eng(texto);
    ASSERT_EQ(l.erro, "") << texto;
    EXPECT_EQ(confere_designacao(l.cabecalho[0], classe("X", Fd_med)), "");
    EXPECT_LE(l.pontos.size(), 32u);
    EXPECT_GE(p.decimais_t, caso.decimais);

    const double meia_unidade_t = 0.5 * std::pow(10.0, -p.decimais_t) * (1 + 1e-9);
    const Ponto maior = *std::max_element(l.pontos.begin(), l.pontos.end(),
                                          [](Ponto a, Ponto b) { return a.Fd < b.Fd; });
    EXPECT_NEAR(maior.t, c.pico.t, meia_unidade_t);
    EXPECT_NEAR(maior.Fd, c.pico.Fd, 0.0005);
    const double fim = caso.fim_no_ultimo ? c.t_fim : c.t_fim + caso.dt;
    EXPECT_NEAR(l.pontos.back().t, fim, meia_unidade_t);

    // The choice alone holds the impulse: no adjustment on real curves.
    EXPECT_EQ(p.fator, 1.0);
    EXPECT_LE(std::fabs(trapezio(l.pontos) - c.It), 0.01 * c.It) << texto;
    EXPECT_DOUBLE_EQ(trapezio(l.pontos), p.impulso);
  }
}

// The choice in its plainest form, one scan of every point for every
// removal: from the origin, the rows and the end (q), leave out the point
// whose removal changes the impulse least among those that keep it within
// half the tolerance of It (or, once outside, no further from It); when none
// does, of the least change on each side (raising or lowering the impulse),
// the one that brings the impulse nearer It. Ties go to the smaller change,
// then to the earlier point.
// Never the origin, the end nor the peak (index i_pico of q).
std::vector<Ponto> escolha_simples(std::vector<Ponto> q, std::size_t i_pico, double It) {
  const auto variacao = [&](std::size_t k) {
    const Ponto &a = q[k - 1], &b = q[k], &c = q[k + 1];
    return ((b.t - a.t) * (c.Fd - a.Fd) - (c.t - a.t) * (b.Fd - a.Fd)) / 2;
  };
  double A = 0.0;
  for (std::size_t k = 1; k < q.size(); ++k)
    A += (q[k].t - q[k - 1].t) * (q[k - 1].Fd + q[k].Fd) / 2;
  const double folga = 0.5 * 0.01 * It;
  while (q.size() - 1 > 32) {
    const double admitido = std::max(folga, std::fabs(A - It));
    std::size_t cabe = 0, lado[2] = {0, 0};  // lado[1]: the removal lowers the impulse
    for (std::size_t k = 1; k + 1 < q.size(); ++k) {
      if (k == i_pico) continue;
      const double d = variacao(k);
      if (std::fabs(A + d - It) <= admitido &&
          (cabe == 0 || std::fabs(d) < std::fabs(variacao(cabe))))
        cabe = k;
      std::size_t& l = lado[d < 0];
      if (l == 0 || std::fabs(d) < std::fabs(variacao(l))) l = k;
    }
    std::size_t k = cabe;
    if (k == 0) {
      // Nearer It, then the smaller change, then the earlier point.
      const auto ordem = [&](std::size_t j) {
        return std::tuple(std::fabs(A + variacao(j) - It), std::fabs(variacao(j)), j);
      };
      k = lado[0] == 0 || (lado[1] != 0 && ordem(lado[1]) < ordem(lado[0])) ? lado[1] : lado[0];
    }
    A += variacao(k);
    q.erase(q.begin() + static_cast<std::ptrdiff_t>(k));
    if (k < i_pico) --i_pico;
  }
  q.erase(q.begin());
  return q;
}

// Curves of thrusts in whole mN (kept as fed), from one row of 0 thrust at
// the end, so that the file's curve is the origin and the rows as they are.
TEST(CurvaEng, ChoiceIsThePlainOneOnCurvesOfTiesAndTurns) {
  const struct {
    const char* nome;
    int64_t linhas;
    double (*Fd)(int64_t i);  // thrust of row i (1 to linhas - 1), in mN
  } casos[] = {
      // Thousands of points whose removal changes nothing: ties all along.
      {"plateau", 3000,
       [](int64_t i) { return i < 20     ? 5000.0 * i
                              : i < 2900 ? 100000.0
                                         : 500.0 * (3000 - i); }},
      // Each removal turns its neighbours' changes the other way.
      {"saw", 3500, [](int64_t i) { return 80000.0 + 10.0 * i + (i % 2 ? 4000.0 : -4000.0); }},
      // A few levels in a scrambled order: many equal changes of both signs.
      {"levels", capacidade_curva, [](int64_t i) { return 1000.0 * (10 + (i * 7919) % 13); }},
      {"three rows", 4, [](int64_t i) { return 1000.0 * i; }},
  };
  constexpr double dt = 1e-3;
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    CurvaEmpuxo c = inicia_curva(dt);
    std::vector<Ponto> q{{0.0, 0.0}};
    std::size_t i_pico = 0;
    double It = 0.0;
    for (int64_t i = 1; i <= caso.linhas; ++i) {
      const double t = static_cast<double>(i) * dt;
      const double F = i == caso.linhas ? 0.0 : caso.Fd(i) / 1000;
      acrescenta(c, t, F);
      It += dt * F;
      if (F > q[i_pico].Fd) i_pico = q.size();
      q.push_back({t, F});
    }
    ASSERT_EQ(c.pontos.size(), q.size() - 1);  // no row thinned out
    const std::vector<Ponto> simples = escolha_simples(q, i_pico, It);
    const PontosEng p = escolhe_pontos(c, It);
    ASSERT_EQ(p.pontos.size(), simples.size());
    for (std::size_t k = 0; k < simples.size(); ++k) {
      EXPECT_EQ(p.pontos[k].t, simples[k].t) << k;
      EXPECT_EQ(p.pontos[k].Fd, simples[k].Fd) << k;
    }
    EXPECT_EQ(p.fator, 1.0);
    EXPECT_LE(std::fabs(p.impulso - It), 0.01 * It);
  }
}

// A run whose curve has no point gets no file (the driver writes none and
// says why): a file of comments alone, without a header line, is rejected
// by flight simulators.
TEST(CurvaEng, RunsWithoutCurveGiveNoPoints) {
  const struct {
    const char* nome;
    double dt;
    std::vector<double> Fd;
    MotivoSemPontos motivo;
  } casos[] = {
      {"no step", 5e-4, {}, MotivoSemPontos::sem_passos},
      {"no thrust", 5e-4, {0, 0, 0}, MotivoSemPontos::sem_empuxo},
      {"only negative thrust", 5e-4, {-1, -2}, MotivoSemPontos::sem_empuxo},
      {"thrust not a number", 5e-4, {5, nan, 3}, MotivoSemPontos::empuxo_nao_finito},
      {"infinite thrust", 5e-4, {5, inf}, MotivoSemPontos::empuxo_nao_finito},
      // A zero time step: every row at t = 0.
      {"times not rising", 0.0, {5, 5}, MotivoSemPontos::tempo_invalido},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    CurvaEmpuxo c = inicia_curva(caso.dt);
    double It = 0.0;
    for (std::size_t i = 0; i < caso.Fd.size(); ++i) {
      acrescenta(c, static_cast<double>(i + 1) * caso.dt, caso.Fd[i]);
      It += caso.dt * caso.Fd[i];
    }
    const PontosEng p = escolhe_pontos(c, It);
    EXPECT_TRUE(p.pontos.empty());
    EXPECT_EQ(p.motivo, caso.motivo);
    EXPECT_EQ(texto_eng(dados(It, designacao("Micro - NaN", nan)), p), "");
  }
}

// Every byte a title can hold comes out as printable ASCII: the letters of
// Windows-1252 without their diacritics, the ordinals as letters, anything
// else as '_', CR and LF included, which would also end the comment early.
TEST(CurvaEng, CommentsArePrintableAscii) {
  const struct {
    const char* nome;
    std::string titulo;
    std::string escrito;
  } casos[] = {
      {"accented title", "Motor A\xE7" "a\xED n\xBA 2 (S\xE3o Jo\xE3o)", "Motor Acai no 2 (Sao Joao)"},
      {"every letter with a diacritic",
       "\xC0\xC1\xC2\xC3\xC4\xC5\xE0\xE1\xE2\xE3\xE4\xE5\xC7\xE7"
       "\xC8\xC9\xCA\xCB\xE8\xE9\xEA\xEB\xCC\xCD\xCE\xCF\xEC\xED\xEE\xEF\xD1\xF1"
       "\xD2\xD3\xD4\xD5\xD6\xD8\xF2\xF3\xF4\xF5\xF6\xF8\xD9\xDA\xDB\xDC\xF9\xFA\xFB\xFC"
       "\xDD\xFD\xFF\x9F\x8A\x9A\x8E\x9E\xAA\xBA",
       "AAAAAAaaaaaaCcEEEEeeeeIIIIiiiiNnOOOOOOooooooUUUUuuuuYyyYSsZzao"},
      // Letters without a base letter, signs, controls, DEL, the euro, and
      // the bytes of a UTF-8 text.
      {"other bytes", std::string("\xC6\xD0\xD7\xDE\xDF\xE6\xF0\xF7\xFE\x80\xA9\x7F\t\r\n\x01") + '\0',
       std::string(17, '_')},
      {"utf-8 bytes", "Z\xC3\xA9", "ZA_"},
  };
  const Corrida c = corre(0.01, 3, 0.02, tres_linhas);
  const PontosEng p = escolhe_pontos(c.curva, c.It);
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    DadosEng d = dados(c.It, "Micro5");
    d.titulo = caso.titulo;
    const std::string texto = texto_eng(d, p);
    const LeituraEng l = le_eng(texto);
    ASSERT_EQ(l.erro, "") << texto;
    EXPECT_EQ(l.comentarios.front(), " titulo: " + caso.escrito);
  }
}

TEST(CurvaEng, WholeFileWithDefaults) {
  const Corrida c = corre(0.01, 3, 0.02, tres_linhas);
  DadosEng d = dados(c.It, designacao(classe("Micro", c.It / c.t_fim), c.It / c.t_fim));
  d.titulo = "KNSu 65/35 n\xBA 2";
  const std::string texto = texto_eng(d, escolhe_pontos(c.curva, c.It));
  EXPECT_EQ(le_eng(texto).erro, "");
  EXPECT_EQ(texto,
            "; titulo: KNSu 65/35 no 2\r\n"
            "; propelente: KNSu 65/35\r\n"
            "; grao: tubular\r\n"
            "; impulso total: 0.1520 N.s\r\n"
            "; pressao maxima: 50.0000 bar\r\n"
            "; versao do programa: 1.4.0\r\n"
            "; diametro nao informado: o externo do grao\r\n"
            "; comprimento nao informado: o do grao\r\n"
            "; massa vazia nao informada: massa total = massa de propelente\r\n"
            "; atrasos nao informados: P (motor sem carga de ejecao)\r\n"
            "; fabricante nao informado: tavrum\r\n"
            "; impulso dos pontos: 0.1520 N.s (-0.00% do total)\r\n"
            "Micro5 50 80 P 0.25 0.25 tavrum\r\n"
            "0.0100 5.000\r\n"
            "0.0200 10.000\r\n"
            "0.0300 0.200\r\n"
            "0.0400 0.000\r\n");
}

TEST(CurvaEng, HeaderFieldsGivenOrNot) {
  const struct {
    const char* nome;
    std::optional<double> diametro, comprimento, m_vazio;
    std::optional<std::string> atrasos, fabricante;
    double m_prop;
    const char* cabecalho;
    std::size_t comentarios;  // beyond the six of every file and the points' impulse
  } casos[] = {
      {"all given", 29.0, 124.5, 0.1, "6", "Oficina", 0.25, "M1 29 124.5 6 0.25 0.35 Oficina", 0},
      {"none given", {}, {}, {}, {}, {}, 0.25, "M1 50 80 P 0.25 0.25 tavrum", 5},
      // Blanks would split a field in two; other bytes are made ASCII.
      {"blanks inside", 29.0, 124.5, 0.0, "3 5 7", " Oficina do Z\xE9 ", 0.25,
       "M1 29 124.5 3_5_7 0.25 0.25 Oficina_do_Ze", 0},
      {"bytes outside ASCII", 29.0, 124.5, 0.0, "3\x96" "7", "\xC6sir\x7F\xAA", 0.25,
       "M1 29 124.5 3_7 0.25 0.25 _sir_a", 0},
      {"empty texts", 29.0, 124.5, 0.0, "", " \t", 0.25, "M1 29 124.5 P 0.25 0.25 tavrum", 2},
      // A comment mark would cut the header short in some readers.
      {"comment marks", 29.0, 124.5, 0.0, ";", "Oficina;Z", 0.25,
       "M1 29 124.5 _ 0.25 0.25 Oficina_Z", 0},
      {"rounded", 28.996, 0.004, 1e-6, "P", "x", 0.123456789, "M1 29 0 P 0.12346 0.12346 x", 0},
      {"invalid numbers", nan, -3.0, inf, "P", "x", -0.5, "M1 0 0 P 0 0 x", 4},
  };
  const Corrida c = corre(0.01, 3, 0.02, tres_linhas);
  const PontosEng p = escolhe_pontos(c.curva, c.It);
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    DadosEng d = dados(c.It, "M1");
    d.motor = {.diametro = caso.diametro,
               .comprimento = caso.comprimento,
               .massa_vazia = caso.m_vazio,
               .atrasos = caso.atrasos,
               .fabricante = caso.fabricante};
    d.m_prop = caso.m_prop;
    const LeituraEng l = le_eng(texto_eng(d, p));
    ASSERT_EQ(l.erro, "");
    std::string cabecalho;
    for (const std::string& f : l.cabecalho) cabecalho += (cabecalho.empty() ? "" : " ") + f;
    EXPECT_EQ(cabecalho, caso.cabecalho);
    EXPECT_EQ(l.comentarios.size(), 7 + caso.comentarios);
  }
}

TEST(CurvaEng, PointsThatMissTheImpulseAreScaledAndSaySo) {
  const Corrida c = corre(1e-3, 100000, 0.5, meio_seno);
  // Every chord of a curve bent down lies under it, so no choice of its rows
  // reaches an impulse above theirs: given one, the thrusts are scaled.
  const struct {
    double It;  // what the summary says, against the rows' own sum
    bool dentro;
  } casos[] = {
      {c.It * 1.03, true},
      // Scaled up to the peak and no further, they cannot reach it.
      {c.It * 1.5, false},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.It / c.It);
    const PontosEng p = escolhe_pontos(c.curva, caso.It);
    EXPECT_NE(p.fator, 1.0);
    const std::string texto = texto_eng(dados(caso.It, "X1"), p);
    const LeituraEng l = le_eng(texto);
    ASSERT_EQ(l.erro, "") << texto;
    EXPECT_EQ(std::fabs(trapezio(l.pontos) - caso.It) <= 0.01 * caso.It, caso.dentro);
    const bool aviso = texto.find("; atencao: impulso dos pontos fora") != std::string::npos;
    EXPECT_EQ(aviso, !caso.dentro);
    EXPECT_NE(texto.find("; empuxos, exceto o maximo, multiplicados por"), std::string::npos);
    // The peak is still there, and no thrust is above it.
    const auto pico = std::find_if(l.pontos.begin(), l.pontos.end(),
                                   [&](Ponto q) { return std::fabs(q.t - c.pico.t) < 0.00005; });
    ASSERT_NE(pico, l.pontos.end());
    EXPECT_NEAR(pico->Fd, c.pico.Fd, 0.0005);
    for (const Ponto& q : l.pontos) EXPECT_LE(q.Fd, pico->Fd) << q.t;
  }
}

TEST(Designacao, ClassAndRoundedMeanThrust) {
  const struct {
    const char* classe;
    double Fd_med;
    const char* designacao;
  } casos[] = {
      {"H - 206.84", 206.84, "H207"},
      {"1/2 A - 1.52", 1.52, "1/2A2"},
      {"Micro - 0.12", 0.12, "Micro0"},
      {"12345.67", 12345.67, "12346"},
      // Ties go to the even neighbour, on the exact binary value.
      {"A - 2.50", 2.5, "A2"},
      {"B - 3.50", 3.5, "B4"},
      {"C - 6.50", std::nextafter(6.5, 7.0), "C7"},
      // No number for a mean thrust that is not one, or below zero.
      {"Micro - NaN", nan, "Micro"},
      {"Infinity", inf, ""},
      {"Micro - -3.20", -3.2, "Micro"},
      {"Micro - -0.00", -0.0, "Micro0"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.classe);
    const std::string d = designacao(caso.classe, caso.Fd_med);
    EXPECT_EQ(d, caso.designacao);
    EXPECT_EQ(confere_designacao(d, caso.classe), "");
  }
}

// The designation of motors past M, whose class the summary now names: a
// 22 kN s motor was a bare number.
TEST(Designacao, ClassesAboveM) {
  const struct {
    double It, Fd_med;
    const char* designacao;
  } casos[] = {
      {10220, 3406.7, "M3407"},
      {22000, 1100, "O1100"},
      {83886080, 5e5, "Z500000"},
      {83886081, 5e5, "500000"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.It);
    const std::string classe = classe_impulso(caso.It, caso.Fd_med);
    EXPECT_EQ(designacao(classe, caso.Fd_med), caso.designacao);
  }
}

// The reader the tests rely on finds each fault a simulator could trip on.
TEST(LeitorEng, FindsTheFirstFault) {
  const std::string cabecalho = "; c\r\nH207 29 124 P 0.1 0.2 tavrum\r\n";
  std::string muitos = cabecalho;
  for (int k = 1; k <= 33; ++k)
    muitos += std::to_string(k) + ".0 " + (k < 33 ? "1.0" : "0") + "\r\n";
  const struct {
    std::string texto;
    const char* erro;
  } casos[] = {
      {cabecalho + "0.1 5\r\n0.2 0\r\n", ""},
      {cabecalho + "0.1 5\r\n0.2 0\n", "last line not ended by CR LF"},
      {cabecalho + "0.1\t5\r\n0.2 0\r\n", "control byte in line 3"},
      {"; Motor A\xE7" "a\xED\r\nH207 29 124 P 0.1 0.2 tavrum\r\n0.1 5\r\n0.2 0\r\n",
       "byte outside printable ASCII in line 1"},
      {cabecalho + "0.1 5\x7F\r\n0.2 0\r\n", "byte outside printable ASCII in line 3"},
      {"; c\r\n", "no header"},
      {"H207 29 124 P 0.1 0.2\r\n0.1 0\r\n", "header of 6 fields"},
      {"H207 29  124 P 0.1 0.2 x\r\n0.1 0\r\n", "header of 8 fields"},
      {"H207 2e1 124 P 0.1 0.2 x\r\n0.1 0\r\n", "diameter not a non-negative number: 2e1"},
      {"H207 29 124 P 0.3 0.2 x\r\n0.1 0\r\n", "total mass below the propellant mass"},
      {cabecalho + "0 0\r\n0.2 0\r\n", "point line 3 is the implied (0, 0)"},
      {cabecalho + "0.2 5\r\n0.2 0\r\n", "point line 4: time not above the one before"},
      {cabecalho + "0.1 -1\r\n0.2 0\r\n", "point line 3: negative thrust"},
      {cabecalho + "0.1 5\r\n0.2 nan\r\n", "point line 4 is not two numbers: 0.2 nan"},
      {cabecalho + "0.1 5\r\n; c\r\n0.2 0\r\n", "point line 4 is not two numbers: ; c"},
      {cabecalho + "0.1 5\r\n", "last thrust not 0"},
      {cabecalho, "0 points"},
      {muitos, "33 points"},
  };
  for (const auto& caso : casos) EXPECT_EQ(le_eng(caso.texto).erro, caso.erro) << caso.texto;

  EXPECT_EQ(confere_designacao("H207", "H - 206.84"), "");
  EXPECT_NE(confere_designacao("H208", "H - 206.84"), "");
  EXPECT_NE(confere_designacao("G207", "H - 206.84"), "");
  EXPECT_NE(confere_designacao("H207.0", "H - 206.84"), "");
  EXPECT_NE(confere_designacao("H", "H - 206.84"), "");
}

// As a flight simulator met them: a run whose title is written in
// Windows-1252 with accents, and runs that give no thrust at all, over an
// output/ that holds the curve of an earlier run or none. Every .eng a run
// leaves is read back strictly by the test runner (printable ASCII, a header).
TEST(ArquivoEng, AccentedTitleGivesAsciiFile) {
  DiretorioTrabalho dir;
  CasoTeste caso;
  caso.titulo = "'Motor A\xE7" "a\xED n\xBA 2'";
  prepara_caso(dir, caso);
  const Execucao r = dir.executa();
  ASSERT_EQ(r.status, 0) << r.erro;
  const std::string bytes = dir.le("output/Motor A\xE7" "a\xED n\xBA 2.eng");
  const LeituraEng l = le_eng(bytes);
  ASSERT_EQ(l.erro, "") << bytes;
  EXPECT_EQ(l.comentarios.front(), " titulo: Motor Acai no 2");
}

TEST(ArquivoEng, RunWithoutThrustWritesNoneAndRemovesTheOldOne) {
  const std::string aviso =
      "aviso: sem curva de empuxo: nenhum passo teve empuxo acima de zero; "
      "output/teste.eng nao foi escrito (um arquivo sem pontos e recusado pelos simuladores de "
      "voo)";
  const struct {
    const char* nome;
    bool antigo;
    std::string aviso;
  } casos[] = {
      {"no earlier file", false, aviso + "\n"},
      {"an earlier run's curve", true,
       aviso + ", e o que uma corrida anterior deixou foi removido\n"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    DiretorioTrabalho dir;
    CasoTeste caso;
    caso.itmax = "0";  // no solver trial: every step at ambient pressure, no thrust
    prepara_caso(dir, caso);
    if (c.antigo) dir.escreve("output/teste.eng", "; antigo\r\nH207 50 80 P 0.1 0.1 x\r\n");
    const Execucao r = dir.executa();
    EXPECT_EQ(r.status, 0) << r.erro;
    EXPECT_FALSE(dir.existe("output/teste.eng"));
    EXPECT_TRUE(dir.existe("output/teste_resultados.txt"));
    // Once, after the case's own warning on itmax.
    const std::size_t k = r.avisos.find(aviso);
    ASSERT_NE(k, std::string::npos) << r.avisos;
    EXPECT_EQ(r.avisos.substr(k), c.aviso);
  }
}

// An earlier run's curve that cannot be removed would pass for this run's:
// the run ends as a failed write, naming it.
// In an output/ the run cannot write in, a run with no curve cannot remove
// the old one; nor can it write its other files, and it stops at the first
// (30) with the old curve and the rest as they were.
TEST(ArquivoEng, OldCurveThatCannotBeRemovedIsAnError) {
  if (geteuid() == 0) GTEST_SKIP() << "root removes files from a read-only folder";
  DiretorioTrabalho dir;
  CasoTeste caso;
  caso.itmax = "0";
  prepara_caso(dir, caso);
  ASSERT_EQ(dir.executa().status, 0);
  dir.escreve("output/teste.eng", "; antigo\r\n");
  const auto anteriores = arquivos(dir, "output");
  namespace fs = std::filesystem;
  fs::permissions(dir.caminho() / "output", fs::perms::owner_write, fs::perm_options::remove);
  const Execucao r = dir.executa();
  fs::permissions(dir.caminho() / "output", fs::perms::owner_write, fs::perm_options::add);
  EXPECT_EQ(r.status, 30);
  EXPECT_NE(r.erro.find("erro fatal (30): falha ao abrir o arquivo, arquivo "), std::string::npos)
      << r.erro;
  EXPECT_TRUE(arquivos(dir, "output") == anteriores);
}

}  // namespace
