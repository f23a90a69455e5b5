// Fuzz target: arbitrary bytes as tavrum.toml, read by ajustes_do_texto for
// a case of each grain kind the settings treat apart (a tube, type 6, and a
// stack of segments, type 9), chosen by the first byte.
//
// Besides crashes (a stack overflow in the TOML reader among them), leaks
// and undefined behaviour: a refusal must be kind 70 with a second line of
// plain ASCII, and settings that are taken must hold only what the ranges
// allow.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "input/ajustes.h"
#include "io/erro.h"

using namespace tavrum;

namespace {

[[noreturn]] void falha() { std::abort(); }

void confere_ascii(const std::string& s) {
  for (const char c : s) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b > 0x7E) falha();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
  if (tamanho == 0) return -1;
  Caso caso;
  caso.grao = (dados[0] & 1) ? 9 : 6;
  caso.De = 0.05;
  caso.Di = 0.02;
  caso.L = 0.1;
  const std::string_view texto(reinterpret_cast<const char*>(dados) + 1, tamanho - 1);
  std::vector<std::string> avisos;
  try {
    const Ajustes a = ajustes_do_texto(texto, "/fuzz/tavrum.toml", caso, avisos);
    const Modelo& m = a.modelo;
    if (!(m.eficiencia_bocal > 0.0 && m.eficiencia_bocal <= 1.0)) falha();
    if (!(m.diametro_saida >= 0.0) || !std::isfinite(m.diametro_saida)) falha();
    if (m.propelente) {
      const PropelenteUsuario& p = *m.propelente;
      if (!(p.k > 1.0) || !(p.massa_molar >= 1.0) || !(p.temperatura > 0.0 && p.temperatura <= 1e4) ||
          !(p.fracao_condensada >= 0.0 && p.fracao_condensada < 1.0))
        falha();
    }
    for (const auto* s : {&a.involucro.atrasos, &a.involucro.fabricante})
      if (*s && ((*s)->empty() || (*s)->size() > 64)) falha();
    if (caso.grao == 9 && m.segmentos.empty()) falha();
  } catch (const ErroFatal& e) {
    if (e.status != 70) falha();
    confere_ascii(e.detalhe);
  }
  for (const std::string& aviso : avisos) (void)aviso.size();
  return 0;
}
