#include "input/leitor.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>

#include "io/arquivo.h"
#include "io/erro.h"
#include "io/texto.h"

namespace tavrum {

namespace {

// The longest value (a token, or the text between delimiters) a read takes.
constexpr std::size_t tamanho_maximo_valor = 2049;
// The longest decimal fraction after a comma that is taken for a decimal
// comma's: beyond it the comma is not noted.
constexpr std::size_t tamanho_maximo_depois = 32;

bool digito(char c) { return c >= '0' && c <= '9'; }
bool letra_expoente(char c) {
  return c == 'E' || c == 'e' || c == 'D' || c == 'd' || c == 'Q' || c == 'q';
}
// Characters that can stand in a number token.
bool caractere_numerico(char c) {
  return digito(c) || c == '+' || c == '-' || c == '.' || letra_expoente(c);
}
bool fim_de_token(char c) { return c == ' ' || c == '\t' || c == ',' || c == '/'; }

bool igual_sem_caixa(const std::string& a, std::size_t inicio, const char* b) {
  std::size_t n = 0;
  for (; b[n]; ++n) {
    if (inicio + n >= a.size()) return false;
    char c = a[inicio + n];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c != b[n]) return false;
  }
  return inicio + n == a.size();
}

// INF, INFINITY, NAN and NAN(...) in any case, optionally signed.
bool palavra_nao_finita(const std::string& t, double& v) {
  std::size_t i = (t[0] == '+' || t[0] == '-') ? 1 : 0;
  double sinal = t[0] == '-' ? -1.0 : 1.0;
  if (igual_sem_caixa(t, i, "INF") || igual_sem_caixa(t, i, "INFINITY")) {
    v = sinal * std::numeric_limits<double>::infinity();
    return true;
  }
  bool nan = igual_sem_caixa(t, i, "NAN");
  if (!nan && t.size() >= i + 5 && t.back() == ')') {
    std::size_t abre = t.find('(', i);
    nan = abre == i + 3 && igual_sem_caixa(t.substr(0, abre), i, "NAN");
  }
  if (nan) v = std::copysign(std::numeric_limits<double>::quiet_NaN(), sinal);
  return nan;
}

// True when `t` is an optional sign followed by digits only.
bool sinal_e_digitos(const std::string& t) {
  std::size_t i = (t[0] == '+' || t[0] == '-') ? 1 : 0;
  if (i == t.size()) return false;
  for (; i < t.size(); ++i)
    if (!digito(t[i])) return false;
  return true;
}

// Sign, digits with at most one point (a digit somewhere), and an optional
// exponent made of its letter, a sign and digits.
bool numero_real_bem_formado(const std::string& t) {
  std::size_t i = 0, n = t.size();
  if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
  std::size_t digitos = 0;
  while (i < n && digito(t[i])) ++i, ++digitos;
  if (i < n && t[i] == '.') {
    ++i;
    while (i < n && digito(t[i])) ++i, ++digitos;
  }
  if (digitos == 0) return false;
  if (i == n) return true;
  if (!letra_expoente(t[i])) return false;
  ++i;
  if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
  if (i == n) return false;
  while (i < n && digito(t[i])) ++i;
  return i == n;
}

}  // namespace

Leitor::Leitor(const std::string& caminho) : caminho_(caminho) {
  arquivo_ = abre_entrada(caminho_, criado_);
}

Leitor::~Leitor() {
  if (arquivo_) (void)std::fclose(arquivo_);
}

void Leitor::fecha() {
  if (arquivo_) (void)std::fclose(arquivo_);
  arquivo_ = nullptr;
}

// A read error of the system ends the file like its end does.
int Leitor::espia_byte() {
  if (usados_ == lidos_) {
    usados_ = 0;
    lidos_ = arquivo_ ? std::fread(buffer_, 1, sizeof buffer_, arquivo_) : 0;
    if (lidos_ == 0) return EOF;
  }
  return static_cast<unsigned char>(buffer_[usados_]);
}

int Leitor::byte() {
  const int b = espia_byte();
  if (b != EOF) ++usados_;
  return b;
}

// The next character of the current record, or fim_registro at its end. Its
// first characters are kept for the error message.
int Leitor::proximo_caractere() {
  if (!resta_) return fim_registro;
  const int b = byte();
  if (b == EOF || b == '\n') {
    resta_ = false;
    return fim_registro;
  }
  if (b == '\r' && espia_byte() == '\n') {
    (void)byte();
    resta_ = false;
    return fim_registro;
  }
  if (guardados_ < tamanho_inicio) {
    inicio_[guardados_++] = static_cast<char>(b);
  } else {
    cortado_ = true;
  }
  return b;
}

int Leitor::espia() {
  if (atual_ == nao_lido) atual_ = proximo_caractere();
  return atual_;
}

// Skips what is left of the current record, unread, and starts the next one.
bool Leitor::proximo_registro() {
  descarta_resto();
  if (espia_byte() == EOF) {
    atual_ = fim_registro;
    return false;
  }
  ++registro_;
  resta_ = true;
  atual_ = nao_lido;
  guardados_ = 0;
  cortado_ = false;
  return true;
}

void Leitor::descarta_resto() {
  while (resta_) {
    if (espia_byte() == EOF) break;
    const void* lf = std::memchr(buffer_ + usados_, '\n', lidos_ - usados_);
    if (lf) {
      usados_ = static_cast<std::size_t>(static_cast<const char*>(lf) - buffer_) + 1;
      break;
    }
    usados_ = lidos_;
  }
  resta_ = false;
  atual_ = fim_registro;
}

void Leitor::exige_registro() {
  if (!proximo_registro()) erro_fim("valor ausente");
}

void Leitor::pula_registro(std::string_view o_que) {
  contexto_ = o_que;
  nome_ = nullptr;
  if (!proximo_registro()) erro_fim("registro ausente");
}

bool Leitor::tenta_pular_registro() { return proximo_registro(); }

void Leitor::falta(std::string_view o_que) {
  contexto_ = o_que;
  nome_ = nullptr;
  erro_fim("valor ausente");
}

std::string Leitor::o_que() const {
  std::string s(contexto_);
  if (nome_ && *nome_) {
    if (!s.empty()) s += ", ";
    s += nome_;
  }
  return s.empty() ? s : " (" + s + ")";
}

// An error in the current record: its number and its start as read.
void Leitor::erro(TipoErro tipo) {
  while (resta_ && !cortado_) (void)proximo_caractere();
  throw com_detalhe(falha_arquivo(tipo, caminho_),
                    "  no registro " + std::to_string(registro_) + " do arquivo" + o_que() +
                        ": \"" + ascii_visivel(std::string_view(inicio_, guardados_)) + "\"" +
                        (cortado_ ? "..." : ""));
}

// The end of the file where something more was wanted: after which record,
// or that the file is empty, or that the program has just created it.
void Leitor::erro_fim(std::string_view falta) {
  std::string onde;
  if (registro_ > 0) {
    onde = "no fim do arquivo, apos o registro " + std::to_string(registro_);
  } else if (criado_) {
    onde = "no arquivo \"" + ascii_visivel(caminho_) + "\", que nao existia e foi criado vazio";
  } else {
    onde = "no arquivo vazio";
  }
  throw com_detalhe(falha_arquivo(TipoErro::fim_de_arquivo, caminho_),
                    "  " + onde + o_que() + ": " + std::string(falta));
}

bool Leitor::acha_valor() {
  for (;;) {
    const int c = espia();
    if (c == ' ' || c == '\t') {
      avanca();
    } else if (c == fim_registro) {
      exige_registro();  // a record end is a blank: the value is on a later record
    } else if (c == ',' && virgula_separa_) {
      avanca();
      virgula_separa_ = false;
    } else {
      return c != '/';
    }
  }
}

// Adds the current character to the value: one past the longest value is
// the syntax error, found before anything more is read.
void Leitor::toma() {
  if (valor_.size() == tamanho_maximo_valor) erro(TipoErro::erro_de_sintaxe);
  valor_.push_back(static_cast<char>(espia()));
  avanca();
}

void Leitor::le_valor(bool numerico) {
  valor_.clear();
  const int c = espia();
  if (c == '\'' || c == '"') {
    if (numerico) erro(TipoErro::erro_de_sintaxe);
    le_delimitado(c);
  } else {
    le_token();
  }
}

// The rest of an undelimited value.
void Leitor::le_token() {
  delimitado_ = false;
  for (int c = espia(); c != fim_registro && !fim_de_token(static_cast<char>(c)); c = espia())
    toma();
}

void Leitor::le_delimitado(int aspa) {
  delimitado_ = true;
  const int64_t aberto = registro_;
  avanca();
  for (;;) {
    const int c = espia();
    if (c == fim_registro) {
      // The text runs on; the record end adds nothing to it.
      if (!proximo_registro())
        erro_fim("texto entre aspas aberto no registro " + std::to_string(aberto) +
                 " e nao fechado");
      continue;
    }
    if (c == aspa) {
      avanca();
      if (espia() != aspa) return;  // the delimiter written twice stands for one
    }
    toma();
  }
}

// The count r of r*v, from the digits in valor_.
int64_t Leitor::contagem_repeticao() {
  int64_t r = 0;
  for (char c : valor_) {
    r = r * 10 + (c - '0');
    if (r > std::numeric_limits<int32_t>::max()) erro(TipoErro::erro_de_sintaxe);
  }
  if (r == 0) erro(TipoErro::erro_de_sintaxe);
  return r;
}

void Leitor::converte(const Campo& campo) {
  const std::string& valor = valor_;
  if (campo.tipo == Campo::texto) {
    std::string& texto = *static_cast<std::string*>(campo.destino);
    texto.assign(valor, 0, tamanho_texto);
    texto.resize(tamanho_texto, ' ');
    return;
  }
  if (delimitado_) erro(TipoErro::erro_de_sintaxe);
  if (campo.tipo == Campo::real && palavra_nao_finita(valor, *static_cast<double*>(campo.destino)))
    return;
  int pontos = 0;
  for (char c : valor) {
    if (!caractere_numerico(c)) erro(TipoErro::erro_de_sintaxe);
    if (c == '.' && ++pontos > 1) erro(TipoErro::erro_de_sintaxe);
  }
  if (campo.tipo == Campo::inteiro) {
    if (!sinal_e_digitos(valor)) erro(TipoErro::erro_de_conversao);
    bool negativo = valor[0] == '-';
    int64_t v = 0;
    for (char c : valor) {
      if (!digito(c)) continue;
      v = v * 10 + (c - '0');
      if (v > int64_t{std::numeric_limits<int32_t>::max()} + 1) erro(TipoErro::erro_de_conversao);
    }
    if (negativo) v = -v;
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
      erro(TipoErro::erro_de_conversao);
    *static_cast<int32_t*>(campo.destino) = static_cast<int32_t>(v);
    return;
  }
  if (!numero_real_bem_formado(valor)) erro(TipoErro::erro_de_sintaxe);
  std::string c_texto = valor;
  for (char& c : c_texto)
    if (letra_expoente(c)) c = 'e';
  *static_cast<double*>(campo.destino) = std::strtod(c_texto.c_str(), nullptr);
}

// After a read whose last value was a number's token: a value in integer form
// followed at once by a comma and a digit is noted, with the number
// characters after the comma (the rest of the record goes unread anyway).
void Leitor::nota_virgula() {
  if (espia() != ',' || !sinal_e_digitos(valor_)) return;
  avanca();
  if (!digito(static_cast<char>(espia()))) return;
  VirgulaColada v{.registro = registro_, .valor = valor_, .depois = {}};
  for (int c = espia(); c != fim_registro && c != '.' && caractere_numerico(static_cast<char>(c));
       c = espia()) {
    if (v.depois.size() == tamanho_maximo_depois) return;  // no decimal fraction that long
    v.depois.push_back(static_cast<char>(c));
    avanca();
  }
  virgula_colada_ = std::move(v);
}

void Leitor::le(std::initializer_list<Campo> campos, std::string_view contexto) {
  contexto_ = contexto;
  nome_ = campos.size() > 0 ? campos.begin()->nome : nullptr;
  virgula_colada_.reset();
  exige_registro();
  virgula_separa_ = false;
  int64_t repeticoes = 0;  // copies of a r*v value still to hand out
  bool repete_nulo = false;
  bool de_token = false;  // the last field is a number that took a token of its own
  for (const Campo& campo : campos) {
    nome_ = campo.nome;
    const bool numerico = campo.tipo != Campo::texto;
    if (repeticoes > 0) {
      --repeticoes;
      if (!repete_nulo) converte(campo);
      de_token = false;
      continue;
    }
    de_token = false;
    if (!acha_valor()) return;  // a slash: this and every later field keep their contents
    if (espia() == ',') {
      avanca();  // a null value
      continue;
    }
    if (!digito(static_cast<char>(espia()))) {
      le_valor(numerico);
    } else {
      // Digits: a repeat count when a '*' follows them, else a token's start.
      valor_.clear();
      while (digito(static_cast<char>(espia()))) toma();
      if (espia() == '*') {
        const int64_t r = contagem_repeticao();
        avanca();
        const int c = espia();
        repete_nulo = c == fim_registro || fim_de_token(static_cast<char>(c));
        if (!repete_nulo) {
          le_valor(numerico);
          converte(campo);
        }
        repeticoes = r - 1;
        virgula_separa_ = true;
        continue;
      }
      le_token();
    }
    converte(campo);
    virgula_separa_ = true;
    de_token = numerico && !delimitado_;
  }
  if (de_token) nota_virgula();
}

}  // namespace tavrum
