/*
 * Reads an openMotor motor file into a MotorRic, keeping every value as plain data. le_ric loads
 * the whole file into memory, refusing it past 16 MiB, parses it with yaml-cpp, and checks that
 * the root is a map with a data key and a motor type. It then fills the version, the config
 * settings, the grains, the nozzle and the propellant in that order. Leitura carries the path so
 * that its checks can report against the file. Every failure, whether our own check or a yaml-cpp
 * conversion error caught at the end, leaves through invalido as the syntax error with a detail
 * line.
 */
#include "input/ric.h"

#include <yaml-cpp/yaml.h>

#include "io/arquivo.h"
#include "io/erro.h"
#include "io/texto.h"

namespace tavrum {

namespace {

// The motor file is small; anything far larger is not one.
constexpr long tamanho_maximo = 16L << 20;

// Never returns: the reason, passed through ascii_visivel and indented two blanks, becomes the
// error's second line.
[[noreturn]] void invalido(const std::string& caminho, const std::string& porque) {
  throw com_detalhe(falha_arquivo(TipoErro::erro_de_sintaxe, caminho),
                    "  " + ascii_visivel(porque));
}

// yaml-cpp counts lines from 0, hence the +1. A negative line means the node carries no position,
// and then nothing is appended.
std::string onde(const YAML::Node& no) {
  const YAML::Mark m = no.Mark();
  if (m.line < 0) return "";
  return " (linha " + std::to_string(m.line + 1) + ")";
}

struct Leitura {
  const std::string& caminho;

  // A map, a sequence or a null node fails the scalar test before conversion. A scalar that
  // as<double> refuses, such as "abc", is reported with its own text.
  double numero(const YAML::Node& no, const std::string& chave) const {
    if (!no.IsScalar()) invalido(caminho, chave + " nao e um numero" + onde(no));
    try {
      return no.as<double>();
    } catch (const YAML::Exception&) {
      invalido(caminho, chave + " = " + no.Scalar() + " nao e um numero" + onde(no));
    }
  }

  // An absent node and a node of another kind both give the same missing-table message.
  YAML::Node mapa(const YAML::Node& no, const std::string& chave) const {
    if (!no || !no.IsMap()) invalido(caminho, "falta a tabela " + chave + onde(no));
    return no;
  }
};

// openMotor's motor file says so in `type`: the enum member MOTOR, written
// by name (newer Python) or as its value 3 (older).
bool e_motor(const YAML::Node& tipo) {
  if (!tipo) return true;  // files without it are read for what they hold
  if (tipo.IsScalar()) return tipo.Scalar() == "MOTOR" || tipo.Scalar() == "3";
  // A sequence counts as a motor if any of its scalar items names MOTOR in either form; a map, or
  // a sequence with no such item, does not.
  if (!tipo.IsSequence()) return false;
  for (const YAML::Node& item : tipo)
    if (item.IsScalar() && (item.Scalar() == "MOTOR" || item.Scalar() == "3")) return true;
  return false;
}

}  // namespace

MotorRic le_ric(const std::string& caminho) {
  // Opened as every input is (a regular file only), then parsed from memory.
  std::string texto;
  {
    std::FILE* f = abre_entrada_existente(caminho);
    char bloco[1 << 14];
    // Reads in 16 KiB blocks and checks the size after each append, so the text can pass the limit
    // by at most one block before the failure. The file is closed first because invalido throws.
    for (std::size_t n; (n = std::fread(bloco, 1, sizeof bloco, f)) > 0;) {
      texto.append(bloco, n);
      if (static_cast<long>(texto.size()) > tamanho_maximo) {
        (void)std::fclose(f);
        invalido(caminho, "o arquivo passa de 16 MiB: nao e um motor do openMotor");
      }
    }
    (void)std::fclose(f);
  }
  YAML::Node raiz;
  try {
    // A parse error's mark is zero-based, so line and column are both shown plus one.
    raiz = YAML::Load(texto);
  } catch (const YAML::Exception& e) {
    invalido(caminho, "nao e YAML: " + e.msg + " (linha " + std::to_string(e.mark.line + 1) +
                          ", coluna " + std::to_string(e.mark.column + 1) + ")");
  }
  const Leitura l{caminho};
  // The IsMap test comes first, so indexing "data" is only done on a map.
  if (!raiz.IsMap() || !raiz["data"])
    invalido(caminho, "nao e um arquivo de motor do openMotor: falta a chave data");
  if (!e_motor(raiz["type"]))
    invalido(caminho, "e um arquivo do openMotor, mas nao de motor (type nao e MOTOR)");

  MotorRic m;
  try {
    // The version items are joined by dots, so [0, 6, 0] gives "0.6.0"; an absent or non-list
    // version leaves it empty.
    if (raiz["version"] && raiz["version"].IsSequence()) {
      for (const YAML::Node& v : raiz["version"])
        m.versao += (m.versao.empty() ? "" : ".") + v.as<std::string>();
    }
    const YAML::Node dados = l.mapa(raiz["data"], "data");
    const YAML::Node config = dados["config"];
    // The config block is optional, but each value in it must be numeric, and a failure is named
    // as config.<key>.
    if (config && config.IsMap())
      for (const auto& kv : config) {
        const std::string chave = kv.first.as<std::string>();
        m.ajustes[chave] = l.numero(kv.second, "config." + chave);
      }

    const YAML::Node graos = dados["grains"];
    // An absent, non-list or empty grains list is refused.
    if (!graos || !graos.IsSequence() || graos.size() == 0)
      invalido(caminho, "o motor nao tem graos (data.grains)");
    for (const YAML::Node& no : graos) {
      GraoRic g;
      if (!no.IsMap() || !no["type"]) invalido(caminho, "um grao sem type" + onde(no));
      g.tipo = no["type"].as<std::string>();
      const YAML::Node props = no["properties"];
      if (props && props.IsMap())
        for (const auto& kv : props) {
          const std::string chave = kv.first.as<std::string>();
          const YAML::Node& v = kv.second;
          if (chave == "points") {
            if (!v.IsSequence()) invalido(caminho, "points nao e uma lista" + onde(v));
            for (const YAML::Node& contorno : v) {
              std::vector<std::pair<double, double>> pontos;
              if (!contorno.IsSequence()) invalido(caminho, "um contorno nao e lista" + onde(v));
              for (const YAML::Node& p : contorno) {
                // A point must be a two-item sequence, so a triple such as [x, y, z] is refused.
                if (!p.IsSequence() || p.size() != 2)
                  invalido(caminho, "um ponto nao e [x, y]" + onde(p));
                pontos.emplace_back(l.numero(p[0], "points"), l.numero(p[1], "points"));
              }
              g.pontos.push_back(std::move(pontos));
            }
          } else if (chave == "inhibitedEnds" || chave == "dxfUnit") {
            // These as<> conversions throw YAML exceptions, not invalido; the outer catch reports
            // them.
            g.textos[chave] = v.as<std::string>();
          } else if (chave == "invertedFins") {
            g.logicos[chave] = v.as<bool>();
          } else {
            g.numeros[chave] = l.numero(v, g.tipo + "." + chave);
          }
        }
      m.graos.push_back(std::move(g));
    }

    // The nozzle is required, and every one of its entries must be a number.
    const YAML::Node bocal = l.mapa(dados["nozzle"], "data.nozzle");
    for (const auto& kv : bocal) {
      const std::string chave = kv.first.as<std::string>();
      m.bocal[chave] = l.numero(kv.second, "nozzle." + chave);
    }

    const YAML::Node prop = dados["propellant"];
    if (prop && prop.IsMap()) {
      PropelenteRic p;
      if (prop["name"]) p.nome = prop["name"].as<std::string>();
      // The propellant block itself is optional, but once present it must give a density. Its tabs
      // list is optional.
      if (!prop["density"]) invalido(caminho, "falta a densidade do propelente (density)");
      p.densidade = l.numero(prop["density"], "propellant.density");
      const YAML::Node faixas = prop["tabs"];
      if (faixas && faixas.IsSequence())
        for (const YAML::Node& f : faixas) {
          FaixaRic t;
          // Member pointers let one loop check and fill all seven keys, and a missing key is named
          // in the error.
          const struct {
            const char* chave;
            double FaixaRic::*campo;
          } campos[] = {{"minPressure", &FaixaRic::minPressure},
                        {"maxPressure", &FaixaRic::maxPressure},
                        {"a", &FaixaRic::a},
                        {"n", &FaixaRic::n},
                        {"k", &FaixaRic::k},
                        {"t", &FaixaRic::t},
                        {"m", &FaixaRic::m}};
          for (const auto& c : campos) {
            if (!f[c.chave]) invalido(caminho, std::string("uma faixa sem ") + c.chave + onde(f));
            t.*c.campo = l.numero(f[c.chave], std::string("tabs.") + c.chave);
          }
          p.faixas.push_back(t);
        }
      m.propelente = std::move(p);
    }
  } catch (const YAML::Exception& e) {
    // This catches any as<> failure left over, from version items, keys, type names, texts or
    // booleans, and reports the line of the failing node.
    invalido(caminho, "valor inesperado: " + e.msg + " (linha " +
                          std::to_string(e.mark.line + 1) + ")");
  }
  return m;
}

}  // namespace tavrum
