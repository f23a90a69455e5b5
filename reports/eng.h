#pragma once
// The thrust-curve file ./output/T.eng that flight simulators read: comment
// lines beginning with ';', one header line of seven blank-separated fields
// (designation, diameter and length in mm, delays, propellant mass and loaded
// motor mass in kg, maker), then one "time thrust" line (s, N) per point. The
// point (0, 0) is implied and not written; the times rise strictly, the last
// thrust is 0, and there are at most 32 points.
//
// The run driver feeds every row it writes to the time series into a
// CurvaEmpuxo; after the run, escolhe_pontos picks the points and texto_eng
// gives the file's bytes: printable ASCII only, whatever the title's bytes,
// records ending in CR LF.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/registro.h"
#include "engine/desfecho.h"
#include "models/motor.h"
#include "reports/saida_linhas.h"

namespace tavrum {

struct Ponto {
  double t;   // time (s)
  double Fd;  // thrust (N)
};

// Points every simulator reads, the final zero included.
constexpr std::size_t max_pontos_eng = 32;
// Largest relative difference between the points' trapezoid impulse, from the
// implied (0, 0), and the run's total impulse.
constexpr double tolerancia_impulso = 0.01;

// The thrust curve of a run, one row at a time, in bounded memory: at most
// capacidade_curva rows are kept, and when that is full the curve drops the
// rows that change its area least. The first and last rows and the row of
// largest thrust always stay. Thrusts below zero are kept as 0, since no
// point may pull backwards. A row whose thrust is not finite, or whose time
// is not finite or does not rise, cannot be a point: it is counted and the
// run then gives no curve at all, because its total impulse no longer
// describes the rows kept.
struct CurvaEmpuxo {
  double dt = 0.0;            // time step of the run (s)
  std::vector<Ponto> pontos;  // rows kept, in time order
  std::size_t i_max = 0;      // index in `pontos` of the row of largest thrust
  double Fd_ultima = 0.0;     // thrust of the last row, not clipped (N)
  int64_t linhas = 0;         // rows fed
  bool empuxo_nao_finito = false;
  bool tempo_invalido = false;
  std::vector<double> areas, ordem;  // scratch of the thinning
};

// Rows kept before the curve thins itself: far more than the 32 points, so
// that the choice starts from the curve's shape, and little enough that the
// one choice after the run costs milliseconds.
constexpr std::size_t capacidade_curva = 4096;

// An empty curve with all its memory allocated.
CurvaEmpuxo inicia_curva(double dt);
// One row, in the order the rows are written.
void acrescenta(CurvaEmpuxo& c, double t, double Fd);

// The curve as one of the run's row outputs.
class CurvaLinhas final : public SaidaLinhas {
 public:
  explicit CurvaLinhas(double dt) : curva(inicia_curva(dt)) {}
  void linha(const LinhaCorrida& l) override { acrescenta(curva, l.s.t, l.s.Fd); }
  CurvaEmpuxo curva;
};

enum class MotivoSemPontos {
  com_pontos,
  sem_passos,
  tempo_invalido,
  empuxo_nao_finito,
  sem_empuxo
};

struct PontosEng {
  std::vector<Ponto> pontos;  // empty when `motivo` says why
  MotivoSemPontos motivo = MotivoSemPontos::sem_passos;
  int decimais_t = 4;    // decimals of the written times
  double fator = 1.0;    // scale given to the thrusts other than the peak (1: none)
  double impulso = 0.0;  // trapezoid impulse of the points as written (N s)
};

// Decimals of the written thrusts (mN).
constexpr int decimais_empuxo = 3;

// The points of the curve for a run of total impulse It (N s, the sum of
// Fd dt over every row). The curve ends with thrust 0 on the last row when
// that row ended a tail-off (0.3 N or less) and its own impulse is a small
// enough share of the tolerance to leave out; otherwise, as for a run cut by
// its step limit, one step after the last row, which keeps every row's
// impulse. From the rows kept, points are then left out one at a time, each
// time the one whose removal changes the trapezoid impulse least while the
// impulse stays within half the tolerance of It (the other half is left to
// the rounding of the written numbers); the peak row and the end always
// stay. When a few coarse last removals, as on a noisy curve, still leave the
// impulse outside that band, points slide along the curve to rows that bring
// it back. Only when no choice of rows reaches It (when the rows' own impulse
// differs from It) are the thrusts of the points other than the peak scaled
// by one factor, `fator`, which the file reports; `impulso` then tells
// whether the tolerance was met.
PontosEng escolhe_pontos(const CurvaEmpuxo& c, double It);

// The class of the summary's class text, before " - ", its blanks removed:
// "H - 206.84" gives H; empty when the text has no class.
std::string classe_de(std::string_view texto);
// The designation: the class of the summary's class text (what follows
// "CLASSE: "), its blanks removed, followed by the mean thrust (N) rounded to
// whole newtons, ties to even: "H - 206.84" gives H207. A text without a
// class gives the number alone. A mean thrust that is not finite or rounds
// below zero gives no number (such a run has no points, hence no header).
std::string designacao(std::string_view classe, double Fd_med);
// The designation of a run, as its .eng header gives it (empty when the run
// has neither class nor mean thrust).
std::string designacao_corrida(const Desfecho& d);

// What the user said of the motor's casing, for the header; what is not
// given is left empty, and the file then uses the grain's outer diameter and
// length, no empty mass, delays "P" (plugged) and maker "tavrum", and says
// so.
struct DadosMotor {
  std::optional<double> diametro;      // casing diameter (mm)
  std::optional<double> comprimento;   // casing length (mm)
  std::optional<double> massa_vazia;   // empty motor mass (kg)
  std::optional<std::string> atrasos;  // ejection delays (s) as written: "P", "3-5-7"
  std::optional<std::string> fabricante;
};

// What the file says besides the points.
struct DadosEng {
  std::string titulo;      // trimmed, bytes as read
  std::string propelente;  // e.g. "KNSu 65/35"
  std::string grao;        // short description of the grain
  double It;               // total impulse (N s)
  double p_max;            // peak pressure (bar)
  std::string versao;      // the program's version text
  std::string designacao;
  double De_grao;  // the grain's outer diameter (mm)
  double L_grao;   // the grain's length (mm)
  double m_prop;   // propellant mass (kg)
  DadosMotor motor{};
};

// What grava_eng did: written (motivo com_pontos), or, for a run whose curve
// has no point, nothing written and why; `removido` then says that the file
// an earlier run left there was removed.
struct GravacaoEng {
  MotivoSemPontos motivo = MotivoSemPontos::com_pontos;
  bool removido = false;
  PontosEng pontos{};  // the points written, for the picture against the run
};

// Writes ./output/T.eng for a run: the points of its curve, the header from
// the case, the grain, the totals and what the user said of the casing. A
// run whose curve has no point writes none, since flight simulators reject a
// file without a header, and removes the one an earlier run left.
GravacaoEng grava_eng(const Motor& m, const Desfecho& d, const CurvaEmpuxo& curva,
                      const DadosMotor& motor);

// A point's line as the file writes it, "t F" without its CR LF.
std::string texto_ponto(const PontosEng& p, const Ponto& q);

// The whole file, printable ASCII only; empty when `p` has no point.
std::string texto_eng(const DadosEng& d, const PontosEng& p);

}  // namespace tavrum
