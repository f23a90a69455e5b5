/*
 * Turns the arguments after the program's name into a LinhaComando. le_linha_comando first asks
 * cria_pasta whether a folder-making option appears before any "--"; if so, the whole line goes to
 * le_criacao, which takes only --novo, --importa-ric, --propelente and help. Otherwise one pass
 * reads the folder, the header options, the plotter and the design tools, with numbers parsed by
 * from_chars so that no locale applies. The first problem found returns at once as Acao::erro with
 * its message; help and version also return at once, ignoring every later argument.
 */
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
  // from_chars stops at the first character it cannot use, so "12,5" leaves p at the comma and is
  // refused; an empty text fails with an error code.
  const auto [p, ec] = std::from_chars(texto.data(), fim, v);
  // isfinite refuses "inf" and "nan", and !(v > 0.0) refuses zero, negatives and NaN alike: "54"
  // gives 54.0, while "0" and "-3" give nothing.
  if (ec != std::errc() || p != fim || !std::isfinite(v) || !(v > 0.0)) return std::nullopt;
  return v;
}

// A whole number from `minimo` to `maximo`, digits only.
std::optional<int64_t> inteiro_entre(std::string_view texto, int64_t minimo, int64_t maximo) {
  int64_t v = 0;
  const char* fim = texto.data() + texto.size();
  const auto [p, ec] = std::from_chars(texto.data(), fim, v);
  // from_chars for integers accepts a leading '-', so it is refused explicitly; the empty check
  // comes before texto[0] is read. Overflow gives a nonzero ec, and leading zeros pass: "007" is
  // 7.
  if (texto.empty() || texto[0] == '-' || texto[0] == '+' || ec != std::errc() || p != fim ||
      v < minimo || v > maximo)
    return std::nullopt;
  return v;
}

// The target of --alvo: "pressao-maxima=P" or "pressao-media=P", P in Pa.
std::optional<Alvo> alvo_de(std::string_view texto) {
  // Each prefix includes its '=', so "pressao-maxima" alone matches no entry, and
  // "pressao-media=3.5e6" gives pressao_media with 3.5e6 Pa.
  const struct {
    std::string_view prefixo;
    FiguraAlvo figura;
  } figuras[] = {{"pressao-maxima=", FiguraAlvo::pressao_maxima},
                 {"pressao-media=", FiguraAlvo::pressao_media}};
  for (const auto& f : figuras) {
    if (texto.substr(0, f.prefixo.size()) != f.prefixo) continue;
    const std::optional<double> P = numero_positivo(texto.substr(f.prefixo.size()));
    // A matching prefix with a bad number ends the search at once; it never falls through to the
    // next prefix.
    if (!P) return std::nullopt;
    return Alvo{.figura = f.figura, .valor = *P};
  }
  return std::nullopt;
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

// Only acao and the message are set; everything else keeps its default.
LinhaComando erro(std::string texto) {
  LinhaComando l;
  l.acao = LinhaComando::Acao::erro;
  l.erro = std::move(texto);
  return l;
}

// --novo PASTA [--propelente NOME] and --importa-ric ARQUIVO PASTA take no
// other option: they make a folder and run nothing.
bool cria_pasta(const std::vector<std::string_view>& argumentos) {
  // Only arguments before "--" count, since after it every argument is a folder name: "tavrum --
  // --novo" runs in a folder called --novo.
  for (std::string_view a : argumentos) {
    if (a == "--") return false;
    if (a == "--novo" || a == "--importa-ric" || a.starts_with("--novo=") ||
        a.starts_with("--importa-ric="))
      return true;
  }
  return false;
}

LinhaComando le_criacao(const std::vector<std::string_view>& argumentos) {
  LinhaComando l;
  bool propelente = false;
  for (std::size_t k = 0; k < argumentos.size(); ++k) {
    const std::string_view a = argumentos[k];
    // Help wins wherever it comes, unless an earlier argument has already returned an error.
    if (a == "-h" || a == "--help" || a == "--ajuda") {
      l.acao = LinhaComando::Acao::ajuda;
      return l;
    }
    const std::size_t igual = a.find('=');
    const std::string_view nome = a.substr(0, igual);
    // Values: after the '=', then the next arguments.
    std::vector<std::string_view> valores;
    // "--importa-ric=A B" takes A from the '=' and B from the next argument; "--novo=" pushes an
    // empty value, which is refused below.
    if (igual != std::string_view::npos) valores.push_back(a.substr(igual + 1));
    const std::size_t quantos = nome == "--importa-ric" ? 2 : 1;
    while (valores.size() < quantos && k + 1 < argumentos.size()) valores.push_back(argumentos[++k]);
    if (nome == "--novo" || nome == "--importa-ric") {
      // A second --novo or --importa-ric finds acao already changed from executa.
      if (l.acao != LinhaComando::Acao::executa)
        return erro("--novo e --importa-ric nao se combinam, nem se repetem");
      // An option where a value is due: the value is missing.
      if (valores.size() == quantos && valores.back().starts_with("--")) valores.pop_back();
      if (valores.size() < quantos)
        return erro(nome == "--novo" ? "falta a pasta de --novo"
                                     : "--importa-ric pede o arquivo do motor e a pasta");
      for (std::string_view v : valores)
        if (v.empty()) return erro("valor vazio para " + std::string(nome));
      if (nome == "--novo") {
        l.acao = LinhaComando::Acao::novo;
        l.criacao.pasta = valores[0];
      } else {
        l.acao = LinhaComando::Acao::importa_ric;
        l.criacao.ric = valores[0];
        l.criacao.pasta = valores[1];
      }
    } else if (nome == "--propelente") {
      // valores is empty when --propelente is the last argument.
      if (valores.empty() || valores[0].empty()) return erro("falta o valor de --propelente");
      if (propelente) return erro("--propelente repetida");
      propelente = true;
      l.criacao.propelente = valores[0];
    } else {
      // An argument starting with '-' is called an invalid option; anything else is reported as an
      // extra argument, as "extra" in "--novo m extra".
      return erro(std::string(a[0] == '-' ? "com --novo ou --importa-ric, a opcao " : "") +
                  (a[0] == '-' ? std::string(a) + " nao vale"
                               : "argumento a mais: " + std::string(a)));
    }
  }
  // Tested after the loop because --propelente may come before --novo; together with --importa-ric
  // it is refused.
  if (propelente && l.acao != LinhaComando::Acao::novo)
    return erro("--propelente so vale com --novo");
  return l;
}

}  // namespace

LinhaComando le_linha_comando(const std::vector<std::string_view>& argumentos) {
  if (cria_pasta(argumentos)) return le_criacao(argumentos);
  LinhaComando l;
  bool so_pasta = false;  // after "--" every argument is the folder
  for (std::size_t k = 0; k < argumentos.size(); ++k) {
    const std::string_view a = argumentos[k];
    // A bare "-" counts as a folder name, not an option. An empty argument also comes here and is
    // refused below, after the check for a second folder.
    if (so_pasta || a.empty() || a[0] != '-' || a == "-") {
      // "tavrum a b" fails here with "mais de uma pasta: a e b".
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
    if (a == "--resumo") {
      l.resumo = true;
      continue;
    }
    if (a == "--dispersao") {
      // --alvo and --dispersao are checked against each other both here and at --alvo, so their
      // order does not matter; a repeated --dispersao is accepted.
      if (l.estudo.tipo == Estudo::Tipo::alvo) return erro("--alvo e --dispersao nao se combinam");
      l.estudo.tipo = Estudo::Tipo::dispersao;
      continue;
    }
    const std::size_t igual = a.find('=');
    const std::string_view nome = a.substr(0, igual);
    // An option's value: after its '=', or the next argument.
    std::optional<std::string_view> valor_dado;
    if (igual != std::string_view::npos) {
      valor_dado = a.substr(igual + 1);
    } else if (k + 1 < argumentos.size()) {
      // The next argument is taken as the value whatever it looks like: "--diametro --resumo"
      // fails as an invalid number.
      valor_dado = argumentos[k + 1];
    }
    // Only a value taken from the next argument advances k; "--opcao=v" consumes nothing more. k
    // moves only after the option is recognised.
    const bool valor_a_parte = igual == std::string_view::npos && valor_dado;
    if (nome == "--alvo" || nome == "--amostras" || nome == "--tarefas") {
      if (!valor_dado) return erro("falta o valor de " + std::string(nome));
      if (valor_a_parte) ++k;
      const std::string_view valor = *valor_dado;
      const std::string invalido = "valor invalido para " + std::string(nome) + ": " +
                                   std::string(valor);
      if (nome == "--alvo") {
        if (l.estudo.tipo == Estudo::Tipo::dispersao)
          return erro("--alvo e --dispersao nao se combinam");
        const std::optional<Alvo> alvo = alvo_de(valor);
        if (!alvo)
          return erro(invalido +
                      " (pressao-maxima=P ou pressao-media=P, P positivo em Pa, com ponto "
                      "decimal)");
        l.estudo.tipo = Estudo::Tipo::alvo;
        l.estudo.alvo = *alvo;
      } else if (nome == "--amostras") {
        // From 2 to 10000000 inclusive: "1" and "10000001" are both refused.
        l.estudo.amostras = inteiro_entre(valor, amostras_minimas, amostras_maximas);
        if (!l.estudo.amostras)
          return erro(invalido + " (um inteiro de " + std::to_string(amostras_minimas) + " a " +
                      std::to_string(amostras_maximas) + ")");
      } else {
        const std::optional<int64_t> n = inteiro_entre(valor, 1, tarefas_maximas);
        if (!n)
          return erro(invalido + " (um inteiro de 1 a " + std::to_string(tarefas_maximas) + ")");
        // The bound 1024 keeps the cast within int32_t.
        l.estudo.tarefas = static_cast<int32_t>(*n);
      }
      continue;
    }
    const Opcao* opcao = nullptr;
    // The names are distinct, so at most one row matches.
    for (const Opcao& o : opcoes)
      if (nome == o.nome) opcao = &o;
    const bool plotador = nome == "--plotador";
    // Tested before the unknown-option check so that --propelente gets its own message.
    if (nome == "--propelente") return erro("--propelente so vale com --novo");
    if (!opcao && !plotador) return erro("opcao desconhecida: " + std::string(a));
    if (!valor_dado) return erro("falta o valor de " + std::string(nome));
    if (valor_a_parte) ++k;
    const std::string_view valor = *valor_dado;
    if (plotador) {
      // Where plotador_escolhivel is false, the option is refused whatever its value.
      if (!plotador_escolhivel)
        return erro("--plotador: no Windows o plotador e sempre .\\gnuplot\\gnuplot");
      if (valor.empty()) return erro("valor vazio para --plotador");
      l.plotador.programa = valor;
      continue;
    }
    // "--diametro=54" stores 54.0 in motor.diametro; a repeated option overwrites the earlier
    // value.
    if (opcao->numerica) {
      const std::optional<double> v = numero_positivo(valor);
      if (!v) {
        return erro("valor invalido para " + std::string(nome) + ": " + std::string(valor) +
                    " (um numero positivo, com ponto decimal)");
      }
      l.motor.*(opcao->numero) = v;
    } else {
      // Any text other than an empty one is kept as given.
      if (valor.empty()) return erro("valor vazio para " + std::string(nome));
      l.motor.*(opcao->texto) = std::string(valor);
    }
  }
  // Tested after the loop because --dispersao may follow --amostras or --tarefas; when both are
  // given, --amostras is the one named.
  if ((l.estudo.amostras || l.estudo.tarefas) && l.estudo.tipo != Estudo::Tipo::dispersao)
    return erro(std::string(l.estudo.amostras ? "--amostras" : "--tarefas") +
                " so vale com --dispersao");
  return l;
}

// The --amostras bounds in this text are written out by hand, so changing amostras_minimas or
// amostras_maximas means editing the text too.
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
         "\n"
         "Ferramentas de projeto (uma de cada vez):\n"
         "  --alvo pressao-maxima=P   acha o diametro da garganta Dg que da a pressao\n"
         "  --alvo pressao-media=P    maxima (ou media) P, em Pa, roda o caso com ele e\n"
         "                            grava output/T_alvo.txt com as tentativas e o\n"
         "                            arquivo do caso com esse Dg; alvo fora de alcance:\n"
         "                            status 3 e a faixa alcancavel\n"
         "  --dispersao               roda o caso e depois amostras com as entradas\n"
         "                            sorteadas pela tabela [dispersao] de tavrum.toml;\n"
         "                            grava output/T_dispersao.txt, T_dispersao.csv e\n"
         "                            os histogramas T_dispersao_pressao.png e\n"
         "                            T_dispersao_impulso.png\n"
         "  --amostras N              numero de amostras (2 a 10000000; sem ela, o de\n"
         "                            tavrum.toml, 1000 por padrao)\n"
         "  --tarefas N               amostras em paralelo (sem ela, uma por nucleo)\n"
         "\n"
         "Um motor novo (nada e simulado; a pasta nao pode existir com arquivos):\n"
         "  --novo PASTA          cria PASTA com um motor pronto para rodar: 54 mm, tres\n"
         "                        segmentos BATES, modelo bifasico; depois, tavrum PASTA\n"
         "  --propelente NOME     com --novo: KNSB (o padrao), KNDX, KNSU ou KNER\n"
         "  --importa-ric ARQUIVO PASTA\n"
         "                        cria PASTA com o motor de um arquivo .ric do openMotor\n"
         "                        e diz o que foi convertido e o que nao foi\n"
         "\n"
         "Uma PASTA cujo nome comeca com - vem depois de --: tavrum -- -motor\n"
         "\n"
         "  --plotador CAMINHO   o programa que desenha os graficos (sem ela, o gnuplot do\n"
         "                       PATH; um gnuplot/gnuplot da PASTA nunca e executado)\n"
         "  --resumo             ao fim, um resumo da corrida na saida padrao (UTF-8):\n"
         "                       impulso e classe, pressoes, empuxo, Kn, modelo e\n"
         "                       arquivos; num terminal ele sai sempre, sem a opcao\n"
         "\n"
         "  -h, --help, --ajuda  mostra este texto\n"
         "  --versao, --version  mostra a versao\n";
}

}  // namespace tavrum
