#include "input/caso.h"

#include <cstdio>
#include <optional>
#include <utility>

#include "input/leitor.h"
#include "io/arquivo.h"
#include "io/texto.h"

namespace tavrum {

namespace {

// "0,0056" reads as 0: the comma separates values. Said once per field, with
// what was most likely meant.
std::string aviso_virgula(const Leitor::Campo& campo, const VirgulaColada& v) {
  std::string s = std::string(campo.nome) + " (registro " + std::to_string(v.registro) +
                  " do arquivo de caso): \"" + v.valor + "," + v.depois + "\" foi lido como " +
                  v.valor + ", pois a virgula separa valores; ";
  if (campo.tipo == Leitor::Campo::inteiro)
    return s + "um campo inteiro se escreve so com digitos, sem virgula nem ponto";
  return s + "o separador decimal e o ponto: se o valor e " + v.valor + "." + v.depois +
         ", escreva " + v.valor + "." + v.depois;
}

}  // namespace

Caso le_caso(std::vector<std::string>& avisos) {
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
    // "101325,0" reads as what it means: nothing to say.
    const std::optional<VirgulaColada>& v = caso.virgula_colada();
    if (v && v->depois.find_first_not_of('0') != std::string::npos)
      avisos.push_back(aviso_virgula(campo, *v));
  }
  caso.fecha();
  return c;
}

TextoCaso le_texto_caso() {
  std::string nome(tamanho_texto, ' ');
  {
    Leitor comando(arquivo_comando);
    comando.le({Leitor::campo(nome, "nome do arquivo de caso")});
  }
  TextoCaso r;
  r.nome = apara(nome);
  {
    // The record that holds Dg: where the reader takes it, after the title
    // (which may run over records when delimited), however many empty
    // records come between.
    std::string titulo(tamanho_texto, ' ');
    double Dg = 0.0;
    Leitor caso(r.nome);
    caso.le({Leitor::campo(titulo, "campo titulo")});
    caso.le({Leitor::campo(Dg, "campo Dg")});
    r.registro_Dg = caso.registro();
  }
  std::FILE* f = abre_entrada_existente(r.nome);
  // Records as the reader cuts them: at each line feed, a carriage return
  // before it dropped; a last line without one is a record too.
  std::string registro;
  bool aberto = false;
  std::size_t lidos = 0;
  for (int c = std::getc(f); c != EOF; c = std::getc(f)) {
    if (lidos++ == bytes_texto_caso) {
      r.cortado = true;
      break;
    }
    if (c == '\n') {
      if (!registro.empty() && registro.back() == '\r') registro.pop_back();
      r.registros.push_back(std::move(registro));
      registro.clear();
      aberto = false;
    } else {
      registro.push_back(static_cast<char>(c));
      aberto = true;
    }
  }
  if (aberto) r.registros.push_back(std::move(registro));
  (void)std::fclose(f);
  return r;
}

std::string titulo_aparado(const Caso& caso) { return apara(caso.titulo); }

Caso caso_com_numerica_padrao() {
  Caso c;
  c.pa = 101325.0;
  c.dt = 5e-4;
  c.npassos = 100000;
  c.itmax = 300;
  c.tol = 1.0;
  c.relax = 0.25;
  c.ho = 1000.0;
  c.Cd = 1.0;
  c.Et = 0.95;
  return c;
}

}  // namespace tavrum
