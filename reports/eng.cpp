#include "reports/eng.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "io/arquivo.h"
#include "io/conjunto_saida.h"
#include "io/caminhos.h"
#include "io/erro.h"
#include "io/texto.h"
#include "io/versao.h"
#include "models/constantes.h"
#include "models/predefinidos.h"
#include "models/propelente.h"
#include "reports/resultados.h"

namespace tavrum {

namespace {

// Share of the impulse tolerance that ending the curve on the last row, with
// thrust 0, may cost (that row's impulse is left out). Beyond it the curve
// ends with a zero one step after the last row, which keeps every row's
// impulse.
constexpr double parte_fim = 0.1;
// Share of the impulse tolerance that the choice of points may use; the rest
// is left to the rounding of the written times and thrusts.
constexpr double parte_escolha = 0.5;
// Passes of the more careful choice over the points: each pass can move every
// point, and a second or third pass only finishes what the first began.
constexpr int passadas_deslize = 3;
// Decimals of the written times: at least 0.1 ms, more when needed to keep
// them apart.
constexpr int min_decimais_t = 4;
// A finite double is a binary fraction of at most 1074 decimals, so with that
// many, distinct times are always written distinct.
constexpr int max_decimais_t = 1074;
// Room for any finite double in fixed notation: 309 digits before the point.
constexpr std::size_t tamanho_numero = 1 + 309 + 1 + max_decimais_t;
// Decimals of the header's numbers: mm to 0.01 mm, kg to 0.01 g.
constexpr int decimais_mm = 2;
constexpr int decimais_kg = 5;
// Decimals of the impulse and pressure in comments, as in the summary.
constexpr int decimais_comentario = 4;

// Fixed notation with d decimals, rounded to nearest on the exact binary
// value, ties to even. Not printf: its decimal point follows the locale.
std::string decimal(double v, int d) {
  char s[tamanho_numero];
  const auto r = std::to_chars(s, s + sizeof s, v, std::chars_format::fixed, d);
  return std::string(s, r.ptr);
}

// The value that a reader gets back from decimal(v, d).
double escrito(double v, int d) {
  const std::string s = decimal(v, d);
  double x = 0.0;
  std::from_chars(s.data(), s.data() + s.size(), x, std::chars_format::fixed);
  return x;
}

// Trapezoid impulse of the points, from the implied (0, 0).
double impulso(const std::vector<Ponto>& p) {
  double I = 0.0;
  Ponto a{0.0, 0.0};
  for (const Ponto& b : p) {
    I += (b.t - a.t) * (a.Fd + b.Fd) / 2;
    a = b;
  }
  return I;
}

// Change of the trapezoid impulse when b is left out between a and c: the
// signed area of the triangle abc, lost when b lies above the chord ac.
double variacao(const Ponto& a, const Ponto& b, const Ponto& c) {
  return ((b.t - a.t) * (c.Fd - a.Fd) - (c.t - a.t) * (b.Fd - a.Fd)) / 2;
}

// Drops, in one pass, the rows whose removal changes the area no more than
// the median change, never two neighbours (each change is measured with both
// neighbours in place). At least a quarter of the rows go.
void desbasta(CurvaEmpuxo& c) {
  std::vector<Ponto>& p = c.pontos;
  const std::size_t n = p.size();
  c.areas.assign(n, 0.0);
  for (std::size_t k = 1; k + 1 < n; ++k)
    c.areas[k] = std::fabs(variacao(p[k - 1], p[k], p[k + 1]));
  c.ordem.assign(c.areas.begin() + 1, c.areas.end() - 1);
  const auto meio = c.ordem.begin() + static_cast<std::ptrdiff_t>(c.ordem.size() / 2);
  std::nth_element(c.ordem.begin(), meio, c.ordem.end());
  const double limiar = *meio;

  std::size_t m = 1;
  bool saiu = false;  // the row before left
  for (std::size_t k = 1; k + 1 < n; ++k) {
    saiu = !saiu && k != c.i_max && c.areas[k] <= limiar;
    if (saiu) continue;
    if (k == c.i_max) c.i_max = m;
    p[m++] = p[k];
  }
  if (c.i_max == n - 1) c.i_max = m;
  p[m++] = p[n - 1];
  p.resize(m);
}

// The rows kept between the implied origin and the end of the curve. A
// tail-off ends at its first row at or below 0.3 N, and the curve ends there
// with thrust 0, at the time the summary gives as the end of the burn; a run
// cut by its step limit ends one step after its last row.
std::vector<Ponto> curva_completa(const CurvaEmpuxo& c, double It) {
  std::vector<Ponto> q;
  q.reserve(c.pontos.size() + 2);
  q.push_back({0.0, 0.0});
  q.insert(q.end(), c.pontos.begin(), c.pontos.end());
  const bool pico_no_fim = c.i_max + 1 == c.pontos.size();
  if (c.Fd_ultima <= empuxo_final && !pico_no_fim &&
      c.Fd_ultima * c.dt <= parte_fim * tolerancia_impulso * It) {
    q.back().Fd = 0.0;
  } else {
    q.push_back({c.pontos.back().t + c.dt, 0.0});
  }
  return q;
}

// A point in a queue: the size of the change its removal makes (+inf when
// that is not a number), and the point.
struct Candidato {
  double tamanho;
  uint32_t k;
};
static_assert(capacidade_curva + 2 <= UINT32_MAX);

// The points that may be left out, in two queues by the size of the change
// their removal makes, smallest first: those whose removal raises the impulse
// (or leaves it), and those whose removal lowers it. Each queue is a binary
// heap, and each point knows its place in it, so that a point measured again
// moves within its queue instead of entering it again.
struct Filas {
  std::vector<uint32_t> lugar;   // place of each point in its queue
  std::vector<uint8_t> fila_de;  // queue of each point: sobe, desce or fora
  std::vector<Candidato> fila[2];
};
constexpr uint8_t sobe = 0, desce = 1, fora = 2;

double tamanho(double delta) { return std::isnan(delta) ? HUGE_VAL : std::fabs(delta); }

// Order in a queue: the smaller change first, the earlier point among equal
// ones.
bool antes(const Candidato& a, const Candidato& b) {
  return a.tamanho < b.tamanho || (a.tamanho == b.tamanho && a.k < b.k);
}

void poe(Filas& f, std::vector<Candidato>& h, std::size_t i, const Candidato& c) {
  h[i] = c;
  f.lugar[c.k] = static_cast<uint32_t>(i);
}

// Moves the point at place i of queue h up or down to where it belongs.
void acomoda(Filas& f, std::vector<Candidato>& h, std::size_t i) {
  const Candidato c = h[i];
  while (i > 0 && antes(c, h[(i - 1) / 2])) {
    poe(f, h, i, h[(i - 1) / 2]);
    i = (i - 1) / 2;
  }
  for (;;) {
    std::size_t menor = 2 * i + 1;
    if (menor >= h.size()) break;
    if (menor + 1 < h.size() && antes(h[menor + 1], h[menor])) ++menor;
    if (!antes(h[menor], c)) break;
    poe(f, h, i, h[menor]);
    i = menor;
  }
  poe(f, h, i, c);
}

void entra(Filas& f, uint32_t k, double delta) {
  f.fila_de[k] = delta < 0 ? desce : sobe;
  std::vector<Candidato>& h = f.fila[f.fila_de[k]];
  h.push_back({.tamanho = tamanho(delta), .k = k});
  acomoda(f, h, h.size() - 1);
}

void sai(Filas& f, uint32_t k) {
  std::vector<Candidato>& h = f.fila[f.fila_de[k]];
  const std::size_t i = f.lugar[k];
  const Candidato ultimo = h.back();
  h.pop_back();
  f.fila_de[k] = fora;
  if (i == h.size()) return;
  poe(f, h, i, ultimo);
  acomoda(f, h, i);
}

// A point's change measured again: it moves within its queue, or to the
// other one when the change's sign turned.
void mede_de_novo(Filas& f, uint32_t k, double delta) {
  if (f.fila_de[k] != (delta < 0 ? desce : sobe)) {
    sai(f, k);
    entra(f, k, delta);
    return;
  }
  std::vector<Candidato>& h = f.fila[f.fila_de[k]];
  h[f.lugar[k]].tamanho = tamanho(delta);
  acomoda(f, h, f.lugar[k]);
}

// Leaves out points of q (origin first) one at a time until max_pontos_eng
// follow the origin, never the origin, the end nor q[i_pico], and gives the
// indices of those left. Each time it leaves out the point whose removal
// changes the impulse least, among those whose removal keeps the impulse
// within `folga` of It (or, once outside it, brings the impulse no further
// from It); when there is none, the point whose removal brings the impulse
// nearest It. Ties go to the smaller change, then to the earlier point.
//
// The points wait in the two queues of Filas. On either side, the smaller
// the change, the nearer It the impulse stays, so if any point of a queue
// may leave, its first one may, and when none may, its first one brings the
// impulse nearest It of its side. The choice is then between the two first
// points, and n points cost O(n log n) where looking at every point for
// every removal cost O(n^2).
std::vector<std::size_t> simplifica(const std::vector<Ponto>& q, std::size_t i_pico, double It,
                                    double folga) {
  const std::size_t n = q.size();
  std::vector<std::size_t> ant(n), prox(n);
  std::vector<double> delta(n, 0.0);
  for (std::size_t k = 0; k < n; ++k) {
    ant[k] = k - 1;
    prox[k] = k + 1;
  }
  Filas f{
      .lugar = std::vector<uint32_t>(n, 0), .fila_de = std::vector<uint8_t>(n, fora), .fila = {}};
  f.fila[sobe].reserve(n);
  f.fila[desce].reserve(n);
  for (std::size_t k = 1; k + 1 < n; ++k) {
    delta[k] = variacao(q[k - 1], q[k], q[k + 1]);
    if (k != i_pico) entra(f, static_cast<uint32_t>(k), delta[k]);
  }
  double A = impulso(q);

  for (std::size_t restam = n - 1; restam > max_pontos_eng; --restam) {
    const double admitido = std::max(folga, std::fabs(A - It));
    const Candidato* melhor = nullptr;
    bool melhor_cabe = false;
    double melhor_custo = 0.0;
    for (const std::vector<Candidato>& h : f.fila) {
      if (h.empty()) continue;
      const Candidato& c = h.front();
      const double erro = std::fabs(A + delta[c.k] - It);
      const bool cabe = erro <= admitido;
      const double custo = cabe ? c.tamanho : erro;
      if (melhor == nullptr || (cabe && !melhor_cabe) ||
          (cabe == melhor_cabe &&
           (custo < melhor_custo || (custo == melhor_custo && antes(c, *melhor))))) {
        melhor = &c;
        melhor_cabe = cabe;
        melhor_custo = custo;
      }
    }
    if (melhor == nullptr) break;  // nothing left to leave out but the peak
    const uint32_t k = melhor->k;
    A += delta[k];
    sai(f, k);
    const std::size_t a = ant[k], b = prox[k];
    prox[a] = b;
    ant[b] = a;
    for (const std::size_t v : {a, b}) {
      if (v == 0 || v == n - 1) continue;
      delta[v] = variacao(q[ant[v]], q[v], q[prox[v]]);
      if (v != i_pico) mede_de_novo(f, static_cast<uint32_t>(v), delta[v]);
    }
  }

  std::vector<std::size_t> e;
  for (std::size_t k = prox[0]; k != n; k = prox[k]) e.push_back(k);
  return e;
}

// Impulse of the two trapezoids a-b and b-c.
double impulso_vizinho(const Ponto& a, const Ponto& b, const Ponto& c) {
  return (b.t - a.t) * (a.Fd + b.Fd) / 2 + (c.t - b.t) * (b.Fd + c.Fd) / 2;
}

// A more careful choice when the points chosen (indices e into q) miss It by
// more than `folga`, as a few coarse last removals can on a noisy curve: each
// point but the peak and the end moves to the row between its neighbours
// that brings the impulse nearest It, until the impulse is within `folga`.
void desliza(const std::vector<Ponto>& q, std::vector<std::size_t>& e, std::size_t i_pico,
             double It, double folga) {
  std::vector<Ponto> p;
  p.reserve(e.size());
  for (std::size_t k : e) p.push_back(q[k]);
  double A = impulso(p);
  for (int passada = 0; passada < passadas_deslize; ++passada) {
    for (std::size_t j = 0; j + 1 < e.size(); ++j) {
      if (std::fabs(A - It) <= folga) return;
      if (e[j] == i_pico) continue;
      const std::size_t de = j == 0 ? 0 : e[j - 1];
      const Ponto& a = q[de];
      const Ponto& c = q[e[j + 1]];
      const double resto = A - impulso_vizinho(a, q[e[j]], c);
      for (std::size_t k = de + 1; k < e[j + 1]; ++k) {
        const double A_k = resto + impulso_vizinho(a, q[k], c);
        if (std::fabs(A_k - It) < std::fabs(A - It)) {
          A = A_k;
          e[j] = k;
        }
      }
    }
  }
}

// The fewest decimals, from min_decimais_t, that keep the written times above
// zero and rising.
int decimais_tempo(const std::vector<Ponto>& p) {
  int d = min_decimais_t;
  for (;; ++d) {
    double anterior = 0.0;
    bool sobem = true;
    for (const Ponto& q : p) {
      const double t = escrito(q.t, d);
      sobem = sobem && t > anterior;
      anterior = t;
    }
    if (sobem || d == max_decimais_t) return d;
  }
}

double impulso_escrito(const PontosEng& r) {
  std::vector<Ponto> e;
  e.reserve(r.pontos.size());
  for (const Ponto& q : r.pontos)
    e.push_back({escrito(q.t, r.decimais_t), escrito(q.Fd, decimais_empuxo)});
  return impulso(e);
}

bool fora_da_tolerancia(double I, double It) { return std::fabs(I - It) > tolerancia_impulso * It; }

// The last resort, when the chosen points still miss the total impulse: the
// thrusts of every point but the peak are scaled by the one factor that makes
// the trapezoid impulse equal It (the impulse is linear in them), each kept
// between 0 and the peak's thrust, so that the peak stays the largest.
void ajusta(PontosEng& r, const Ponto& pico, double It) {
  std::vector<Ponto> sem_pico = r.pontos;
  for (Ponto& q : sem_pico)
    if (q.t == pico.t) q.Fd = 0.0;
  const double A_livre = impulso(sem_pico);
  if (!(A_livre > 0)) return;  // nothing but the peak to scale
  const double A_pico = impulso(r.pontos) - A_livre;
  r.fator = std::max((It - A_pico) / A_livre, 0.0);
  for (Ponto& q : r.pontos)
    if (q.t != pico.t) q.Fd = std::min(q.Fd * r.fator, pico.Fd);
  r.impulso = impulso_escrito(r);
}

// Windows-1252 letters with a diacritic, from 0xC0 on, as their base
// letters; '_' where the byte is no such letter.
constexpr char letras_base[] =
    "AAAAAA_CEEEEIIII"   // C0-CF
    "_NOOOOO_OUUUUY__"   // D0-DF
    "aaaaaa_ceeeeiiii"   // E0-EF
    "_nooooo_ouuuuy_y";  // F0-FF

// The byte as printable ASCII: readers of the file take nothing else (one
// that decodes it as UTF-8 stops at the first byte of a Windows-1252 letter).
// Letters with a diacritic lose it, the ordinals become their letters, every
// other byte outside 0x20 to 0x7E is '_'.
char ascii(char ch) {
  const auto b = static_cast<unsigned char>(ch);
  if (b >= 0x20 && b <= 0x7E) return ch;
  switch (b) {
    case 0x8A: return 'S';  // Š
    case 0x9A: return 's';  // š
    case 0x8E: return 'Z';  // Ž
    case 0x9E: return 'z';  // ž
    case 0x9F: return 'Y';  // Ÿ
    case 0xAA: return 'a';  // ª
    case 0xBA: return 'o';  // º
    default: break;
  }
  if (b >= 0xC0) return letras_base[b - 0xC0];
  return '_';
}

void comentario(std::string& s, std::string_view texto) {
  s += "; ";
  // A CR or LF would also end the comment early and break the file.
  for (char ch : texto) s += ascii(ch);
  s += "\r\n";
}

// Non-finite figures read as the program writes them everywhere else.
std::string numero_comentario(double v, int d) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v < 0 ? "-Infinity" : "Infinity";
  return decimal(v, d);
}

// A header field: the fields are separated by blanks, so control bytes and
// blanks around it are dropped and those inside it become '_'; so does a
// ';', which readers may take as the start of a comment anywhere in a line,
// leaving the header short of its seven fields. Other bytes become ASCII as
// in the comments.
std::string campo(std::string_view v) {
  const auto branco = [](char ch) { return static_cast<unsigned char>(ch) <= ' '; };
  while (!v.empty() && branco(v.front())) v.remove_prefix(1);
  while (!v.empty() && branco(v.back())) v.remove_suffix(1);
  std::string s(v);
  for (char& ch : s) ch = branco(ch) || ch == ';' ? '_' : ascii(ch);
  return s;
}

// A header number: negative or non-finite values cannot be read as a size or
// a mass, so they are written as 0 and a comment says so.
double valor_cabecalho(std::string& s, const char* nome, double v) {
  if (std::isfinite(v) && v >= 0) return v + 0.0;  // -0 as 0
  comentario(s, std::string("valor invalido para ") + nome + " (" +
                    numero_comentario(v, decimais_comentario) + "): escrito 0");
  return 0.0;
}

// Fixed notation without trailing zeros, which every reader takes as a number.
std::string numero_cabecalho(double v, int d) {
  std::string s = decimal(v, d);
  s.erase(s.find_last_not_of('0') + 1);
  if (s.back() == '.') s.pop_back();
  return s;
}

// The thrust as the file writes it, to the mN. The choice of points then
// works on written values only, so that two builds whose math libraries
// differ in the last bit of a row's thrust choose the same points.
double empuxo_escrito(double Fd) {
  constexpr double por_newton = 1000.0;  // 10^decimais_empuxo
  static_assert(decimais_empuxo == 3);
  const double q = std::nearbyint(Fd * por_newton) / por_newton;
  return std::isfinite(q) ? q : Fd;
}

// Removes the thrust-curve file an earlier run left at `caminho`, which no
// longer describes the motor; a folder of that name is not a curve and
// stays. True when a file was removed. One that cannot be removed would be
// taken for this run's curve, so that ends the run as a failed write.
bool remove_antigo(const std::string& caminho) {
  try {
    return remove_no_conjunto(caminho);
  } catch (ErroFatal& erro) {
    erro.detalhe =
        "  a curva de empuxo de uma corrida anterior nao pode ser removida, e esta corrida nao "
        "tem curva; remova o arquivo";
    throw;
  }
}

}  // namespace

CurvaEmpuxo inicia_curva(double dt) {
  CurvaEmpuxo c;
  c.dt = dt;
  c.pontos.reserve(capacidade_curva);
  c.areas.reserve(capacidade_curva);
  c.ordem.reserve(capacidade_curva);
  return c;
}

void acrescenta(CurvaEmpuxo& c, double t, double Fd) {
  ++c.linhas;
  if (!std::isfinite(Fd)) {
    c.empuxo_nao_finito = true;
    return;
  }
  const double t_ant = c.pontos.empty() ? 0.0 : c.pontos.back().t;
  if (!(t > t_ant) || !std::isfinite(t)) {
    c.tempo_invalido = true;
    return;
  }
  if (c.pontos.size() == capacidade_curva) desbasta(c);
  const double F = empuxo_escrito(Fd);
  if (c.pontos.empty() || F > c.pontos[c.i_max].Fd) c.i_max = c.pontos.size();
  c.pontos.push_back({t, F > 0 ? F : 0.0});
  c.Fd_ultima = Fd;
}

PontosEng escolhe_pontos(const CurvaEmpuxo& c, double It) {
  PontosEng r;
  if (c.linhas == 0) return r;
  if (c.tempo_invalido || !(c.dt > 0)) {
    r.motivo = MotivoSemPontos::tempo_invalido;
    return r;
  }
  if (c.empuxo_nao_finito || !std::isfinite(It)) {
    r.motivo = MotivoSemPontos::empuxo_nao_finito;
    return r;
  }
  const Ponto pico = c.pontos[c.i_max];
  if (!(pico.Fd > 0 && It > 0)) {
    r.motivo = MotivoSemPontos::sem_empuxo;
    return r;
  }
  r.motivo = MotivoSemPontos::com_pontos;
  const std::vector<Ponto> q = curva_completa(c, It);
  const double folga = parte_escolha * tolerancia_impulso * It;
  std::vector<std::size_t> e = simplifica(q, c.i_max + 1, It, folga);
  desliza(q, e, c.i_max + 1, It, folga);
  r.pontos.reserve(e.size());
  for (std::size_t k : e) r.pontos.push_back(q[k]);
  r.decimais_t = decimais_tempo(r.pontos);
  r.impulso = impulso_escrito(r);
  if (fora_da_tolerancia(r.impulso, It)) ajusta(r, pico, It);
  return r;
}

std::string classe_de(std::string_view texto) {
  const std::size_t traco = texto.find(" - ");
  if (traco == std::string_view::npos) return "";
  std::string c;
  for (char ch : texto.substr(0, traco))
    if (ch != ' ') c += ch;
  return c;
}

std::string designacao(std::string_view classe, double Fd_med) {
  std::string d = classe_de(classe);
  if (std::isfinite(Fd_med) && Fd_med >= 0) d += decimal(Fd_med + 0.0, 0);  // -0 as 0
  return d;
}

std::string texto_ponto(const PontosEng& p, const Ponto& q) {
  return decimal(q.t, p.decimais_t) + ' ' + decimal(q.Fd, decimais_empuxo);
}

std::string designacao_corrida(const Desfecho& d) {
  return designacao(classe_impulso(d.totais.It, d.Fd_med), d.Fd_med);
}

std::string texto_eng(const DadosEng& d, const PontosEng& p) {
  if (p.pontos.empty()) return "";
  std::string s;
  comentario(s, "titulo: " + d.titulo);
  comentario(s, "propelente: " + d.propelente);
  comentario(s, "grao: " + d.grao);
  comentario(s, "impulso total: " + numero_comentario(d.It, decimais_comentario) + " N.s");
  comentario(s, "pressao maxima: " + numero_comentario(d.p_max, decimais_comentario) + " bar");
  comentario(s, "versao do programa: " + d.versao);

  if (!d.motor.diametro) comentario(s, "diametro nao informado: o externo do grao");
  if (!d.motor.comprimento) comentario(s, "comprimento nao informado: o do grao");
  if (!d.motor.massa_vazia)
    comentario(s, "massa vazia nao informada: massa total = massa de propelente");
  std::string atrasos = campo(d.motor.atrasos.value_or(""));
  if (atrasos.empty()) {
    comentario(s, "atrasos nao informados: P (motor sem carga de ejecao)");
    atrasos = "P";
  }
  std::string fabricante = campo(d.motor.fabricante.value_or(""));
  if (fabricante.empty()) {
    comentario(s, "fabricante nao informado: tavrum");
    fabricante = "tavrum";
  }
  std::string nome = campo(d.designacao);
  if (nome.empty()) nome = "SEM_CLASSE";
  const double D = valor_cabecalho(s, "o diametro", d.motor.diametro.value_or(d.De_grao));
  const double L = valor_cabecalho(s, "o comprimento", d.motor.comprimento.value_or(d.L_grao));
  const double m_prop = valor_cabecalho(s, "a massa de propelente", d.m_prop);
  const double m_vazio = valor_cabecalho(s, "a massa vazia", d.motor.massa_vazia.value_or(0.0));

  if (p.fator != 1.0)
    comentario(s, "empuxos, exceto o maximo, multiplicados por " + decimal(p.fator, 4) +
                      " para o impulso total");
  const double desvio = (p.impulso - d.It) / d.It * 100;
  comentario(s, "impulso dos pontos: " + numero_comentario(p.impulso, decimais_comentario) +
                    " N.s (" + numero_comentario(desvio, 2) + "% do total)");
  if (fora_da_tolerancia(p.impulso, d.It))
    comentario(s, "atencao: impulso dos pontos fora da tolerancia de 1% do total");

  s += nome + ' ' + numero_cabecalho(D, decimais_mm) + ' ' + numero_cabecalho(L, decimais_mm) +
       ' ' + atrasos + ' ' + numero_cabecalho(m_prop, decimais_kg) + ' ' +
       numero_cabecalho(m_prop + m_vazio, decimais_kg) + ' ' + fabricante + "\r\n";
  for (const Ponto& q : p.pontos)
    s += texto_ponto(p, q) + "\r\n";
  return s;
}

namespace {

// A stack's shapes forward to aft, a run of equal ones counted once
// (": finocyl x 2, bates"); nothing for a grain of BATES segments alone.
std::string formas_pilha(const Desfecho& d) {
  std::string s;
  for (std::size_t k = 0; k < d.secoes.size();) {
    std::size_t j = k;
    while (j < d.secoes.size() && d.secoes[j].forma == d.secoes[k].forma) ++j;
    s += (k == 0 ? ": " : ", ") + d.secoes[k].forma;
    if (j - k > 1) s += " x " + std::to_string(j - k);
    k = j;
  }
  return s;
}

// A constant of the user's propellant as it was most likely written.
std::string numero_curto(double v) { return formata_numero("%.6g", v); }

}  // namespace

GravacaoEng grava_eng(const Motor& m, const Desfecho& d, const CurvaEmpuxo& curva,
                      const DadosMotor& motor) {
  const std::string titulo = titulo_aparado(m);
  const TotaisCorrida& t = d.totais;
  const Propelente& prop = m.propelente;
  const std::string caminho = caminho_saida(titulo, ".eng");
  const PontosEng p = escolhe_pontos(curva, t.It);
  if (p.pontos.empty()) return {.motivo = p.motivo, .removido = remove_antigo(caminho)};

  const char* propelente = nome_propelente(prop.prop);
  const char* grao = d.nome_grao;
  std::string nome =
      propelente ? propelente : "codigo " + std::to_string(prop.prop) + " (desconhecido)";
  if (prop.constantes) {
    const PropelenteUsuario& u = *prop.constantes;
    const std::string constantes =
        "k = " + numero_curto(u.k) +
        (prop.k_bocal ? ", k_bocal = " + numero_curto(*prop.k_bocal) : std::string()) +
        ", massa molar = " + numero_curto(u.massa_molar) +
        " kg/kmol, temperatura = " + numero_curto(u.temperatura) +
        " K, fracao condensada = " + numero_curto(u.fracao_condensada);
    if (prop.predefinido.empty()) {
      nome = "do usuario (" + constantes + ")";
    } else {
      nome = prop.predefinido + " (" + predefinido(prop.predefinido)->composicao +
             ", predefinido" +
             (prop.predefinido_alterado ? "; com valores do usuario: " + constantes
                                        : std::string()) +
             ")";
    }
  }
  if (prop.lei && prop.lei->forma() == TaxaQueima::Forma::medida)
    nome += ", taxa de queima medida (" + std::to_string(prop.lei->pressoes().size()) + " pontos)";
  const DadosEng dados{
      .titulo = titulo,
      .propelente = nome,
      .grao = "tipo " + std::to_string(m.grao.codigo) +
              (grao ? std::string(", ") + grao : " (desconhecido)") + formas_pilha(d),
      .It = t.It,
      .p_max = t.p_max / pascal_por_bar,
      .versao = versao,
      .designacao = designacao_corrida(d),
      .De_grao = d.diametro * mm_por_m,
      .L_grao = d.comprimento * mm_por_m,
      .m_prop = d.m_prop,
      .motor = motor,
  };
  ArquivoSaida f(caminho);
  f.escreve(texto_eng(dados, p));
  f.fecha();
  return {.motivo = p.motivo, .pontos = p};
}

}  // namespace tavrum
