#include "input/caso.h"

#include "input/leitor.h"
#include "io/texto.h"

namespace tavrum {

Caso le_caso() {
  std::string nome(tamanho_texto, ' ');
  {
    Leitor comando(arquivo_comando);
    comando.le({Leitor::campo(nome, "nome do arquivo de caso")});
  }

  Caso c;
  Leitor caso(apara(nome));
  for (const Leitor::Campo& campo : {
           Leitor::campo(c.titulo, "campo titulo"),   Leitor::campo(c.Dg, "campo Dg"),
           Leitor::campo(c.De, "campo De"),           Leitor::campo(c.Di, "campo Di"),
           Leitor::campo(c.L, "campo L"),             Leitor::campo(c.grao, "campo grao"),
           Leitor::campo(c.freq, "campo freq"),       Leitor::campo(c.tx_ativ, "campo tx_ativ"),
           Leitor::campo(c.rho_p, "campo rho_p"),     Leitor::campo(c.a, "campo a"),
           Leitor::campo(c.n, "campo n"),             Leitor::campo(c.pa, "campo pa"),
           Leitor::campo(c.dt, "campo dt"),           Leitor::campo(c.npassos, "campo npassos"),
           Leitor::campo(c.itmax, "campo itmax"),     Leitor::campo(c.tol, "campo tol"),
           Leitor::campo(c.relax, "campo relax"),     Leitor::campo(c.ho, "campo ho"),
           Leitor::campo(c.Cd, "campo Cd"),           Leitor::campo(c.Et, "campo Et"),
           Leitor::campo(c.tab_pq, "campo tab_pq"),   Leitor::campo(c.prop, "campo prop"),
       }) {
    caso.le({campo});
  }
  caso.fecha();
  return c;
}

std::string titulo_aparado(const Caso& caso) { return apara(caso.titulo); }

}  // namespace tavrum
