// tavrum: internal ballistics of a small solid-propellant rocket motor.
// Takes no arguments: the command file tavrum_1p4.in in the working directory
// names the case file; the results go to ./output (and ./temp for the
// activation-front grain).

#include <cstdio>
#include <new>

#include "app/corrida.h"
#include "app/ponto_flutuante.h"
#include "io/arquivo.h"
#include "io/erro.h"
#include "io/processo.h"

int main() {
  tavrum::prepara_processo();
  tavrum::desliga_denormais();
  tavrum::ArquivoSaida console;
  try {
    tavrum::executa_corrida(console);
  } catch (const tavrum::ErroFatal& erro) {
    console.descarrega();
    (void)std::fprintf(stderr, "%s\n", erro.what());
    return erro.status;
  } catch (const std::bad_alloc&) {
    // Files written so far stay as written; the message needs no memory.
    console.descarrega();
    (void)std::fputs("erro fatal: memoria insuficiente\n", stderr);
    return 1;
  }
  console.fecha();
  return 0;
}
