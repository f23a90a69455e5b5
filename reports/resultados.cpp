#include "reports/resultados.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "io/arquivo.h"
#include "io/caminhos.h"
#include "io/texto.h"
#include "models/constantes.h"
#include "models/predefinidos.h"
#include "models/grao.h"
#include "reports/campos.h"

namespace tavrum {

namespace {

// Upper limits of total impulse (N s) per class, tested in this order: the
// first whose limit is not below the impulse names it. From 0.625 on each is
// twice the one before, M's 10240 included, up to Z; a larger impulse, or one
// that is not a number, has no class.
struct Classe {
  double limite;
  const char* nome;
};
constexpr Classe classes[] = {
    {0.3125, "Micro"}, {0.625, "1/4 A"},  {1.25, "1/2 A"},  {2.5, " A"},      {5, " B"},
    {10, " C"},        {20, " D"},        {40, " E"},       {80, " F"},       {160, " G"},
    {320, " H"},       {640, " I"},       {1280, " J"},     {2560, " K"},     {5120, " L"},
    {10240, " M"},     {20480, " N"},     {40960, " O"},    {81920, " P"},    {163840, " Q"},
    {327680, " R"},    {655360, " S"},    {1310720, " T"},  {2621440, " U"},  {5242880, " V"},
    {10485760, " W"},  {20971520, " X"},  {41943040, " Y"}, {83886080, " Z"},
};

// Width of the class text.
constexpr std::size_t tamanho_classe = 128;

struct Eco {
  enum { real, inteiro } tipo;
  double d;
  int32_t i;
  const char* rotulo;
};

void vazio(RegistroFixo& r, ArquivoSaida& f) { termina(r, f); }

// A value in the echo's field and its label.
void eco(RegistroFixo& r, ArquivoSaida& f, double valor, const char* rotulo) {
  cientifico(r, valor, 10, 3);
  literal(r, cp1252(rotulo));
  termina(r, f);
}

// A value of many digits and its label, as the stack's mass is given.
void valor_longo(RegistroFixo& r, ArquivoSaida& f, double valor, const char* rotulo) {
  literal(r, "    ");
  cientifico(r, valor, 22, 15);
  literal(r, cp1252(rotulo));
  termina(r, f);
}

// The propellant's own burn law, row by row: a preset's bands or a measured
// table.
void grava_lei(RegistroFixo& r, ArquivoSaida& f, const Propelente& prop) {
  const TaxaQueima& lei = *prop.lei;
  const bool medida = lei.forma() == TaxaQueima::Forma::medida;
  vazio(r, f);
  literal(r, cp1252(medida ? "::: TAXA DE QUEIMA MEDIDA (tavrum.toml, taxa_queima, no lugar de a, n e tab_pq) :::"
                           : "::: LEI DE QUEIMA DO PROPELENTE " + prop.predefinido +
                                 " (tavrum.toml, no lugar de a, n e tab_pq) :::"));
  termina(r, f);
  vazio(r, f);
  if (medida) {
    literal(r, cp1252("        p (Pa)      r (m/s)  entre os pontos, r = r_k (p/p_k)^m_k"));
    termina(r, f);
    for (std::size_t k = 0; k < lei.pressoes().size(); ++k) {
      cientifico(r, lei.pressoes()[k], 14, 6);
      cientifico(r, lei.taxas()[k], 13, 6);
      termina(r, f);
    }
    return;
  }
  const bool faixas = lei.forma() == TaxaQueima::Forma::faixas;
  literal(r, cp1252(faixas ? "   ate p (Pa) a (m/s/Pa^n)            n" : "  a (m/s/Pa^n)            n"));
  termina(r, f);
  for (std::size_t k = 0; k < lei.leis().size(); ++k) {
    if (faixas) cientifico(r, lei.pressoes()[k], 13, 5);
    cientifico(r, lei.leis()[k].a, 14, 6);
    cientifico(r, lei.leis()[k].n, 13, 5);
    termina(r, f);
  }
}

// Erosive burning: its constants, then each segment's peak of r / r0 and the
// time it burnt out ("-" for a segment that did not).
void grava_erosiva(RegistroFixo& r, ArquivoSaida& f, const Erosao& er, const Desfecho& d) {
  vazio(r, f);
  literal(r, cp1252("::: QUEIMA EROSIVA (tavrum.toml, [erosao]: Lenoir-Robillard, por segmento) :::"));
  termina(r, f);
  vazio(r, f);
  eco(r, f, er.alfa, " :: alfa (SI): r = r0 + alfa G^0.8 Dh^-0.2 exp(-beta rho_p r / G)");
  eco(r, f, er.beta, " :: beta");
  vazio(r, f);
  literal(r, cp1252("  segmento  r/r0 máxima  queimou em t (s)"));
  termina(r, f);
  for (std::size_t k = 0; k < d.razao_erosiva_max.size(); ++k) {
    inteiro(r, static_cast<int64_t>(k + 1), 10);
    cientifico(r, d.razao_erosiva_max[k], 13, 5);
    if (std::isnan(d.t_acabou[k])) {
      literal(r, "                 -");
    } else {
      cientifico(r, d.t_acabou[k], 18, 5);
    }
    termina(r, f);
  }
}

// After the last record: the two-phase model with its nozzle, the
// propellant given by its constants or its name, its own burn law and the
// nozzle's losses. A case in the case file's model (its efficiency and exit
// show in its figures) ends at its last figure, as it always has, unless its
// nozzle has losses of its own.
void grava_modelo(RegistroFixo& r, ArquivoSaida& f, const Motor& m, const Desfecho& d) {
  const Bocal& b = m.bocal;
  if (m.escoamento == Escoamento::bifasico) {
    vazio(r, f);
    literal(r, cp1252("::: MODELO DE ESCOAMENTO (tavrum.toml) :::"));
    termina(r, f);
    vazio(r, f);
    literal(r, cp1252("  bifasico :: Escoamento: produtos com a fase condensada no balanço de massa"));
    termina(r, f);
    eco(r, f, b.eficiencia, " :: Eficiência do bocal (multiplica o empuxo)");
    const bool saida = b.diametro_saida > b.Dg;
    eco(r, f, saida ? b.diametro_saida : 0.0,
        saida ? " :: Diâmetro de saída do bocal (m)"
              : " :: Diâmetro de saída do bocal (m): 0 = expansão ideal até a pressão atmosférica");
  }
  if (m.propelente.constantes) {
    const PropelenteUsuario& u = *m.propelente.constantes;
    const Propelente& prop = m.propelente;
    vazio(r, f);
    if (prop.predefinido.empty()) {
      literal(r, cp1252("::: PROPELENTE DO USUÁRIO (tavrum.toml, no lugar de prop) :::"));
    } else {
      const Predefinido* p = predefinido(prop.predefinido);
      literal(r, cp1252("::: PROPELENTE " + prop.predefinido + " (" + p->composicao + ")" +
                        (prop.predefinido_alterado ? ", COM VALORES DO USUÁRIO" : "") +
                        " (tavrum.toml, no lugar de prop) :::"));
    }
    termina(r, f);
    vazio(r, f);
    eco(r, f, u.k, " :: k = razão dos calores específicos dos produtos");
    if (prop.k_bocal)
      eco(r, f, *prop.k_bocal, " :: k_bocal = razão dos calores específicos na expansão do bocal");
    eco(r, f, u.massa_molar, " :: Massa molar dos produtos (kg/kmol)");
    eco(r, f, u.temperatura, " :: Temperatura de chama (K), antes de Et");
    eco(r, f, u.fracao_condensada, " :: Fração condensada dos produtos");
  }
  if (m.propelente.lei) grava_lei(r, f, m.propelente);
  if (b.meio_angulo != 0.0 || b.erosao != 0.0) {
    vazio(r, f);
    literal(r, cp1252("::: PERDAS DO BOCAL (tavrum.toml) :::"));
    termina(r, f);
    vazio(r, f);
    if (b.meio_angulo != 0.0)
      eco(r, f, b.meio_angulo,
          " :: Meio ângulo do divergente (graus): empuxo de quantidade de movimento vezes (1 + cos)/2");
    if (b.erosao != 0.0) {
      eco(r, f, b.erosao, " :: Erosão da garganta (m/(s.Pa)): Dg cresce erosão * p * dt");
      valor_longo(r, f, b.Dg, " = Diâmetro inicial da garganta (m)");
      valor_longo(r, f, d.Dg_final, " = Diâmetro final da garganta (m)");
    }
  }
  if (d.erosiva) grava_erosiva(r, f, m.propelente.erosao, d);
}

// Columns of the segment table: the segment's number, its three dimensions
// in scientific fields 10.3 as the case is echoed, its inhibited faces.
constexpr int largura_coluna = 10;
constexpr int largura_faces = 1 + 14;  // a blank and "faces inibidas"

// The segments of a stack with other shapes than bates: each one's shape,
// web and values (as its shape lists them, lengths in metres), then the
// motor's Kn at ignition and at its peak.
constexpr int largura_forma = 1 + 10 + 1;  // blanks about the longest name, "haste_tubo"
constexpr int largura_espessura = 14;
void grava_secoes(RegistroFixo& r, ArquivoSaida& f, const Desfecho& d) {
  literal(r, "  segmento forma       espessura (m)  valores (comprimentos em m)");
  termina(r, f);
  int32_t numero = 0;
  for (const Desfecho::SecaoSegmento& s : d.secoes) {
    inteiro(r, ++numero, largura_coluna);
    std::string forma = " " + s.forma;
    forma.resize(std::max<std::size_t>(forma.size(), largura_forma), ' ');
    literal(r, forma);
    cientifico(r, s.espessura, largura_espessura, 3);
    std::string valores = " ";
    for (const ValorForma& v : s.valores)
      valores += " " + v.chave + " = " + formata_numero("%.6g", v.valor);
    literal(r, valores);
    termina(r, f);
  }
  vazio(r, f);
  valor_longo(r, f, d.Kn_inicial, " = Kn no inicio da queima");
  valor_longo(r, f, d.totais.Kn_max, " = Kn maximo");
}

// A stack of BATES segments, after the summary's figures: each segment as
// the settings gave it, forward to aft, then the stack's length and the mass
// of its propellant, the mass that the figures above are based on.
void grava_segmentos(RegistroFixo& r, ArquivoSaida& f, const Motor& m, const Desfecho& d) {
  vazio(r, f);
  literal(r, cp1252("::: SEGMENTOS DO GRÃO (DA FRENTE PARA O BOCAL) :::"));
  termina(r, f);
  vazio(r, f);
  if (d.secoes.empty()) {
    literal(r, "  segmento    De (m)    Di (m)     L (m) faces inibidas");
    termina(r, f);
    int32_t numero = 0;
    for (const DescricaoSegmento& s : segmentos_da_pilha(m.grao)) {
      inteiro(r, ++numero, largura_coluna);
      cientifico(r, s.De, largura_coluna, 3);
      cientifico(r, s.Di, largura_coluna, 3);
      cientifico(r, s.L, largura_coluna, 3);
      inteiro(r, s.faces_inibidas, largura_faces);
      termina(r, f);
    }
  } else {
    grava_secoes(r, f, d);
  }
  vazio(r, f);
  literal(r, "    ");
  cientifico(r, d.comprimento, 22, 15);
  literal(r, " = Comprimento da pilha de segmentos (m)");
  termina(r, f);
  literal(r, "    ");
  cientifico(r, d.m_prop, 22, 15);
  literal(r, " = Massa de propelente da pilha (kg)");
  termina(r, f);
}

}  // namespace

std::string classe_impulso(double It, double Fd_med) {
  RegistroFixo r;
  fixo(r, Fd_med, 15, 2);
  std::string classe = r.texto;
  classe.resize(tamanho_classe, ' ');
  for (const Classe& c : classes) {
    if (c.limite >= It) {
      classe = std::string(c.nome) + " - " + apara(classe);
      classe.resize(tamanho_classe, ' ');
      break;
    }
  }
  return apara(classe);
}

void grava_resultados(const Simulacao& s, const Desfecho& d) {
  const Motor& m = s.motor;
  const Numerica& num = s.numerica;
  const TotaisCorrida& t = d.totais;
  const std::string titulo = titulo_aparado(m);
  ArquivoSaida f(caminho_saida(titulo, "_resultados.txt"));
  RegistroFixo r;

  vazio(r, f);
  literal(r, cp1252("::: PARAMETROS DE ENTRADA DA SIMULAÇÃO :::"));
  termina(r, f);
  vazio(r, f);
  literal(r, "'" + titulo + cp1252("' :: Titulo (Até 128 caracteres)"));
  termina(r, f);

  const Eco ecos[] = {
      {Eco::real, m.bocal.Dg, 0, " :: Diâmetro da garganta (m)"},
      {Eco::real, m.grao.De, 0, " :: Diâmetro externo do grão (m)"},
      {Eco::real, m.grao.Di, 0, " :: Diâmetro da alma do grão (m)"},
      {Eco::real, m.grao.L, 0, " :: Comprimento do grão (m)"},
      {Eco::inteiro, 0, m.grao.codigo,
       " :: grao (1 = cilíndrico (queima cigarro), 2 = tubular (queima interna), 3 = tubular "
       "(queima em toda superfície), 4 = taxa de ativação constante (de fora pra dentro), 5 = "
       "Cilindrico com superfície externa (externa+coroas) desinibidas, 6 = Tubular com coroas "
       "desinibidas)"},
      {Eco::inteiro, 0, m.grao.freq,
       " :: P/ grao tipo 4: Frequencia para criacao da animacao gif (freq = 0 para desabilitar)"},
      {Eco::real, m.grao.tx_ativ, 0, " :: P/ grao tipo 4: Taxa de ativação do grão-propelente (m/s)"},
      {Eco::real, m.propelente.rho_p, 0, " :: Massa específica do propelente antes da queima(kg/m3)"},
      {Eco::real, t.a, 0, " :: a = m/s/Pa, Parâmetros da taxa de queima do propelente r=a*p^n"},
      {Eco::real, t.n, 0, " :: n = adim, Parâmetros da taxa de queima do propelente r=a*p^n"},
      {Eco::real, s.ambiente.pa, 0, " :: Pressão atmosférica (Pa)"},
      {Eco::real, num.dt, 0, " :: Passo de tempo (s)"},
      {Eco::inteiro, 0, num.npassos, " :: Numero máximo de passos no tempo"},
      {Eco::inteiro, 0, num.itmax, " :: Numero máximo de iterações para o ponto do calculado"},
      {Eco::real, num.tol, 0, " :: Tolerância para cada ponto calculado"},
      {Eco::real, num.relax, 0, " :: relax  = Fator de relaxamento do metodo da bisseção"},
      {Eco::real, num.ho, 0, " :: ho  = Passo inicial do chute "},
      {Eco::real, m.bocal.Cd, 0, " :: Cd = Coeficiente de Descarga"},
      {Eco::real, m.propelente.Et, 0, " :: Et = Eficiência da temperatura adiabática de chama"},
      {Eco::inteiro, 0, m.propelente.tab_pq,
       " :: tab_pq = 0: Não usa tabela dos paràmetros da taxa de queima, 1: usa"},
      {Eco::inteiro, 0, m.propelente.prop,
       " :: prop: 0=KNSu 65/35, 1=Polvora Bandeirante (150/50/20), 2=KNSu 60/40, 3=KNSu 70/30"},
  };
  for (const Eco& eco : ecos) {
    if (eco.tipo == Eco::real) {
      cientifico(r, eco.d, 10, 3);
    } else {
      inteiro(r, eco.i, 10);
    }
    literal(r, cp1252(eco.rotulo));
    termina(r, f);
  }

  vazio(r, f);
  literal(r, cp1252("::: RESULTADOS DA SIMULAÇÃO :::"));
  termina(r, f);
  vazio(r, f);

  // Divisions in the order written; a zero divisor gives Infinity or NaN.
  const double m_prop = d.m_prop;
  const double m_gas = d.m_gas;
  if (d.volume_propelente) {
    vazio(r, f);
    vazio(r, f);
    literal(r, "    ");
    cientifico(r, m_gas, 22, 15);
    literal(r, cp1252(" = Massa de gás ejetada "));
    termina(r, f);
    vazio(r, f);
    literal(r, "    ");
    cientifico(r, m_prop, 22, 15);
    literal(r, " = Massa total embarcada de propelente no motor ");
    termina(r, f);
    vazio(r, f);
    vazio(r, f);
  }
  vazio(r, f);

  const double Fd_med = d.Fd_med;
  literal(r, "CLASSE: " + classe_impulso(t.It, Fd_med));
  termina(r, f);
  vazio(r, f);

  const double ve_media = d.ve_media;
  const struct {
    const char* rotulo;
    double valor;
  } figuras[] = {
      {"Tempo de queima total (s)     = ", t.t_fim},
      {"Tempo de despressurização (s) = ", t.t_desp},
      {"Empuxo médio (N)              = ", Fd_med},
      {"Empuxo máximo (N)             = ", t.Fd_max},
      {"Impulso total (N.s)           = ", t.It},
      {"Pressão média (bar)           = ", d.p_media / pascal_por_bar},
      {"Pressão máxima (bar)          = ", t.p_max / pascal_por_bar},
      {"Impulso específico (s)        = ", d.Is},
      {"Velocidade de ejeção efetiva média (m/s)  = ", ve_media},
  };
  auto figura = [&](const char* rotulo, double valor) {
    literal(r, "     ");
    literal(r, cp1252(rotulo));
    fixo(r, valor, 15, 4);
    termina(r, f);
  };
  for (const auto& fig : figuras) figura(fig.rotulo, fig.valor);

  vazio(r, f);
  literal(r, "     ");
  literal(r, cp1252(":: Parâmetros baseados na massa de propelente embarcada (real) :: "));
  termina(r, f);
  figura("Impulso específico (s)        = ", d.Is_massa);
  figura("Velocidade de ejeção efetiva média (m/s)  = ", d.ve_massa);
  if (d.pilha) grava_segmentos(r, f, m, d);
  grava_modelo(r, f, m, d);
  f.fecha();
}

}  // namespace tavrum
