#!/bin/sh
# Builds the program (Release) and runs the bundled example motors
# examples/knsu, examples/bates and examples/finocyl (./executa_exemplo.sh
# ativacao for the other one alone); installs what it needs and does not find (as root, from
# Debian's packages): cmake, a C++ compiler, toml++, yaml-cpp, Boost's headers
# and the plotter. Then draws each example's thrust curve beside the points its
# thrust-curve file (.eng) keeps, as examples/<example>_curva_eng.png.
#
# Whatever the title and whatever files the example's folder holds, no file
# name ever stands inside a command that the shell or the plotter reads: the
# run's files are found by find, handed on as arguments, copied under fixed
# names into a scratch folder, and the plotter reads only those; the title
# reaches the picture's key as a string argument of the plotter (ARG1).
set -eu
cd "$(dirname "$0")"

./instala_dependencias.sh cmd:cmake:cmake cmd:g++:g++ cmd:make:make cmd:gnuplot:gnuplot-nox \
  pkg:libtomlplusplus-dev pkg:libyaml-cpp-dev pkg:libboost-dev

cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DTAVRUM_TESTS=OFF >/dev/null
cmake --build build-release --target tavrum -j2 >/dev/null

trabalho=$(mktemp -d)
trap 'rm -rf "$trabalho"' EXIT

# Runs examples/$1 and draws its thrust curve beside the .eng's points.
executa() {
  exemplo=$1
  pasta="examples/$exemplo"
  saida="$pasta/output"
  figura="examples/${exemplo}_curva_eng.png"
  rm -rf "$trabalho"/*
  : >"$trabalho/marca"

  build-release/tavrum -- "$pasta"

  # The thrust-curve file this run wrote (newer than the mark; a regular
  # file, not a link) and its time series, copied under fixed names.
  find "$saida" -maxdepth 1 -type f -name '*.eng' -newer "$trabalho/marca" -exec sh -c '
    cp -- "$1" "$2/curva.eng" && cp -- "${1%.eng}.txt" "$2/serie.txt" &&
      printf "%s" "${1##*/}" >"$2/nome"' sh {} "$trabalho" \;
  if [ ! -f "$trabalho/curva.eng" ]; then
    echo "O exemplo nao deixou curva de empuxo (.eng) em $saida: nada a desenhar."
    return 0
  fi
  titulo=$(cat "$trabalho/nome")
  titulo=${titulo%.eng}
  # The .eng's comments start with ';' and its header with a letter: only
  # the points are read.
  grep '^[0-9]' "$trabalho/curva.eng" >"$trabalho/pontos.dat" || true
  cat >"$trabalho/curva.gp" <<'FIM'
set term png size 1280, 720
set out 'figura.png'
set grid
set xlabel 't (s)'
set ylabel 'F (N)'
set key top right noenhanced
plot 'serie.txt' using 2:3 with lines linewidth 2 title 'serie temporal ('.ARG1.'.txt)', \
     'pontos.dat' using 1:2 with linespoints pointtype 7 pointsize 1.5 \
     title 'pontos de '.ARG1.'.eng'
FIM
  (cd "$trabalho" && gnuplot -c curva.gp "$titulo")
  mv -f -- "$trabalho/figura.png" "$figura"

  echo
  echo "Arquivos do exemplo em $(pwd)/$saida:"
  # -q: a byte no terminal should take as a command shows as ?.
  ls -1q -- "$saida" | grep -v '^\.gitignore$' || true
  echo "Curva de empuxo e pontos do .eng: $(pwd)/$figura"
}

# Without an argument, the bundled motor of the case file's model and the
# BATES and finocyl stacks of the two-phase model (their settings in
# tavrum.toml).
if [ $# -gt 0 ]; then
  executa "$1"
else
  executa knsu
  echo
  executa bates
  echo
  executa finocyl
fi
