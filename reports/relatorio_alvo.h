#pragma once
// ./output/T_alvo.txt: the runs of the search for a target pressure, the
// throat found, and the case file's text with that throat, ready to be
// saved as a case file of its own.

#include <string>
#include <string_view>

#include "estudos/alvo.h"
#include "models/texto_caso.h"

namespace tavrum {

// Checks, before the search's runs, that nothing but a regular file of the
// run's stands where the target's file will be written (the open failure,
// 30, otherwise), so that a planted name fails the run at once.
void confere_saida_alvo(const std::string& titulo);
void grava_alvo(const std::string& titulo, Alvo alvo, const BuscaAlvo& busca,
                const TextoCaso& texto);

// A throat as the case file and T_alvo.txt write it: 17 significant digits,
// which read back as the same double.
std::string Dg_exato(double Dg);

// The record with its first token (after leading blanks and tabs, up to the
// next blank, tab, comma or slash) replaced by `valor`. A record that opens
// with a null (a comma or a slash) gets `valor` and a blank before it, so
// that the comma or slash then follows the value.
std::string troca_primeiro_token(std::string_view registro, std::string_view valor);

// The figure's name, in plain ASCII: "pressao maxima", "pressao media".
const char* nome_figura(FiguraAlvo figura);

}  // namespace tavrum
