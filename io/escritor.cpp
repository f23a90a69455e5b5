/*
 * Formats and writes free-form records. formata_real_livre fills a double's 24-character field,
 * and grava_livre packs text, integer and double items into records of at most 80 characters,
 * writing each record to the ArquivoSaida with CR LF as soon as it ends.
 */
#include "io/escritor.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "io/arquivo.h"

namespace tavrum {

void formata_real_livre(double v, char campo[largura_real_livre]) {
  std::memset(campo, ' ', largura_real_livre);
  auto alinha_direita = [&](const char* s, int n, int fim) {
    std::memcpy(campo + fim - n, s, static_cast<std::size_t>(n));
  };
  if (std::isnan(v)) return alinha_direita("NaN", 3, largura_real_livre);
  if (std::isinf(v)) {
    if (v < 0) return alinha_direita("-Infinity", 9, largura_real_livre);
    return alinha_direita("Infinity", 8, largura_real_livre);
  }
  if (v == 0.0) return alinha_direita("0.000000000000000E+000", 22, largura_real_livre);

  // The form is chosen by the magnitude after rounding to 15 digits.
  char d15[32];
  (void)std::snprintf(d15, sizeof d15, "%.14e", std::fabs(v));
  // The exponent of |v| after rounding to 15 digits picks the form: 999999999999999.9 rounds to
  // exponent 15 and takes exponent form, while 0.09999999999999999 rounds to exponent -1 and takes
  // fixed form.
  int expoente = std::atoi(std::strchr(d15, 'e') + 1);
  char s[48];
  int n;
  if (expoente >= -1 && expoente < 15) {
    // Fixed: the 15 digits, with 15 - k after the point (k integer digits).
    int k = expoente + 1;
    // The point stays even with no decimals after it (15 integer digits).
    n = std::snprintf(s, sizeof s, "%#.*f", 15 - k, v);
    // Example: 123.456 has exponent 2, so k = 3 and there are 12 decimals, giving
    // "123.456000000000". The field ends at column 19, and its last five blanks match the width of
    // an "E+ddd" exponent.
    return alinha_direita(s, n, 19);
  }
  // Exponent form: one digit, the point, 15 more, E, sign, 3 digits.
  (void)std::snprintf(s, sizeof s, "%.15E", v);
  char* e = std::strchr(s, 'E');
  int ex = std::atoi(e + 1);
  // The exponent is rewritten with its sign and three digits, so 0.05 becomes
  // 5.000000000000000E-002.
  n = static_cast<int>(e - s) + std::snprintf(e, sizeof s - static_cast<std::size_t>(e - s),
                                              "E%c%03d", ex < 0 ? '-' : '+', ex < 0 ? -ex : ex);
  alinha_direita(s, n, largura_real_livre);
}

void grava_livre(ArquivoSaida& saida, std::initializer_list<ItemLivre> itens) {
  // Two places beyond the 80 characters for CR LF.
  char registro[largura_registro_livre + 2];
  int col = 0;  // characters in the record so far
  bool apos_numero = false;
  auto termina = [&]() {
    registro[col++] = '\r';
    registro[col++] = '\n';
    saida.escreve(registro, static_cast<std::size_t>(col));
    col = 0;
    apos_numero = false;
  };
  for (const ItemLivre& item : itens) {
    if (item.tipo == ItemLivre::texto) {
      std::size_t n = item.t.size();
      // Number fields carry their own leading blanks, so a text needs a blank only at a record's
      // start or after a number; two texts in a row are joined directly.
      bool branco = col == 0 || apos_numero;
      // A text that would overflow starts a new record unless the record is empty; longer text is
      // split below, and each continuation record opens with a blank.
      if (col > 0 && col + (branco ? 1 : 0) + static_cast<int>(n) > largura_registro_livre) {
        termina();
        branco = true;
      }
      if (branco) registro[col++] = ' ';
      for (char c : item.t) {
        if (col == largura_registro_livre) {
          termina();
          registro[col++] = ' ';
        }
        registro[col++] = c;
      }
      apos_numero = false;
      continue;
    }
    int largura = item.tipo == ItemLivre::inteiro ? largura_inteiro_livre : largura_real_livre;
    // Example: three doubles fill 72 columns, so a fourth starts a new record.
    if (col + largura > largura_registro_livre) termina();
    if (item.tipo == ItemLivre::inteiro) {
      char s[16];
      int n = std::snprintf(s, sizeof s, "%12d", static_cast<int>(item.i));
      std::memcpy(registro + col, s, static_cast<std::size_t>(n));
    } else {
      formata_real_livre(item.d, registro + col);
    }
    col += largura;
    apos_numero = true;
  }
  // The last record is always ended, so an empty item list writes just CR LF.
  termina();
}

}  // namespace tavrum
