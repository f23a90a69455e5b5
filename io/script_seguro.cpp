#include "io/script_seguro.h"

#include <cstddef>
#include <cstdio>
#include <vector>

#include "io/escritor.h"

namespace tavrum {

namespace {

// Records that name a file made from the title: the picture's record of
// every script (free-form, so it may wrap) and the plot record of the five
// plot scripts (a fixed layout, never wrapped). The name follows the opening
// apostrophe.
constexpr std::string_view inicios[] = {" set out '", "plot '"};
constexpr std::string_view pasta = "./output/";

std::vector<std::string_view> linhas_de(std::string_view texto) {
  std::vector<std::string_view> linhas;
  while (!texto.empty()) {
    const std::size_t fim = texto.find('\n');
    std::string_view linha = texto.substr(0, fim);
    if (!linha.empty() && linha.back() == '\r' && fim != std::string_view::npos)
      linha.remove_suffix(1);
    linhas.push_back(linha);
    if (fim == std::string_view::npos) break;
    texto.remove_prefix(fim + 1);
  }
  return linhas;
}

// Where the name that opens after `inicio` in `registro` is closed: past the
// folder and the title, the first apostrophe (the tails after the title hold
// none). npos while the record does not reach that far.
std::size_t fecho_do_nome(std::string_view registro, std::size_t inicio, std::string_view titulo) {
  const std::size_t depois = inicio + pasta.size() + titulo.size();
  if (registro.size() < depois) return std::string_view::npos;
  return registro.find('\'', depois);
}

bool comeca_com(std::string_view texto, std::string_view inicio) {
  return texto.substr(0, inicio.size()) == inicio;
}

}  // namespace

ScriptSeguro script_seguro(std::string_view script, std::string_view titulo) {
  const std::vector<std::string_view> linhas = linhas_de(script);
  ScriptSeguro r;
  r.texto.reserve(script.size() + titulo.size());
  for (std::size_t k = 0; k < linhas.size(); ++k) {
    std::string registro(linhas[k]);
    if (registro == " set time") registro = " set timestamp";
    for (std::string_view inicio : inicios) {
      if (!comeca_com(registro, inicio)) continue;
      // The writer fills a wrapped record to its last column and goes on
      // after one blank in the next.
      std::size_t ultima = linhas[k].size();
      while (fecho_do_nome(registro, inicio.size(), titulo) == std::string_view::npos &&
             ultima == static_cast<std::size_t>(largura_registro_livre) && k + 1 < linhas.size() &&
             comeca_com(linhas[k + 1], " ")) {
        ++k;
        registro += linhas[k].substr(1);
        ultima = linhas[k].size();
        r.quebrado = true;
      }
      const std::string_view nome = std::string_view(registro).substr(inicio.size());
      if (!comeca_com(nome, std::string(pasta) + std::string(titulo)) ||
          fecho_do_nome(registro, inicio.size(), titulo) == std::string_view::npos)
        break;
      std::string seguro(registro.substr(0, inicio.size() + pasta.size()));
      for (char c : titulo) {
        seguro += c;
        if (c == '\'') seguro += '\'';
      }
      seguro += registro.substr(inicio.size() + pasta.size() + titulo.size());
      registro = seguro;
      break;
    }
    r.texto += registro;
    r.texto += '\n';
  }
  return r;
}

namespace {

// One line of the file, its line feed included; false at the end.
bool le_linha(std::FILE* f, std::string& linha) {
  linha.clear();
  for (int c = std::getc(f); c != EOF; c = std::getc(f)) {
    linha.push_back(static_cast<char>(c));
    if (c == '\n') break;
  }
  return !linha.empty();
}

}  // namespace

LeitorScriptSeguro::LeitorScriptSeguro(const std::string& caminho, std::string_view titulo)
    : arquivo_(std::fopen(caminho.c_str(), "rb")) {
  if (!arquivo_) return;
  std::string cabeca, linha;
  for (int k = 0; k < linhas_com_titulo && le_linha(arquivo_, linha); ++k) cabeca += linha;
  ScriptSeguro seguro = script_seguro(cabeca, titulo);
  cabeca_ = std::move(seguro.texto);
  quebrado_ = seguro.quebrado;
}

LeitorScriptSeguro::~LeitorScriptSeguro() {
  if (arquivo_) (void)std::fclose(arquivo_);
}

bool LeitorScriptSeguro::proximo(std::string& pedaco) {
  if (!cabeca_.empty()) {
    pedaco = std::move(cabeca_);
    cabeca_.clear();
    return true;
  }
  if (!arquivo_ || !le_linha(arquivo_, pedaco)) return false;
  if (pedaco.size() >= 2 && pedaco[pedaco.size() - 2] == '\r' && pedaco.back() == '\n') {
    pedaco.pop_back();
    pedaco.back() = '\n';
  }
  return true;
}

}  // namespace tavrum
