#include "io/conjunto_saida.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <utility>
#include <vector>

#include "io/abertura.h"
#include "io/caminhos.h"
#include "io/conjunto_plataforma.h"
#include "io/erro.h"

namespace tavrum {

Temporarios temporarios{};

namespace {

// What the handler does not need: the final names (index k of the final is
// index k of temporarios), the files to remove and what waits for the set.
struct Conjunto {
  bool aberto = false;
  std::vector<std::string> finais;
  std::vector<std::string> remover;
  std::vector<std::function<void()>> antes;
  std::vector<std::function<void()>> depois;
  std::size_t descartados = 0;  // temporary files removed on the way out of an error
  std::size_t criados = 0;      // temporary names tried, for the next name
};

Conjunto& conjunto() {
  static Conjunto c;
  return c;
}

// The pictures drawn while the set was confirmed.
std::vector<std::string>& figuras() {
  static std::vector<std::string> f;
  return f;
}

bool na_saida(const std::string& caminho) {
  static const std::string pasta = caminho_saida("", "");
  return caminho.size() > pasta.size() && caminho.compare(0, pasta.size(), pasta) == 0;
}

// Removes every pending temporary file; how many.
std::size_t descarta() {
  std::size_t removidos = 0;
  segura_interrupcao();
  for (std::size_t k = 0; k < static_cast<std::size_t>(temporarios.n); ++k) {
    if (!temporarios.pendente[k]) continue;
    if (remove_arquivo(temporarios.nome[k])) ++removidos;
    temporarios.pendente[k] = 0;
  }
  temporarios.n = 0;
  libera_interrupcao();
  return removidos;
}

}  // namespace

void prepara_interrupcao() { instala_interrupcao(); }

ConjuntoSaida::ConjuntoSaida() : trava_(trava_pasta(caminho_saida("", ""))) {
  Conjunto& c = conjunto();
  (void)descarta();  // a set left open by an earlier run of this process
  c = Conjunto{};
  c.aberto = true;
}

ConjuntoSaida::~ConjuntoSaida() {
  Conjunto& c = conjunto();
  if (c.aberto) {
    const std::size_t removidos = descarta();
    c = Conjunto{};
    c.descartados = removidos;
  }
  solta_pasta(trava_);
}

std::vector<std::string> ConjuntoSaida::confirma() {
  Conjunto& c = conjunto();
  if (!c.aberto) return {};
  // An action may add to the set, so the list is taken by index.
  for (std::size_t k = 0; k < c.antes.size(); ++k) {
    const std::function<void()> acao = c.antes[k];
    acao();
  }
  std::vector<std::string> deixados;
  segura_interrupcao();
  // What must go goes first: a file that cannot be removed then leaves the
  // previous set as it was.
  for (const std::string& caminho : c.remover) {
    std::error_code ec;
    if (!std::filesystem::remove(caminho, ec) && ec) {
      libera_interrupcao();
      throw com_detalhe(falha_arquivo(TipoErro::erro_de_escrita, caminho),
                        "  o arquivo de uma corrida anterior nao pode ser removido, e esta "
                        "corrida nao o escreve; remova o arquivo");
    }
  }
  for (std::size_t k = 0; k < static_cast<std::size_t>(temporarios.n); ++k) {
    if (!temporarios.pendente[k]) continue;
    if (!renomeia(temporarios.nome[k], c.finais[k])) {
      libera_interrupcao();
      throw com_detalhe(falha_arquivo(TipoErro::erro_de_escrita, c.finais[k]),
                        "  o arquivo novo, ja completo, nao pode tomar o lugar do anterior");
    }
    temporarios.pendente[k] = 0;
    deixados.push_back(c.finais[k]);
  }
  temporarios.n = 0;
  libera_interrupcao();
  std::vector<std::function<void()>> depois = std::move(c.depois);
  c = Conjunto{};
  figuras().clear();
  for (const std::function<void()>& acao : depois) acao();
  for (const std::string& f : figuras())
    if (std::find(deixados.begin(), deixados.end(), f) == deixados.end()) deixados.push_back(f);
  figuras().clear();
  return deixados;
}

void figura_deixada(const std::string& caminho) { figuras().push_back(caminho); }

std::FILE* abre_no_conjunto(const std::string& caminho) {
  Conjunto& c = conjunto();
  if (!c.aberto || !na_saida(caminho)) return nullptr;
  // Its place is checked now, before its bytes are written elsewhere.
  confere_destino_regular(caminho);
  const std::size_t n = static_cast<std::size_t>(temporarios.n);
  for (std::size_t k = 0; k < n; ++k)
    if (temporarios.pendente[k] && c.finais[k] == caminho)
      return abre_escrita_regular(temporarios.nome[k]);  // written again from its start
  if (n >= Temporarios::maximo)
    throw ErroFatal(1, "erro fatal: arquivos de saida demais numa so execucao");
  char* nome = temporarios.nome[n];
  for (;;) {
    (void)std::snprintf(nome, Temporarios::tamanho, "%stavrum-%lu-%zu.tmp",
                        caminho_saida("", "").c_str(), numero_do_processo(), c.criados++);
    std::FILE* f = nullptr;
    try {
      f = abre_escrita_nova(nome);
    } catch (const ErroFatal& erro) {
      // The error names the file the user knows of; a missing output/ is
      // said as it always was.
      throw falha_arquivo(static_cast<TipoErro>(erro.status), caminho);
    }
    if (!f) continue;  // a name taken by something else: the next
    c.finais.resize(n + 1);
    c.finais[n] = caminho;
    temporarios.pendente[n] = 1;
    // The name is whole before the handler may count it.
    std::atomic_signal_fence(std::memory_order_seq_cst);
    temporarios.n = static_cast<std::sig_atomic_t>(n + 1);
    return f;
  }
}

bool remove_no_conjunto(const std::string& caminho) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_status estado = fs::symlink_status(caminho, ec);
  if (ec || !fs::exists(estado) || fs::is_directory(estado)) return false;
  Conjunto& c = conjunto();
  if (c.aberto) {
    c.remover.push_back(caminho);
    return true;
  }
  if (fs::remove(caminho, ec)) return true;
  erro_arquivo(TipoErro::erro_de_escrita, caminho);
}

void antes_de_confirmar(std::function<void()> acao) {
  Conjunto& c = conjunto();
  if (c.aberto) {
    c.antes.push_back(std::move(acao));
  } else {
    acao();
  }
}

void apos_confirmar(std::function<void()> acao) {
  Conjunto& c = conjunto();
  if (c.aberto) {
    c.depois.push_back(std::move(acao));
  } else {
    acao();
  }
}

std::vector<std::string> arquivos_do_conjunto() {
  const Conjunto& c = conjunto();
  std::vector<std::string> nomes;
  for (std::size_t k = 0; k < static_cast<std::size_t>(temporarios.n); ++k)
    if (temporarios.pendente[k]) nomes.push_back(c.finais[k]);
  return nomes;
}

std::string nota_de_descarte() {
  Conjunto& c = conjunto();
  if (c.descartados == 0) return "";
  const std::size_t n = c.descartados;
  c.descartados = 0;
  return "nada mudou em output/: " + std::to_string(n) +
         (n == 1 ? " arquivo que esta execucao escrevia foi descartado"
                 : " arquivos que esta execucao escrevia foram descartados") +
         ", e os da execucao anterior ficam como estavam";
}

}  // namespace tavrum
