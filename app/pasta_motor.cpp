/*
 * Builds a new motor folder. texto_caso and texto_comando produce the case and command files'
 * text, record by record. titulo_da_pasta derives a title from the folder's name. cria_pasta_motor
 * makes the folder with output/, temp/ and the given files, removing what it made if any step
 * fails. comando_que_roda then gives the command line that runs the folder, quoted for the
 * platform's shell.
 */
#include "app/pasta_motor.h"

#include <charconv>
#include <filesystem>
#include <system_error>

#include "io/arquivo.h"
#include "io/erro.h"
#include "input/leitor.h"
#include "io/texto.h"

namespace tavrum {

namespace {

// A folder the user named that cannot be made is as a command line that
// cannot be taken.
constexpr int status_pasta_recusada = 2;

// A record is the value, two blanks, "::", the comment and CR LF: registro("0.05", "x") gives
// "0.05  :: x\r\n".
std::string registro(const std::string& valor, const char* comentario) {
  return valor + "  :: " + comentario + "\r\n";
}

std::string registro(const std::string& valor, const std::string& comentario) {
  return registro(valor, comentario.c_str());
}

#ifdef _WIN32

// The command is typed in cmd.exe, which takes no apostrophes: a name with
// a blank or a character of its own goes in double quotes, which no Windows
// name holds.
bool seguro_no_shell(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         c == '\\' || c == '/' || c == '.' || c == '_' || c == '-' || c == '+' || c == ':' ||
         c == '@';
}

// An empty name is never taken as safe, so it becomes a pair of double quotes. A name with any
// character outside the set is wrapped whole and left unchanged inside: C:\meu motor becomes
// "C:\meu motor".
std::string cita(std::string_view s) {
  bool seguro = !s.empty();
  for (char c : s) seguro = seguro && seguro_no_shell(c);
  if (seguro) return std::string(s);
  return "\"" + std::string(s) + "\"";
}

#else

bool seguro_no_shell(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         c == '/' || c == '.' || c == '_' || c == '-' || c == '+' || c == ':' || c == ',' ||
         c == '=' || c == '@';
}

// An empty or unsafe name goes in apostrophes. Each apostrophe inside becomes '\'' (close, escaped
// apostrophe, reopen), so it's becomes 'it'\''s'.
std::string cita(std::string_view s) {
  bool seguro = !s.empty();
  for (char c : s) seguro = seguro && seguro_no_shell(c);
  if (seguro) return std::string(s);
  std::string r = "'";
  for (char c : s) r += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return r + "'";
}

#endif

}  // namespace

std::string real_curto(double v) {
  // Plain digits from 1e-4 to 1e16, as most people write them; an exponent
  // beyond.
  const double m = v < 0.0 ? -v : v;
  // Zero always takes the fixed form. With no precision given, to_chars writes the shortest digits
  // that read back to the same double: 1e-4 gives "0.0001", 1e16 gives "1e+16".
  const bool fixo = m == 0.0 || (m >= 1e-4 && m < 1e16);
  char s[400];
  const auto r = fixo ? std::to_chars(s, s + sizeof s, v, std::chars_format::fixed)
                      : std::to_chars(s, s + sizeof s, v, std::chars_format::scientific);
  std::string t(s, r.ptr);
  // A whole number written in fixed form, such as 2.0 written as "2", gets ".0". The 'n' leaves
  // "inf" and "nan" untouched.
  if (t.find_first_of(".eEn") == std::string::npos) t += ".0";
  return t;
}

std::string texto_caso(const Caso& c, const NotasCaso& notas) {
  std::string queima, prop;
  // Each note follows its comment after "; ". An empty note leaves the usual comment alone.
  if (!notas.queima.empty()) queima.append("; ").append(notas.queima);
  if (!notas.propelente.empty()) prop.append("; ").append(notas.propelente);
  std::string t;
  // The title is trimmed by apara and put between apostrophes.
  std::string titulo(1, '\'');
  titulo.append(apara(c.titulo)).push_back('\'');
  t += registro(titulo,
                "titulo (ate 128 caracteres): o nome dos arquivos em output/");
  t += registro(real_curto(c.Dg), "Dg: diametro da garganta do bocal (m)");
  t += registro(real_curto(c.De), "De: diametro externo do grao (m)");
  t += registro(real_curto(c.Di), "Di: diametro da alma do grao (m)");
  t += registro(real_curto(c.L), "L: comprimento do grao (m)");
  t += registro(std::to_string(c.grao),
                "grao: 1 cilindrico (queima de topo), 2 tubular (alma), 3 tubular (toda a "
                "superficie), 4 frente de ativacao, 5 cilindro (externa e faces), 6 tubular (alma "
                "e faces), 7 quatro segmentos, 8 dois segmentos, 9 segmentos de tavrum.toml");
  t += registro(std::to_string(c.freq), "freq: grao 4, passos entre quadros da animacao (0: sem)");
  t += registro(real_curto(c.tx_ativ), "tx_ativ: grao 4, taxa de ativacao (m/s)");
  t += registro(real_curto(c.rho_p), "rho_p: massa especifica do propelente (kg/m3)");
  t += registro(real_curto(c.a), "a: coeficiente da taxa de queima r = a*p^n (m/s/Pa^n)" + queima);
  t += registro(real_curto(c.n), "n: expoente da taxa de queima" + queima);
  t += registro(real_curto(c.pa), "pa: pressao ambiente (Pa)");
  t += registro(real_curto(c.dt), "dt: passo de tempo (s)");
  t += registro(std::to_string(c.npassos), "npassos: numero maximo de passos da queima");
  t += registro(std::to_string(c.itmax), "itmax: numero maximo de tentativas por passo");
  t += registro(real_curto(c.tol), "tol: tolerancia da pressao em cada passo (Pa)");
  t += registro(real_curto(c.relax), "relax: fator de relaxamento (so no modelo do caso)");
  t += registro(real_curto(c.ho), "ho: passo inicial da pressao (Pa, so no modelo do caso)");
  t += registro(real_curto(c.Cd), "Cd: coeficiente de descarga do bocal");
  t += registro(real_curto(c.Et), "Et: eficiencia aplicada a temperatura de chama");
  t += registro(std::to_string(c.tab_pq),
                "tab_pq: 0 usa a e n acima, 1 usa as faixas de tabela_pq.txt" + queima);
  t += registro(std::to_string(c.prop),
                "prop: 0 KNSu 65/35, 1 polvora, 2 KNSu 60/40, 3 KNSu 70/30" + prop);
  return t;
}

std::string texto_comando() {
  return registro(std::string("'") + nome_caso_novo + "'", "nome do arquivo do caso");
}

std::string titulo_da_pasta(std::string_view pasta) {
  std::filesystem::path p{std::string(pasta)};
  // A path ending in a separator, such as "motores/meu/", has an empty last name, so the name of
  // its parent, "meu", is taken instead.
  std::string nome = p.lexically_normal().filename().string();
  if (nome.empty() || nome == "." || nome == "..")
    nome = p.lexically_normal().parent_path().filename().string();
  std::string t;
  for (char c : nome) {
    const bool fica = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '_' || c == '.';
    t += fica ? c : '_';
  }
  // The title is cut after replacement, so each kept byte is one character.
  if (t.size() > tamanho_texto) t.resize(tamanho_texto);
  // A name left with only dots and underscores, or with nothing, such as "..", becomes "motor".
  if (t.find_first_not_of("._") == std::string::npos) t = "motor";
  return t;
}

void cria_pasta_motor(const std::string& pasta, const std::vector<ArquivoNovo>& arquivos) {
  namespace fs = std::filesystem;
  const fs::path raiz(pasta);
  std::error_code ec;
  // symlink_status does not follow a link, so a link in the folder's place counts as something
  // that is not a folder and is refused.
  const fs::file_status estado = fs::symlink_status(raiz, ec);
  const bool existe = fs::exists(estado);
  if (existe) {
    // If is_empty fails, ec is set and the folder is treated as not empty, so it is refused.
    const bool pasta_vazia = fs::is_directory(estado) && fs::is_empty(raiz, ec) && !ec;
    if (!pasta_vazia) {
      const std::string o_que = fs::is_directory(estado) ? "ja existe e nao esta vazia"
                                                         : "ja existe e nao e uma pasta";
      throw com_detalhe(ErroFatal(status_pasta_recusada,
                                  "erro: " + ascii_visivel(pasta) + " " + o_que),
                        "  nada foi criado nem mudado: de o nome de uma pasta nova (ou vazia)");
    }
  }

  // What is made here is undone on a failure, the last made first.
  std::vector<fs::path> feitos;
  // Removal is newest first, so files go before output/ and temp/, and these before the root.
  // fs::remove takes only empty folders, and its errors are ignored so the original error is the
  // one thrown.
  auto desfaz = [&] {
    for (auto p = feitos.rbegin(); p != feitos.rend(); ++p) fs::remove(*p, ec);
  };
  try {
    auto cria_pasta = [&](const fs::path& p) {
      std::error_code e;
      // create_directory returns false for a folder already there, and that counts as a failure
      // too.
      if (!fs::create_directory(p, e) || e)
        throw com_detalhe(falha_arquivo(TipoErro::falha_ao_abrir, p.string()),
                          "  a pasta nao pode ser criada" +
                              (e ? ": " + ascii_visivel(e.message()) : std::string()));
      feitos.push_back(p);
    };
    // An existing empty folder is neither made nor recorded, so an undo leaves it in place.
    if (!existe) cria_pasta(raiz);
    cria_pasta(raiz / "output");
    cria_pasta(raiz / "temp");
    for (const ArquivoNovo& a : arquivos) {
      const fs::path p = raiz / a.nome;
      // The path is recorded before the file is opened, so a file left half written is removed
      // too.
      feitos.push_back(p);
      ArquivoSaida f(p.string());
      f.escreve(a.bytes);
      f.fecha();
    }
  } catch (...) {
    desfaz();
    throw;
  }
}

std::string comando_que_roda(std::string_view programa, std::string_view pasta) {
  const std::string p = cita(pasta);
  // A folder starting with '-' gets " -- ", the usual end-of-options mark, before it.
  return cita(programa) + (pasta.starts_with("-") ? " -- " : " ") + p;
}

}  // namespace tavrum
