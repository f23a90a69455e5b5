#pragma once
// Runs the real program in a scratch working directory, for the tests that
// check what it writes, prints and returns.

#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "input/caso.h"

struct Execucao {
  int status;          // exit status (-1 when killed by a signal)
  std::string saida;   // standard output, bytes as written
  std::string erro;    // standard error, but for its warnings and notes
  std::string avisos;  // the warning lines of standard error ("aviso: ..."), in order
  std::string notas;   // its note lines ("nota: ..."), in order
};

class DiretorioTrabalho {
 public:
  // A new empty directory with output/ and temp/ in it (unless told not to).
  explicit DiretorioTrabalho(bool com_pastas = true);
  ~DiretorioTrabalho();

  const std::filesystem::path& caminho() const { return raiz_; }
  void escreve(const std::string& nome, const std::string& bytes) const;
  std::string le(const std::string& nome) const;
  bool existe(const std::string& nome) const;
  // Copies every file of `origem` into the directory.
  void copia_de(const std::filesystem::path& origem) const;

  // Runs the program here. The plotter is looked up on `path` (by default a
  // PATH with no plotter on it). A `limite_memoria` other than 0 caps the
  // program's address space (bytes), except in a sanitizer build, whose
  // shadow memory needs far more.
  Execucao executa(const std::string& path = "/nonexistent", std::size_t limite_memoria = 0) const;
  // The same with these arguments after the program's name.
  Execucao executa_com(const std::vector<std::string>& argumentos,
                       const std::string& path = "/nonexistent",
                       std::size_t limite_memoria = 0) const;

 private:
  std::filesystem::path raiz_;
};

// A build with the address sanitizer, which maps terabytes of shadow memory
// and keeps its own allocator: neither a limit on the address space nor a
// preloaded allocator can be tried under it.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool com_sanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool com_sanitizer = true;
#else
inline constexpr bool com_sanitizer = false;
#endif
#else
inline constexpr bool com_sanitizer = false;
#endif

// An address-space cap (bytes) for runs that read very long records: four
// times what a run of the test cases needs, and below the 50 MB and longer
// records those tests write, so that a reader holding a whole record fails.
constexpr std::size_t memoria_leitura = std::size_t{64} << 20;

// The body of a stand-in plotter (a POSIX shell script) that reads the
// script on its standard input and writes a byte to each picture its "set
// out" records name, as the real one would leave a picture.
inline constexpr const char* plotter_desenha_corpo =
    "while IFS= read -r l; do\n"
    "  case \"$l\" in *\"set out '\"*) f=${l#*\"set out '\"}; printf x > \"${f%\"'\"}\";; esac\n"
    "done\n";

// Puts the stand-in plotter `texto` (a script) in a folder beside the working
// directory, as gnuplot: every run there finds it first on the PATH.
void instala_plotter(const DiretorioTrabalho& dir, const std::string& texto,
                     std::filesystem::perms modo = std::filesystem::perms::owner_all);

// The folder of the stand-in plotter of the working directory `pasta`.
std::filesystem::path pasta_do_plotter(const std::filesystem::path& pasta);

// Every regular file under `pasta` of the working directory: its name
// ("pasta/name") and its bytes, sorted by name.
std::vector<std::pair<std::string, std::string>> arquivos(const DiretorioTrabalho& dir,
                                                          const std::string& pasta);

// What the program is started with besides its working directory.
struct AmbienteProcesso {
  std::string path = "/nonexistent";                           // where the plotter is looked up
  std::vector<std::pair<std::string, std::string>> variaveis;  // more environment
  // Bytes of address space it may map, 0 for no limit; not applied in a
  // sanitizer build, whose shadow memory needs far more.
  std::size_t memoria = 0;
  std::size_t arquivo = 0;              // largest file it may write, in bytes, 0 for no limit
  std::vector<std::string> argumentos;  // after the program's name
  // Folders of the working directory (output, temp) that are each a small
  // tmpfs of this many bytes, a whole number of pages: a disk that fills
  // up. Mounted in a mount namespace of the run's own; what the run left on
  // them is copied back into the folders after it.
  std::vector<std::pair<std::string, std::size_t>> tmpfs;
};

// Status of a run whose tmpfs could not be mounted: the test is skipped.
inline constexpr int sem_tmpfs = -2;

// Runs the program in the working directory `pasta`, its standard input on
// /dev/null, its output and error gathered; the stand-in plotter of
// instala_plotter, when there is one, comes first on its PATH. A run that
// has not ended after ten minutes is killed, so that a run that hangs fails
// its test instead of stopping the suite. Every thrust-curve file a run
// that ends normally leaves is read back as a flight simulator would.
Execucao executa_em(const std::filesystem::path& pasta, const AmbienteProcesso& ambiente = {});

// A complete case file: the values in record order, each followed by a
// blank and a comment, as engineers write them.
struct CasoTeste {
  std::string titulo = "'teste'";
  std::string Dg = "0.010", De = "0.050", Di = "0.020", L = "0.080";
  std::string grao = "6", freq = "0", tx_ativ = "0.0", rho_p = "1800.0";
  std::string a = "1.007e-4", n = "0.319", pa = "101325.0", dt = "5.0e-4";
  std::string npassos = "100000", itmax = "300", tol = "1.0", relax = "0.25", ho = "1000.0";
  std::string Cd = "1.0", Et = "1.0", tab_pq = "0", prop = "0";
  std::string texto() const;
};

// An activation-front grain (type 4) of 201 cells, lit at 0.25 m/s in steps
// of 1 ms, with a frame every 5 steps: the reference "frente" motor.
CasoTeste caso_frente();

// The reference tube as read from its case file: 50 x 20 x 80 mm burning
// on its core and ends (type 6), KNSu 65/35, a 10 mm throat, steps of 0.5 ms.
tavrum::Caso tubo_referencia();

// Every byte of a file (empty when it cannot be read).
std::string le_arquivo(const std::filesystem::path& p);

// Writes tavrum_1p4.in naming caso.txt, and caso.txt from `caso`.
void prepara_caso(const DiretorioTrabalho& dir, const CasoTeste& caso);

// What the plotter reads of a script: its lines without the CR that ends
// each.
std::string lido_pelo_plotter(const std::string& script);

// Runs the body in `pasta` and comes back, whatever happens there.
class NaPasta {
 public:
  explicit NaPasta(const std::filesystem::path& pasta) : antes_(std::filesystem::current_path()) {
    std::filesystem::current_path(pasta);
  }
  ~NaPasta() { std::filesystem::current_path(antes_); }
  NaPasta(const NaPasta&) = delete;
  NaPasta& operator=(const NaPasta&) = delete;

 private:
  std::filesystem::path antes_;
};

// Directory of an executable gnuplot on this process's PATH, or empty.
std::string pasta_do_gnuplot();

// `texto` without each of its lines that holds one of `trechos`.
std::string sem_linhas_com(std::string texto, std::initializer_list<const char*> trechos);

// Folder of the tests' data files (the golden runs).
std::filesystem::path dados_testes();
