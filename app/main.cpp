// tavrum: internal ballistics of a small solid-propellant rocket motor.
//   tavrum [opcoes] [PASTA]
// Runs in PASTA, or the current directory: the command file tavrum_1p4.in
// there names the case file; the results go to ./output (and ./temp for the
// activation-front grain).

#include <cstdio>
#include <filesystem>
#include <new>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/corrida.h"
#include "app/importa_ric.h"
#include "app/linha_comando.h"
#include "app/novo.h"
#include "app/ponto_flutuante.h"
#include "io/arquivo.h"
#include "io/avisa.h"
#include "io/conjunto_saida.h"
#include "io/erro.h"
#include "io/processo.h"
#include "io/texto.h"
#include "io/versao.h"

namespace {

// Status of a command line the program cannot take.
constexpr int status_uso = 2;

// Runs there as if started there: every path of the run is relative. The
// second line of the error says what is wrong with the folder, since "not
// found" alone misleads about a file that exists but is no folder.
void entra_na_pasta(const std::string& pasta) {
  std::error_code ec;
  std::filesystem::current_path(pasta, ec);
  if (!ec) return;
  const bool nao_e_pasta = ec == std::errc::not_a_directory;
  const bool ausente = nao_e_pasta || ec == std::errc::no_such_file_or_directory;
  const tavrum::TipoErro tipo =
      ausente ? tavrum::TipoErro::arquivo_nao_encontrado : tavrum::TipoErro::falha_ao_abrir;
  const char* porque = nao_e_pasta ? "  o caminho dado na linha de comando nao e uma pasta"
                       : ausente   ? "  a pasta dada na linha de comando nao existe"
                                   : "  a pasta dada na linha de comando nao pode ser aberta";
  throw tavrum::com_detalhe(tavrum::falha_arquivo(tipo, pasta), porque);
}

// A plotter named by a path is taken from where the program was started, as
// the shell that started it would, not from PASTA; a bare name is looked up
// on the PATH.
tavrum::Plotador plotador_absoluto(tavrum::Plotador plotador) {
  if (plotador.programa.find('/') == std::string::npos) return plotador;
  std::error_code ec;
  const std::filesystem::path absoluto = std::filesystem::absolute(plotador.programa, ec);
  if (!ec) plotador.programa = absoluto.string();
  return plotador;
}

}  // namespace

int main(int argc, char** argv) {
  tavrum::prepara_processo();
  tavrum::prepara_interrupcao();
  tavrum::desliga_denormais();
  const std::vector<std::string_view> argumentos(argv + (argc > 0 ? 1 : 0), argv + argc);
  const tavrum::LinhaComando linha = tavrum::le_linha_comando(argumentos);
  switch (linha.acao) {
    case tavrum::LinhaComando::Acao::ajuda:
      (void)std::fputs(tavrum::texto_uso().c_str(), stdout);
      return 0;
    case tavrum::LinhaComando::Acao::versao:
      (void)std::printf("tavrum %s\n", tavrum::versao);
      return 0;
    case tavrum::LinhaComando::Acao::erro:
      (void)std::fprintf(stderr, "tavrum: %s\n\n%s", tavrum::ascii_visivel(linha.erro).c_str(),
                         tavrum::texto_uso().c_str());
      return status_uso;
    case tavrum::LinhaComando::Acao::executa:
    case tavrum::LinhaComando::Acao::novo:
    case tavrum::LinhaComando::Acao::importa_ric:
      break;
  }

  tavrum::ArquivoSaida console;
  try {
    // A folder to make: nothing runs.
    if (linha.acao == tavrum::LinhaComando::Acao::novo) {
      tavrum::cria_motor_novo(linha.criacao, argc > 0 ? argv[0] : "tavrum");
      return 0;
    }
    if (linha.acao == tavrum::LinhaComando::Acao::importa_ric) {
      tavrum::importa_ric(linha.criacao, argc > 0 ? argv[0] : "tavrum");
      return 0;
    }
    const tavrum::Plotador plotador = plotador_absoluto(linha.plotador);
    if (!linha.pasta.empty()) entra_na_pasta(linha.pasta);
    tavrum::executa_corrida(console, linha.motor, plotador, linha.estudo, linha.resumo);
  } catch (const tavrum::ErroFatal& erro) {
    console.descarrega();
    (void)std::fprintf(stderr, "%s\n", erro.what());
    if (!erro.detalhe.empty()) (void)std::fprintf(stderr, "%s\n", erro.detalhe.c_str());
    const std::string nota = tavrum::nota_de_descarte();
    if (!nota.empty()) tavrum::avisa(nota);
    return erro.status;
  } catch (const std::bad_alloc&) {
    // The message needs no memory; the set's files were removed on the way.
    console.descarrega();
    (void)std::fputs("erro fatal: memoria insuficiente\n", stderr);
    const std::string nota = tavrum::nota_de_descarte();
    if (!nota.empty()) tavrum::avisa(nota);
    return 1;
  }
  console.fecha();
  return 0;
}
