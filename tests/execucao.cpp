#include "execucao.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "leitor_eng.h"

using namespace tavrum;

namespace fs = std::filesystem;

namespace {

// The text of the summary's record that begins with `rotulo`, after it.
std::string apos(const std::string& resumo, const std::string& rotulo) {
  // An absent label gives an empty string. When no CR LF follows, the count wraps to a huge value
  // and substr takes the rest of the text. For example, "CLASSE: H12\r\n" with "CLASSE: " gives
  // "H12".
  const std::size_t i = resumo.find(rotulo);
  if (i == std::string::npos) return "";
  const std::size_t fim = resumo.find("\r\n", i);
  return resumo.substr(i + rotulo.size(), fim - i - rotulo.size());
}

// Every thrust-curve file a run leaves, read as a flight simulator would: it
// parses strictly (printable ASCII, a header, points), its designation
// matches the summary's class record, and its points hold the summary's
// total impulse within 1 %.
void confere_curvas(const fs::path& raiz) {
  std::error_code ec;
  // The error_code overload makes a missing output/ folder yield no entries instead of throwing.
  for (const auto& e : fs::directory_iterator(raiz / "output", ec)) {
    const fs::path& eng = e.path();
    if (eng.extension() != ".eng" || !e.is_regular_file()) continue;
    SCOPED_TRACE(eng.string());
    const std::string bytes = le_arquivo(eng);
    const LeituraEng l = le_eng(bytes);
    ASSERT_EQ(l.erro, "") << bytes;
    const fs::path resultados = eng.parent_path() / (eng.stem().string() + "_resultados.txt");
    const std::string resumo = le_arquivo(resultados);
    ASSERT_FALSE(resumo.empty()) << resultados;
    EXPECT_EQ(confere_designacao(l.cabecalho[0], apos(resumo, "CLASSE: ")), "");
    // An absent impulse record makes apos return empty, and std::stod then throws, failing the
    // test.
    const double It = std::stod(apos(resumo, "Impulso total (N.s)           = "));
    double I = 0.0, t = 0.0, F = 0.0;
    for (const Ponto& p : l.pontos) {
      // The impulse is integrated by the trapezoid rule from an implicit point (0 s, 0 N). For
      // points (0.1, 10) and (0.2, 10), this gives 0.5 + 1.0 = 1.5 N.s.
      I += (p.t - t) * (F + p.Fd) / 2;
      t = p.t;
      F = p.Fd;
    }
    // The 1e-4 slack lets a summary with zero total impulse pass against a curve that integrates
    // to zero.
    EXPECT_LE(std::fabs(I - It), 0.01 * It + 1e-4) << bytes;
  }
}

}  // namespace

DiretorioTrabalho::DiretorioTrabalho(bool com_pastas) {
  std::random_device rd;
  // The process id plus a random number keeps both parallel test processes and successive
  // directories of one process from colliding.
  raiz_ = fs::temp_directory_path() /
          ("tavrum_teste_" + std::to_string(getpid()) + "_" + std::to_string(rd()));
  fs::create_directories(raiz_);
  if (com_pastas) {
    fs::create_directory(raiz_ / "output");
    fs::create_directory(raiz_ / "temp");
  }
}

DiretorioTrabalho::~DiretorioTrabalho() {
  std::error_code ec;
  // The error_code forms keep the destructor from throwing. The plotter folder may not exist, and
  // then nothing happens.
  fs::remove_all(raiz_, ec);
  fs::remove_all(pasta_do_plotter(raiz_), ec);
}

void DiretorioTrabalho::escreve(const std::string& nome, const std::string& bytes) const {
  std::ofstream f(raiz_ / nome, std::ios::binary);
  f << bytes;
}

std::string DiretorioTrabalho::le(const std::string& nome) const {
  std::ifstream f(raiz_ / nome, std::ios::binary);
  // Unlike le_arquivo, which returns empty, a missing file here is an exception.
  if (!f) throw std::runtime_error("arquivo ausente: " + nome);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

bool DiretorioTrabalho::existe(const std::string& nome) const { return fs::exists(raiz_ / nome); }

void DiretorioTrabalho::copia_de(const fs::path& origem) const {
  for (const auto& e : fs::directory_iterator(origem))
    fs::copy(e.path(), raiz_ / e.path().filename(), fs::copy_options::recursive);
}


Execucao DiretorioTrabalho::executa(const std::string& path, std::size_t limite_memoria) const {
  return executa_com({}, path, limite_memoria);
}

Execucao DiretorioTrabalho::executa_com(const std::vector<std::string>& argumentos,
                                        const std::string& path, std::size_t limite_memoria) const {
  AmbienteProcesso ambiente;
  ambiente.path = path;
  ambiente.memoria = limite_memoria;
  ambiente.argumentos = argumentos;
  return executa_em(raiz_, ambiente);
}

// The plotter folder is a sibling named by appending ".plotter" to the directory path, so it sits
// outside the working directory.
fs::path pasta_do_plotter(const fs::path& pasta) { return pasta.string() + ".plotter"; }

void instala_plotter(const DiretorioTrabalho& dir, const std::string& texto, fs::perms modo) {
  const fs::path pasta = pasta_do_plotter(dir.caminho());
  fs::create_directories(pasta);
  std::ofstream(pasta / "gnuplot", std::ios::binary) << texto;
  // Permissions are set after writing. The default owner_all makes the script executable, and
  // tests can pass another mode.
  fs::permissions(pasta / "gnuplot", modo);
}

std::vector<std::pair<std::string, std::string>> arquivos(const DiretorioTrabalho& dir,
                                                          const std::string& pasta) {
  std::vector<std::pair<std::string, std::string>> r;
  for (const auto& e : fs::directory_iterator(dir.caminho() / pasta))
    if (e.is_regular_file()) {
      const std::string nome = pasta + "/" + e.path().filename().string();
      r.emplace_back(nome, dir.le(nome));
    }
  // Sorting makes the result independent of the unspecified order of directory_iterator.
  std::sort(r.begin(), r.end());
  return r;
}

namespace {

// A run that has not ended after this long hangs (seconds).
constexpr unsigned prazo_execucao = 600;

// The program itself, in the child process: never returns.
[[noreturn]] void executa_programa(const fs::path& pasta, const AmbienteProcesso& ambiente,
                                   const fs::path& saida, const fs::path& erro) {
  // Only _exit is used in the child, so the parent's buffers and exit handlers are not run twice.
  // Status 127 marks a setup failure.
  if (chdir(pasta.c_str()) != 0) _exit(127);
  int o = open(saida.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  int e = open(erro.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  int n = open("/dev/null", O_RDONLY);
  dup2(n, 0);
  dup2(o, 1);
  dup2(e, 2);
  std::string path = ambiente.path;
  // The plotter folder is looked up from the working directory's path and put first, so it shadows
  // any gnuplot on `path`.
  if (fs::exists(pasta_do_plotter(pasta))) path = pasta_do_plotter(pasta).string() + ":" + path;
  setenv("PATH", path.c_str(), 1);
  for (const auto& [nome, valor] : ambiente.variaveis) setenv(nome.c_str(), valor.c_str(), 1);
  // A limit of 0 is skipped by the check below. That is how the sanitizer build and the "no limit"
  // defaults leave a resource untouched.
  const std::pair<int, std::size_t> limites[] = {{RLIMIT_AS, com_sanitizer ? 0 : ambiente.memoria},
                                                 {RLIMIT_FSIZE, ambiente.arquivo}};
  for (const auto& [recurso, maximo] : limites) {
    const rlimit limite{maximo, maximo};
    if (maximo > 0 && setrlimit(recurso, &limite) != 0) _exit(127);
  }
  // The alarm survives execv. The default action of SIGALRM ends the program, which the parent
  // then sees as killed by a signal.
  alarm(prazo_execucao);
  std::vector<char*> argv{const_cast<char*>("tavrum")};
  for (const std::string& a : ambiente.argumentos) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  execv(TAVRUM_BIN, argv.data());
  _exit(127);
}

bool escreve_proc(const char* nome, const std::string& texto) {
  std::ofstream f(nome);
  f << texto;
  // The flush result reports whether the kernel accepted the write to the /proc file.
  return static_cast<bool>(f.flush());
}

// Status of the child that mounted the tmpfs: the program's, or these.
constexpr int tmpfs_indisponivel = 125;
constexpr int morto_por_sinal = 124;

// In the child: a mount namespace of its own (through a user namespace when
// not root), the tmpfs mounted, the program run in a grandchild, and what it
// left on each tmpfs copied to `copia`, since the mounts go with the child.
[[noreturn]] void executa_com_tmpfs(const fs::path& pasta, const AmbienteProcesso& ambiente,
                                    const fs::path& saida, const fs::path& erro,
                                    const fs::path& copia) {
  const uid_t uid = getuid();
  const gid_t gid = getgid();
  // A plain mount namespace needs privilege. Otherwise a user namespace maps this uid and gid to
  // root inside it. Writing "deny" to setgroups must precede the gid_map write for an unprivileged
  // process.
  if (unshare(CLONE_NEWNS) != 0) {
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0 ||
        !escreve_proc("/proc/self/setgroups", "deny") ||
        !escreve_proc("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
        !escreve_proc("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
      _exit(tmpfs_indisponivel);
  }
  // Making every mount private keeps the tmpfs mounts from propagating back to the host's mount
  // table.
  if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) _exit(tmpfs_indisponivel);
  for (const auto& [nome, bytes] : ambiente.tmpfs) {
    const std::string opcoes = "size=" + std::to_string(bytes) + ",mode=0755";
    if (mount("tmpfs", (pasta / nome).c_str(), "tmpfs", 0, opcoes.c_str()) != 0)
      _exit(tmpfs_indisponivel);
  }
  // The program runs in a grandchild, so this process still sees the tmpfs contents after the
  // program ends and can copy them to `copia` on the real disk before the namespace goes away.
  const pid_t neto = fork();
  if (neto == 0) executa_programa(pasta, ambiente, saida, erro);
  int status = 0;
  waitpid(neto, &status, 0);
  std::error_code ec;
  for (const auto& [nome, bytes] : ambiente.tmpfs) {
    fs::create_directories(copia / nome, ec);
    for (const auto& e : fs::directory_iterator(pasta / nome, ec))
      fs::copy(e.path(), copia / nome / e.path().filename(), fs::copy_options::recursive, ec);
  }
  // Death by a signal becomes status 124, which executa_em maps back to -1.
  _exit(WIFEXITED(status) ? WEXITSTATUS(status) : morto_por_sinal);
}

}  // namespace

Execucao executa_em(const fs::path& pasta, const AmbienteProcesso& ambiente) {
  // The capture files are siblings of the working directory, so they never appear among the
  // program's own files.
  const fs::path saida = pasta.string() + ".stdout", erro = pasta.string() + ".stderr";
  const fs::path copia = pasta.string() + ".tmpfs";
  pid_t pid = fork();
  if (pid == 0) {
    if (ambiente.tmpfs.empty()) executa_programa(pasta, ambiente, saida, erro);
    executa_com_tmpfs(pasta, ambiente, saida, erro, copia);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  Execucao r{WIFEXITED(status) ? WEXITSTATUS(status) : -1, le_arquivo(saida), "", "", ""};
  if (!ambiente.tmpfs.empty()) {
    // These statuses come from the intermediate child: 125 means the mounts failed and 124 means
    // the program was killed. They are translated here.
    if (r.status == tmpfs_indisponivel) r.status = sem_tmpfs;
    if (r.status == morto_por_sinal) r.status = -1;
    std::error_code ec;
    for (const auto& [nome, bytes] : ambiente.tmpfs)
      for (const auto& e : fs::directory_iterator(copia / nome, ec))
        fs::copy(e.path(), pasta / nome / e.path().filename(),
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    fs::remove_all(copia, ec);
  }
  // Warnings and notes come apart from the other lines: most tests look at
  // errors.
  const std::string texto = le_arquivo(erro);
  for (std::size_t inicio = 0; inicio < texto.size();) {
    // The last line may lack a newline. Then find returns npos, min clamps it to size - 1, and fim
    // becomes size. For "a\nb" the lines are "a\n" and "b".
    const std::size_t fim = std::min(texto.find('\n', inicio), texto.size() - 1) + 1;
    const std::string linha = texto.substr(inicio, fim - inicio);
    (linha.rfind("aviso: ", 0) == 0  ? r.avisos
     : linha.rfind("nota: ", 0) == 0 ? r.notas
                                     : r.erro) += linha;
    inicio = fim;
  }
  std::error_code ec;
  fs::remove(saida, ec);
  fs::remove(erro, ec);
  // Only runs that ended with status 0 have their curves checked. Failed runs may leave none, or
  // partial ones.
  if (r.status == 0) confere_curvas(pasta);
  return r;
}

std::string CasoTeste::texto() const {
  const std::string* valores[] = {&titulo, &Dg, &De, &Di, &L,      &grao,    &freq,  &tx_ativ,
                                  &rho_p,  &a,  &n,  &pa, &dt,     &npassos, &itmax, &tol,
                                  &relax,  &ho, &Cd, &Et, &tab_pq, &prop};
  std::string t;
  int k = 1;
  // The 22 records are written in this array's order, each followed by "  :: registro k" and CR
  // LF, with k counting from 1.
  for (const std::string* v : valores) t += *v + "  :: registro " + std::to_string(k++) + "\r\n";
  return t;
}

CasoTeste caso_frente() {
  CasoTeste c;
  c.titulo = "'frente'";
  c.Dg = "0.006";
  c.De = "0.030";
  c.Di = "0.010";
  c.L = "0.050";
  c.grao = "4";
  c.freq = "5";
  c.tx_ativ = "0.25";
  c.dt = "1.0e-3";
  return c;
}

Caso tubo_referencia() {
  Caso c = caso_com_numerica_padrao();
  c.Dg = 0.01;
  c.De = 0.05;
  c.Di = 0.02;
  c.L = 0.08;
  c.grao = 6;
  c.rho_p = 1800.0;
  c.a = 1.007e-4;
  c.n = 0.319;
  c.Et = 1.0;
  c.prop = 0;
  return c;
}

std::string le_arquivo(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

void prepara_caso(const DiretorioTrabalho& dir, const CasoTeste& caso) {
  dir.escreve("tavrum_1p4.in", "'caso.txt'\r\n");
  dir.escreve("caso.txt", caso.texto());
}

std::string lido_pelo_plotter(const std::string& script) {
  std::string r;
  for (std::size_t i = 0; i < script.size(); ++i)
    if (!(script[i] == '\r' && i + 1 < script.size() && script[i + 1] == '\n')) r += script[i];
  return r;
}

std::string pasta_do_gnuplot() {
  const char* path = std::getenv("PATH");
  std::string resto = path ? path : "";
  while (!resto.empty()) {
    const std::size_t k = resto.find(':');
    const std::string pasta = resto.substr(0, k);
    resto = k == std::string::npos ? "" : resto.substr(k + 1);
    // Empty PATH entries are skipped. The final entry is taken whole when no colon remains.
    if (!pasta.empty() && access((pasta + "/gnuplot").c_str(), X_OK) == 0) return pasta;
  }
  return "";
}

std::string sem_linhas_com(std::string texto, std::initializer_list<const char*> trechos) {
  for (const char* trecho : trechos)
    for (std::size_t k; (k = texto.find(trecho)) != std::string::npos;) {
      // The cut starts after the newline before the match, or at 0. When the line has no newline
      // after it, find gives npos, npos + 1 wraps to 0, and the erase runs to the end. The loop
      // repeats until no line holds the text.
      k = texto.rfind('\n', k) == std::string::npos ? 0 : texto.rfind('\n', k) + 1;
      texto.erase(k, texto.find('\n', k) + 1 - k);
    }
  return texto;
}

// The folder comes from the build's TAVRUM_DADOS macro.
fs::path dados_testes() { return TAVRUM_DADOS; }
