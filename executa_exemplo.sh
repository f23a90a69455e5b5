#!/bin/sh
# Builds the program (Release) and runs a bundled example motor, by default
# examples/knsu (./executa_exemplo.sh ativacao for the other); installs what
# it needs and does not find (as root, from Debian's packages): cmake, a C++
# compiler, toml++ and the plotter. Then draws the example's thrust curve
# beside the points its thrust-curve file (.eng) keeps, as
# examples/<example>_curva_eng.png.
set -eu
cd "$(dirname "$0")"

./instala_dependencias.sh cmd:cmake:cmake cmd:g++:g++ cmd:make:make cmd:gnuplot:gnuplot-nox \
  pkg:libtomlplusplus-dev

cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DTAVRUM_TESTS=OFF >/dev/null
cmake --build build-release --target tavrum -j2 >/dev/null

exemplo=${1:-knsu}
build-release/tavrum "examples/$exemplo"

saida="examples/$exemplo/output"
eng=$(ls "$saida"/*.eng | head -n 1)
titulo=$(basename "$eng" .eng)
figura="examples/${exemplo}_curva_eng.png"
# The .eng's comments start with ';' and its header with a letter: only the
# points are read.
gnuplot <<FIM
set term png size 1280, 720
set out '$figura'
set grid
set xlabel 't (s)'
set ylabel 'F (N)'
set key top right
plot '$saida/$titulo.txt' using 2:3 with lines linewidth 2 title 'serie temporal ($titulo.txt)', \
     '< grep "^[0-9]" "$eng"' using 1:2 with linespoints pointtype 7 pointsize 1.5 \
     title 'pontos de $titulo.eng'
FIM

echo
echo "Arquivos do exemplo em $(pwd)/$saida:"
ls -1 "$saida" | grep -v '^\.gitignore$'
echo "Curva de empuxo e pontos do .eng: $(pwd)/$figura"
