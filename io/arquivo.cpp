#include "io/arquivo.h"

#include <sys/stat.h>

#include <cstring>
#include <filesystem>

#include "io/abertura.h"
#include "io/conjunto_saida.h"
#include "io/erro.h"
#include "io/texto.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace tavrum {

namespace {

namespace fs = std::filesystem;

// An output file whose folder (output/ or temp/) is missing, or is not a
// folder: the second line says so and what to do, since "file not found"
// alone leaves the user looking for a file the run was about to write. The
// program creates no folder. Empty when the folder is there.
std::string detalhe_pasta_saida(const std::string& caminho) {
  const fs::path pasta = fs::path(caminho).parent_path();
  const std::string nome = ascii_visivel(pasta.filename().string());
  std::error_code ec;
  const fs::file_status estado = fs::status(pasta, ec);
  if (!fs::exists(estado))
    return "  a pasta " + nome + " nao existe na pasta de trabalho: crie-a (mkdir " + nome +
           ") e rode de novo";
  if (!fs::is_directory(estado))
    return "  " + nome + " na pasta de trabalho nao e uma pasta: troque-o por uma pasta " + nome +
           " e rode de novo";
  return "";
}

// A name with a NUL byte in it (a title or a case-file name can hold one)
// names no file: the system would stop reading it at the NUL and open another
// file, so that two outputs could end up in one.
void recusa_nul(const std::string& caminho) {
  if (caminho.find('\0') != std::string::npos) erro_arquivo(TipoErro::falha_ao_abrir, caminho);
}

// Why an absent input file must not be created empty, or nothing when it
// may: only a relative name with no ".." component and no symbolic link on
// its way stays inside the working directory.
std::string motivo_para_nao_criar(const std::string& caminho) {
  const fs::path p(caminho);
  if (p.has_root_name() || p.has_root_directory()) return "o nome e absoluto";
  for (const fs::path& parte : p)
    if (parte == "..") return "o nome passa por ..";
  fs::path ate_aqui;
  for (const fs::path& parte : p) {
    ate_aqui /= parte;
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(ate_aqui, ec))) continue;
    if (ate_aqui == p) return "o nome e um link simbolico para um arquivo que nao existe";
    std::string motivo = ascii_visivel(ate_aqui.string());
    motivo += " e um link simbolico";
    return motivo;
  }
  return "";
}

// The second line of the error for an input file that was not created.
std::string nao_criado(const std::string& motivo) {
  std::string linha = "  o arquivo nao existe e nao foi criado vazio, pois ";
  linha += motivo;
  linha +=
      " (so se cria vazio um arquivo ausente de nome relativo a pasta do motor, sem .. e sem "
      "link simbolico no caminho)";
  return linha;
}

}  // namespace

std::FILE* abre_entrada(const std::string& caminho, bool& criado) {
  criado = false;
  recusa_nul(caminho);
  if (std::FILE* f = abre_leitura_existente(caminho)) return f;
  const std::string motivo = motivo_para_nao_criar(caminho);
  if (!motivo.empty())
    throw com_detalhe(falha_arquivo(TipoErro::arquivo_nao_encontrado, caminho), nao_criado(motivo));
  criado = cria_vazio(caminho);
  std::FILE* f = abre_leitura_existente(caminho);
  // Only when something took the name away between the two calls.
  if (!f) erro_arquivo(TipoErro::arquivo_nao_encontrado, caminho);
  return f;
}

std::FILE* abre_entrada_existente(const std::string& caminho) {
  recusa_nul(caminho);
  std::FILE* f = abre_leitura_existente(caminho);
  if (!f) erro_arquivo(TipoErro::arquivo_nao_encontrado, caminho);
  // Read whole, it must end: a device such as /dev/zero would fill memory.
  struct stat st {};
  if (fstat(fileno(f), &st) != 0 || (st.st_mode & S_IFMT) != S_IFREG) {
    (void)std::fclose(f);
    erro_arquivo(TipoErro::falha_ao_abrir, caminho);
  }
  return f;
}

void confere_destino(const std::string& caminho) {
  recusa_nul(caminho);
  try {
    confere_destino_regular(caminho);
  } catch (ErroFatal& erro) {
    if (erro.status == static_cast<int>(TipoErro::arquivo_nao_encontrado) && erro.detalhe.empty())
      erro.detalhe = detalhe_pasta_saida(caminho);
    throw;
  }
}

ArquivoSaida::ArquivoSaida(const std::string& caminho) : caminho_(caminho), console_(false) {
  recusa_nul(caminho);
  try {
    arquivo_ = abre_no_conjunto(caminho);
    if (!arquivo_) arquivo_ = abre_escrita_regular(caminho);
  } catch (ErroFatal& erro) {
    if (erro.status == static_cast<int>(TipoErro::arquivo_nao_encontrado) && erro.detalhe.empty())
      erro.detalhe = detalhe_pasta_saida(caminho);
    throw;
  }
  (void)std::setvbuf(arquivo_, nullptr, _IONBF, 0);  // our own buffer is enough
}

ArquivoSaida::ArquivoSaida() : arquivo_(stdout), console_(true) {
#ifdef _WIN32
  _setmode(_fileno(stdout), _O_BINARY);
#endif
}

ArquivoSaida::~ArquivoSaida() {
  // Reached without fecha() only on the way out of a fatal error: the bytes
  // written so far stay, and no further error is raised.
  if (!arquivo_) return;
  if (usado_ > 0) (void)std::fwrite(buffer_, 1, usado_, arquivo_);
  if (console_) {
    (void)std::fflush(arquivo_);
  } else {
    (void)std::fclose(arquivo_);
  }
}

void ArquivoSaida::escreve_longo(const char* bytes, std::size_t n) {
  descarrega();
  if (n >= sizeof(buffer_)) {
    if (std::fwrite(bytes, 1, n, arquivo_) != n && !console_)
      erro_arquivo(TipoErro::erro_de_escrita, caminho_);
    return;
  }
  std::memcpy(buffer_, bytes, n);
  usado_ = n;
}

void ArquivoSaida::descarrega() {
  if (usado_ > 0) {
    std::size_t n = usado_;
    usado_ = 0;
    if (std::fwrite(buffer_, 1, n, arquivo_) != n && !console_)
      erro_arquivo(TipoErro::erro_de_escrita, caminho_);
  }
  if (console_) (void)std::fflush(arquivo_);  // the console's errors are not fatal
}

void ArquivoSaida::fecha() {
  descarrega();
  std::FILE* f = arquivo_;
  arquivo_ = nullptr;
  if (console_) return;
  if (std::fclose(f) != 0) erro_arquivo(TipoErro::erro_de_escrita, caminho_);
}

}  // namespace tavrum
