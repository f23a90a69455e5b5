#include "input/impossivel.h"

#include <charconv>
#include <optional>
#include <string>

#include "input/leitor.h"
#include "input/simulacao.h"
#include "io/erro.h"
#include "io/texto.h"

namespace tavrum {

namespace {

// The shortest text that reads back as the same double.
std::string numero(double v) {
  char s[32];
  const auto r = std::to_chars(s, s + sizeof s, v);
  return std::string(s, r.ptr);
}

// The case's fields that can make a motor impossible, in file order up to
// the last of them.
enum class Campo { Dg, De, Di, L, rho_p };

const char* nome_campo(Campo campo) {
  switch (campo) {
    case Campo::Dg: return "Dg";
    case Campo::De: return "De";
    case Campo::Di: return "Di";
    case Campo::L: return "L";
    case Campo::rho_p: return "rho_p";
  }
  return "";
}

// The case file's name and the record that holds `campo`, read again as
// le_caso read them; only on the way to an error, so the case's reading
// itself stays as it is.
struct Onde {
  std::string arquivo;
  int64_t registro = 0;
};

Onde onde_esta(Campo campo) {
  std::string nome(tamanho_texto, ' ');
  {
    Leitor comando(arquivo_comando);
    comando.le({Leitor::campo(nome, "nome do arquivo de caso")});
  }
  Onde o{.arquivo = apara(nome)};
  std::string titulo(tamanho_texto, ' ');
  double Dg = 0.0, De = 0.0, Di = 0.0, L = 0.0, tx_ativ = 0.0, rho_p = 0.0;
  int32_t grao = 0, freq = 0;
  const struct {
    std::optional<Campo> campo;
    Leitor::Campo leitura;
  } ordem[] = {
      {std::nullopt, Leitor::campo(titulo)}, {Campo::Dg, Leitor::campo(Dg)},
      {Campo::De, Leitor::campo(De)},        {Campo::Di, Leitor::campo(Di)},
      {Campo::L, Leitor::campo(L)},          {std::nullopt, Leitor::campo(grao)},
      {std::nullopt, Leitor::campo(freq)},   {std::nullopt, Leitor::campo(tx_ativ)},
      {Campo::rho_p, Leitor::campo(rho_p)},
  };
  Leitor caso(o.arquivo);
  for (const auto& f : ordem) {
    caso.le({f.leitura});
    o.registro = caso.registro();
    if (f.campo == campo) break;
  }
  return o;
}

[[noreturn]] void impossivel(Campo campo, double valor, const std::string& preciso) {
  const Onde o = onde_esta(campo);
  const ErroFatal arquivo = falha_arquivo(TipoErro::motor_impossivel, o.arquivo);
  throw com_detalhe(ErroFatal(arquivo.status, std::string(arquivo.what()) + ", registro " +
                                                  std::to_string(o.registro) + " (campo " +
                                                  nome_campo(campo) + "): " + numero(valor)),
                    "  " + preciso);
}

}  // namespace

void recusa_caso_impossivel(const Caso& caso, bool garganta_livre) {
  // The case's own grain (not a stack, whose sizes the settings give, nor a
  // code that names no grain), and whether it has a core.
  const DescricaoGrao grao = descricao_grao(caso);
  const bool do_caso = grao_do_caso(grao);
  if (!garganta_livre && caso.Dg <= 0.0)
    impossivel(Campo::Dg, caso.Dg, "o diametro da garganta deve ser maior que zero (em m)");
  if (do_caso && caso.De <= 0.0)
    impossivel(Campo::De, caso.De, "o diametro externo do grao deve ser maior que zero (em m)");
  if (do_caso && tem_alma(grao) && caso.Di >= caso.De)
    impossivel(Campo::Di, caso.Di,
               "o diametro da alma deve ser menor que De (" + numero(caso.De) + " m)");
  if (do_caso && caso.L <= 0.0)
    impossivel(Campo::L, caso.L, "o comprimento do grao deve ser maior que zero (em m)");
  if (caso.rho_p <= 0.0)
    impossivel(Campo::rho_p, caso.rho_p,
               "a massa especifica do propelente deve ser maior que zero (em kg/m3)");
}

void recusa_grao_sem_propelente(const GeometriaGrao& g, double rho_p) {
  if (!volume_propelente(g)) return;
  const double massa = massa_propelente(g, rho_p);
  if (!(massa < massa_propelente_minima)) return;
  throw com_detalhe(
      ErroFatal(static_cast<int>(TipoErro::motor_impossivel),
                "erro fatal (71): motor impossivel, massa de propelente do grao: " +
                    numero(massa) + " kg"),
      "  o grao deve ter ao menos 1 ug (1e-9 kg) de propelente: confira De, Di e L (no caso ou "
      "nos segmentos de tavrum.toml) e rho_p");
}

}  // namespace tavrum
