#include "app/linha_comando.h"

#include <charconv>
#include <cmath>

namespace tavrum {

namespace {

// A positive finite number written with a decimal point (never a comma),
// read the same in any locale.
std::optional<double> numero_positivo(std::string_view texto) {
  double v = 0.0;
  const char* fim = texto.data() + texto.size();
  const auto [p, ec] = std::from_chars(texto.data(), fim, v);
  if (ec != std::errc() || p != fim || !std::isfinite(v) || !(v > 0.0)) return std::nullopt;
  return v;
}

// An option's value given as "--opcao=VALOR" or as the next argument.
struct Opcao {
  const char* nome;
  bool numerica;
  std::optional<double> DadosMotor::*numero;
  std::optional<std::string> DadosMotor::*texto;
};

constexpr Opcao opcoes[] = {
    {"--diametro", true, &DadosMotor::diametro, nullptr},
    {"--comprimento", true, &DadosMotor::comprimento, nullptr},
    {"--massa-vazia", true, &DadosMotor::massa_vazia, nullptr},
    {"--atrasos", false, nullptr, &DadosMotor::atrasos},
    {"--fabricante", false, nullptr, &DadosMotor::fabricante},
};

LinhaComando erro(std::string texto) {
  LinhaComando l;
  l.acao = LinhaComando::Acao::erro;
  l.erro = std::move(texto);
  return l;
}

}  // namespace

LinhaComando le_linha_comando(const std::vector<std::string_view>& argumentos) {
  LinhaComando l;
  bool so_pasta = false;  // after "--" every argument is the folder
  for (std::size_t k = 0; k < argumentos.size(); ++k) {
    const std::string_view a = argumentos[k];
    if (so_pasta || a.empty() || a[0] != '-' || a == "-") {
      if (!l.pasta.empty()) return erro("mais de uma pasta: " + l.pasta + " e " + std::string(a));
      l.pasta = a;
      if (l.pasta.empty()) return erro("pasta vazia");
      continue;
    }
    if (a == "--") {
      so_pasta = true;
      continue;
    }
    if (a == "-h" || a == "--help" || a == "--ajuda") {
      l.acao = LinhaComando::Acao::ajuda;
      return l;
    }
    if (a == "--versao" || a == "--version") {
      l.acao = LinhaComando::Acao::versao;
      return l;
    }
    const std::size_t igual = a.find('=');
    const std::string_view nome = a.substr(0, igual);
    const Opcao* opcao = nullptr;
    for (const Opcao& o : opcoes)
      if (nome == o.nome) opcao = &o;
    const bool plotador = nome == "--plotador";
    if (!opcao && !plotador) return erro("opcao desconhecida: " + std::string(a));
    std::string_view valor;
    if (igual != std::string_view::npos) {
      valor = a.substr(igual + 1);
    } else if (k + 1 < argumentos.size()) {
      valor = argumentos[++k];
    } else {
      return erro("falta o valor de " + std::string(nome));
    }
    if (plotador) {
      if (!plotador_escolhivel)
        return erro("--plotador: no Windows o plotador e sempre .\\gnuplot\\gnuplot");
      if (valor.empty()) return erro("valor vazio para --plotador");
      l.plotador.programa = valor;
      continue;
    }
    if (opcao->numerica) {
      const std::optional<double> v = numero_positivo(valor);
      if (!v) {
        return erro("valor invalido para " + std::string(nome) + ": " + std::string(valor) +
                    " (um numero positivo, com ponto decimal)");
      }
      l.motor.*(opcao->numero) = v;
    } else {
      if (valor.empty()) return erro("valor vazio para " + std::string(nome));
      l.motor.*(opcao->texto) = std::string(valor);
    }
  }
  return l;
}

std::string texto_uso() {
  return "uso: tavrum [opcoes] [PASTA]\n"
         "\n"
         "Simula a balistica interna de um motor-foguete a propelente solido.\n"
         "Roda na PASTA dada (sem ela, na pasta atual), que deve conter tavrum_1p4.in\n"
         "(cujo primeiro valor e o nome do arquivo do caso), o arquivo do caso, a pasta\n"
         "output/ e, para o grao tipo 4, a pasta temp/. Os resultados vao para output/:\n"
         "a serie temporal T.txt, o resumo T_resultados.txt, os graficos e a curva de\n"
         "empuxo T.eng para simuladores de voo.\n"
         "\n"
         "Opcoes do cabecalho de T.eng (sem elas, usa o diametro externo e o comprimento\n"
         "do grao, nenhuma massa vazia, atraso P e fabricante tavrum):\n"
         "  --diametro MM        diametro do envelope do motor, em mm\n"
         "  --comprimento MM     comprimento do envelope do motor, em mm\n"
         "  --massa-vazia KG     massa do motor vazio (sem propelente), em kg\n"
         "  --atrasos TEXTO      atrasos da carga de ejecao em s, como 3-5-7, ou P\n"
         "  --fabricante TEXTO   fabricante (sem espacos)\n"
         "Numeros com ponto decimal; cada opcao aceita tambem a forma --opcao=VALOR.\n"
         "Uma PASTA cujo nome comeca com - vem depois de --: tavrum -- -motor\n"
         "\n"
         "  --plotador CAMINHO   o programa que desenha os graficos (sem ela, o gnuplot do\n"
         "                       PATH; um gnuplot/gnuplot da PASTA nunca e executado)\n"
         "\n"
         "  -h, --help, --ajuda  mostra este texto\n"
         "  --versao, --version  mostra a versao\n";
}

}  // namespace tavrum
