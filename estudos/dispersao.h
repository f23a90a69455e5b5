#pragma once
// A dispersion study's figures over its samples: what it keeps of each
// sample, in sample order, and what it says of them at the end.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "estudos/amostra.h"
#include "estudos/corrida_silenciosa.h"
#include "estudos/estatistica.h"
#include "estudos/julgamento.h"
#include "models/espalhamento.h"

namespace tavrum {

// The figures a study sums up, in the order its files write them.
enum class Figura : std::size_t { p_max, p_media, It, t_queima, Fd_max, Is_massa };
inline constexpr std::size_t numero_figuras = 6;

std::array<double, numero_figuras> valores_figuras(const Figuras& f);

// Samples that warned, in all, by group and by kind of warning (a sample
// may count in several; a group of one kind is that kind's count).
struct ContagemAvisos {
  int64_t algum = 0;
  std::array<int64_t, numero_tipos_aviso> por_tipo{};  // index: TipoAviso
  int64_t duvida = 0;
  int64_t erosiva = 0;
};

// What the study keeps of every sample: its figures, in sample order, and
// the samples that warned or did not end their burn.
struct ColetaDispersao {
  std::array<std::vector<double>, numero_figuras> valores;
  ContagemAvisos avisaram;
  int64_t nao_terminaram = 0;
};

// Sample r, the next in order.
void coleta(ColetaDispersao& c, const ResultadoAmostra& r);

struct ResumoDispersao {
  Dispersao dispersao;  // the seed and the sigmas
  int64_t amostras = 0;
  bool tabela = false;     // a burn-rate table: its rows take the factors of a and n
  bool segmentos = false;  // a BATES stack: its segments take the factors of De, Di and L
  Figuras nominal{};
  std::array<ResumoFigura, numero_figuras> figuras{};
  ContagemAvisos avisaram;
  int64_t nao_terminaram = 0;
  // The casing's rated pressure (Pa), and the samples whose peak passes it.
  std::optional<double> pressao_maxima;
  int64_t acima = 0;
  int64_t com_pico = 0;  // samples with a peak pressure that is a number
  Proporcao fracao_acima{};
};

ResumoDispersao resume_dispersao(const ColetaDispersao& c, const Figuras& nominal,
                                 std::optional<double> pressao_maxima);

// A histogram of the finite values: bins of equal width from the smallest
// value to the largest, ceil(2 n^(1/3)) of them (Rice's rule) between 5 and
// 100; a single bin when every value is the same.
struct Histograma {
  double inicio = 0.0;   // the first bin's lower edge
  double largura = 0.0;  // of a bin
  std::vector<int64_t> contagens;
};
Histograma histograma(const std::vector<double>& valores);

}  // namespace tavrum
