/*
 * Builds the run's JSON document from the simulation and its outcome. texto_json opens the root
 * object, writes the title and flow model, then an "entradas" object filled by caso, propelente,
 * bocal and grao, then "resultados" from figuras, then the warnings and the file list. Every
 * objeto or lista call opens a level that a later fecha closes, and the writer keeps this nesting
 * across the helpers, so each helper closes what it opens and the calls must run in this order.
 * grava_json writes these bytes to the title's _resultados.json, listing the output files the run
 * has so far.
 */
#include "reports/resultados_json.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "io/arquivo.h"
#include "io/caminhos.h"
#include "io/conjunto_saida.h"
#include "io/json.h"
#include "io/texto.h"
#include "models/grao.h"
#include "models/propelente.h"
#include "reports/eng.h"
#include "reports/resultados.h"

namespace tavrum {

namespace {

// A propellant's own law names itself by its form; without one, tab_pq equal to 1 gives "tabela"
// and any other value "a_n".
const char* nome_lei(const Propelente& p) {
  if (p.lei) {
    switch (p.lei->forma()) {
      case TaxaQueima::Forma::fixa:
        return "predefinida";
      case TaxaQueima::Forma::faixas:
        return "faixas";
      case TaxaQueima::Forma::medida:
        return "medida";
    }
  }
  return p.tab_pq == 1 ? "tabela" : "a_n";
}

// An empty optional writes null under the key, so the key is present either way.
void numero_ou_nulo(Json& j, std::string_view chave, const std::optional<double>& v) {
  if (v) {
    j.numero(chave, *v);
  } else {
    j.nulo(chave);
  }
}

// The case file's values, each in its own unit.
void caso(Json& j, const Simulacao& s) {
  const Motor& m = s.motor;
  const Numerica& num = s.numerica;
  j.objeto("caso");
  j.medida("Dg", m.bocal.Dg, "m");
  j.medida("De", m.grao.De, "m");
  j.medida("Di", m.grao.Di, "m");
  j.medida("L", m.grao.L, "m");
  j.inteiro("grao", m.grao.codigo);
  j.inteiro("freq", m.grao.freq);
  j.medida("tx_ativ", m.grao.tx_ativ, "m/s");
  j.medida("rho_p", m.propelente.rho_p, "kg/m3");
  // These are the case file's a and n, whereas the text summary echoes the law in force at the end
  // of the run, taken from the totals.
  j.medida("a", m.propelente.a, "m/s/Pa^n");
  j.medida("n", m.propelente.n, "adim.");
  j.medida("pa", s.ambiente.pa, "Pa");
  j.medida("dt", num.dt, "s");
  j.inteiro("npassos", num.npassos);
  j.inteiro("itmax", num.itmax);
  j.medida("tol", num.tol, "Pa");
  j.numero("relax", num.relax);
  j.medida("ho", num.ho, "Pa");
  j.numero("Cd", m.bocal.Cd);
  j.numero("Et", m.propelente.Et);
  j.inteiro("tab_pq", m.propelente.tab_pq);
  j.inteiro("prop", m.propelente.prop);
  j.fecha();
}

void propelente(Json& j, const Propelente& p) {
  j.objeto("propelente");
  // The name follows the source of the constants: user constants with no preset give "do usuario",
  // a preset gives its own name, and otherwise the prop code is looked up; a code with no name
  // gives null.
  if (p.constantes && p.predefinido.empty()) {
    j.texto("nome", "do usuario");
  } else if (p.constantes) {
    j.texto("nome", texto_utf8(p.predefinido));
  } else if (const char* nome = nome_propelente(p.prop)) {
    j.texto("nome", texto_utf8(nome));
  } else {
    j.nulo("nome");
  }
  if (p.predefinido.empty()) {
    j.nulo("predefinido");
  } else {
    j.texto("predefinido", texto_utf8(p.predefinido));
  }
  j.booleano("predefinido_alterado", p.predefinido_alterado);
  j.medida("rho_p", p.rho_p, "kg/m3");
  j.texto("lei_queima", nome_lei(p));
  if (p.constantes) {
    j.objeto("constantes");
    j.numero("k", p.constantes->k);
    if (p.k_bocal) j.numero("k_bocal", *p.k_bocal);
    j.medida("massa_molar", p.constantes->massa_molar, "kg/kmol");
    j.medida("temperatura", p.constantes->temperatura, "K");
    j.numero("fracao_condensada", p.constantes->fracao_condensada);
    j.fecha();
  } else {
    j.nulo("constantes");
  }
  // With alfa at zero the erosion key is left out, not written as null.
  if (p.erosao.alfa != 0.0) {
    j.objeto("erosao");
    j.numero("alfa", p.erosao.alfa);
    j.numero("beta", p.erosao.beta);
    j.fecha();
  }
  j.fecha();
}

void bocal(Json& j, const Bocal& b, const Desfecho& d) {
  j.objeto("bocal");
  j.medida("Dg", b.Dg, "m");
  j.numero("Cd", b.Cd);
  j.numero("eficiencia", b.eficiencia);
  j.medida("diametro_saida", b.diametro_saida, "m");
  j.medida("meio_angulo", b.meio_angulo, "graus");
  j.medida("erosao", b.erosao, "m/(s.Pa)");
  // Dg_final comes from the outcome, so it reflects any throat growth during the run.
  j.medida("Dg_final", d.Dg_final, "m");
  j.fecha();
}

void grao(Json& j, const DescricaoGrao& g, const Desfecho& d) {
  j.objeto("grao");
  j.inteiro("codigo", g.codigo);
  if (d.nome_grao) {
    j.texto("nome", texto_utf8(d.nome_grao));
  } else {
    j.nulo("nome");
  }
  j.medida("comprimento", d.comprimento, "m");
  j.medida("diametro", d.diametro, "m");
  // Only a stack lists its segments; each segment's shape values follow its fixed keys as extra
  // numbers.
  if (d.pilha) {
    j.lista("segmentos");
    for (const DescricaoSegmento& seg : segmentos_da_pilha(g)) {
      j.objeto();
      j.texto("forma", texto_utf8(seg.forma));
      j.medida("De", seg.De, "m");
      j.medida("Di", seg.Di, "m");
      j.medida("L", seg.L, "m");
      j.inteiro("faces_inibidas", seg.faces_inibidas);
      for (const ValorForma& v : seg.valores) j.numero(texto_utf8(v.chave), v.valor);
      j.fecha();
    }
    j.fecha();
  }
  j.fecha();
}

// The class name of the summary's class text ("H - 206.84" gives "H").
std::optional<std::string> classe(const std::string& texto) {
  // Class text without " - ", as when the impulse matches no class and only the thrust remains,
  // gives no class. A name such as " H" loses its padding to apara, and "1/4 A - 3.00" gives "1/4
  // A".
  const std::size_t traco = texto.find(" - ");
  if (traco == std::string::npos) return std::nullopt;
  return apara(texto.substr(0, traco));
}

void figuras(Json& j, const Desfecho& d) {
  const TotaisCorrida& t = d.totais;
  const std::string texto_classe = classe_impulso(t.It, d.Fd_med);
  j.objeto("resultados");
  j.medida("impulso_total", t.It, "N.s");
  if (const std::optional<std::string> c = classe(texto_classe)) {
    j.texto("classe", *c);
  } else {
    j.nulo("classe");
  }
  j.texto("designacao", designacao(texto_classe, d.Fd_med));
  j.medida("tempo_total", t.t_fim, "s");
  j.medida("tempo_despressurizacao", t.t_desp, "s");
  j.medida("empuxo_medio", d.Fd_med, "N");
  j.medida("empuxo_maximo", t.Fd_max, "N");
  j.medida("pressao_media", d.p_media, "Pa");
  j.medida("pressao_maxima", t.p_max, "Pa");
  j.medida("impulso_especifico", d.Is, "s");
  j.medida("velocidade_ejecao_media", d.ve_media, "m/s");
  j.medida("impulso_especifico_massa_embarcada", d.Is_massa, "s");
  j.medida("velocidade_ejecao_massa_embarcada", d.ve_massa, "m/s");
  // Without a propellant volume the mass is written as an object with a null value and its unit
  // kg.
  if (d.volume_propelente) {
    j.medida("massa_propelente", d.m_prop, "kg");
  } else {
    j.objeto("massa_propelente");
    j.nulo("valor");
    j.texto("unidade", "kg");
    j.fecha();
  }
  j.medida("massa_gas_ejetada", d.m_gas, "kg");
  // Kn = Ab / At of the burn's first row and its largest: none without a
  // burning row.
  const bool queimou = t.linhas_queima > 0;
  // Both Kn entries go through the same steps; with no burning row each value is null rather than
  // the totals' number.
  for (const auto& [chave, v] : {std::pair{"Kn_inicial", t.Kn_inicial}, std::pair{"Kn_maximo", t.Kn_max}}) {
    j.objeto(chave);
    numero_ou_nulo(j, "valor", queimou ? std::optional<double>{v} : std::nullopt);
    j.texto("unidade", "adim.");
    j.fecha();
  }
  // Burning rows and depressurisation rows are added in 64 bits.
  j.inteiro("linhas", int64_t{t.linhas_queima} + t.linhas_desp);
  j.fecha();
}

}  // namespace

std::string texto_json(const Simulacao& s, const Desfecho& d, const DadosJson& dados,
                       const std::vector<std::string>& arquivos) {
  const Motor& m = s.motor;
  Json j;
  j.objeto();
  j.texto("titulo", texto_utf8(titulo_aparado(m)));
  // Any flow model other than bifasico is written as "gas".
  j.texto("modelo", m.escoamento == Escoamento::bifasico ? "bifasico" : "gas");
  j.objeto("entradas");
  caso(j, s);
  propelente(j, m.propelente);
  bocal(j, m.bocal, d);
  grao(j, m.grao, d);
  j.fecha();
  figuras(j, d);
  j.lista("avisos");
  for (const AvisoDito& a : dados.avisos) {
    j.objeto();
    j.texto("tipo", texto_utf8(a.tipo));
    j.texto("texto", texto_utf8(a.texto));
    j.fecha();
  }
  j.fecha();
  j.lista("arquivos");
  for (const std::string& caminho : arquivos) {
    // "./output/T.txt" is listed as "output/T.txt"; a path without the prefix is kept as it is.
    const std::string_view nome = std::string_view(caminho).starts_with("./")
                                      ? std::string_view(caminho).substr(2)
                                      : std::string_view(caminho);
    // List items take an empty key.
    j.texto({}, texto_utf8(nome));
  }
  j.fecha();
  j.fecha();
  return j.bytes();
}

void grava_json(const Simulacao& s, const Desfecho& d, const DadosJson& dados) {
  // The path is built from the trimmed title, the same title the document records.
  ArquivoSaida f(caminho_saida(titulo_aparado(s.motor), "_resultados.json"));
  f.escreve(texto_json(s, d, dados, arquivos_do_conjunto()));
  f.fecha();
}

}  // namespace tavrum
