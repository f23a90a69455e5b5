#!/bin/bash
# The Windows build checked against the native one: cross-builds tavrum.exe
# with mingw-w64, runs it under Wine on the reference cases and a few more,
# and compares what it leaves with what the native build leaves on the same
# cases. The plotter is a stand-in that records the command line it was
# given, so the command lines are checked too, and temp/ must hold no .txt
# after a run of the activation-front grain. The native stand-in is found
# on the PATH, outside the working directory (the native program never runs
# a ./gnuplot/gnuplot); the Windows one is .\gnuplot\gnuplot. A title that
# the Windows program must keep from its plotter (an apostrophe) is run on
# the Windows side alone: no plotter run, one warning a script.
# One case is a bundled example run as it stands, examples/bates: a stack of
# BATES segments in the two-phase model, read from its tavrum.toml; another
# is the same stack with a named propellant and erosive burning; another the
# folder each build's --importa-ric makes of an openMotor file, compared as
# made and then run; another puts a finocyl segment in the stack, and is
# skipped with a word while the native build does not take its keys. Last,
# a second run in a folder where a study works must be refused (status 30),
# and Ctrl-C must end the study (status 130) with the previous set whole.
#
# Byte for byte: exit status, console, standard error, the plot scripts, the
# plotter's command lines, the names of the files in output/ and temp/, the
# grain outline, the header of the time series, everything a failed run
# leaves. The time series rows, the summary, the thrust-curve file and the
# frame files hold what the math library computed, and pow and log10 of the Windows C runtime are
# not glibc's: there the records, their lengths, the CR LF ends, the labels
# and the step index must be the same bytes, and every number must agree to
# within a relative `tolerancia` (below); the solver's last pressure change
# dp, which follows the path of the trials, to within the case's tolerance
# on it (record 16), and the trial count only for its form. A case in the
# two-phase model is held to `tolerancia_bifasico`: its solver tests the
# sign of the balance near the root, which a last bit of pow may flip, and
# the bracket then closes on the other side, within the case's tolerance.
#
# Installs what it needs (as root, from Debian's packages). When the cross
# compiler or Wine cannot be installed or started it says
# "Windows check skipped: <reason>" and exits 0; any difference exits 1.
#
# Work goes to build-wine/ (or $TAVRUM_WINDOWS_DIR): cross/ and native/
# builds, the Wine prefix, and one folder per case with the native and the
# Windows working directory side by side.
set -u
cd "$(dirname "$0")/.."
raiz=$(pwd)
base=${TAVRUM_WINDOWS_DIR:-$raiz/build-wine}
# Largest relative difference allowed between the numbers the two builds
# write: the two C runtimes' pow, log and log10 differ in the last bit of some
# results, which has shown as relative differences of a few 1e-12 in the
# 16-digit figures; a constant wrong in any printed digit is far beyond it.
tolerancia=1e-9
tolerancia_bifasico=1e-6
inicio=$(date +%s)

pula() {
  echo "Windows check skipped: $*"
  exit 0
}

# --- Tools -----------------------------------------------------------------

acha_wine() {
  for w in wine64 /usr/lib/wine/wine64 wine; do
    if command -v "$w" >/dev/null 2>&1; then
      command -v "$w"
      return 0
    fi
  done
  return 1
}

falta=""
command -v x86_64-w64-mingw32-g++-posix >/dev/null 2>&1 || falta="$falta g++-mingw-w64-x86-64"
acha_wine >/dev/null || falta="$falta wine64"
command -v cmake >/dev/null 2>&1 || falta="$falta cmake"
command -v g++ >/dev/null 2>&1 || falta="$falta g++"
command -v make >/dev/null 2>&1 || falta="$falta make"
command -v python3 >/dev/null 2>&1 || falta="$falta python3"
# toml++ is header-only: the cross build compiles the build machine's headers.
[ -f /usr/include/toml++/toml.h ] || [ -f /usr/local/include/toml++/toml.h ] ||
  falta="$falta libtomlplusplus-dev"
# So are the Boost headers that unite a cross-section's pieces.
[ -f /usr/include/boost/geometry.hpp ] || falta="$falta libboost-dev"
# yaml-cpp reads openMotor's files: the native build links Debian's, the
# Windows one a build of Debian's source package of the same version (below),
# which dpkg-source unpacks.
[ -f /usr/include/yaml-cpp/yaml.h ] || falta="$falta libyaml-cpp-dev"
command -v dpkg-source >/dev/null 2>&1 || falta="$falta dpkg-dev"
if [ -n "$falta" ]; then
  [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null 2>&1 ||
    pula "missing$falta and not root on a Debian system to install it"
  echo "installing:$falta"
  apt-get update -qq >/dev/null 2>&1 || pula "apt-get update failed"
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $falta \
    >"$base.apt.log" 2>&1 || pula "could not install$falta (see $base.apt.log)"
  rm -f "$base.apt.log"
fi
command -v x86_64-w64-mingw32-g++-posix >/dev/null 2>&1 ||
  pula "no x86_64-w64-mingw32-g++-posix after installing g++-mingw-w64-x86-64"
wine=$(acha_wine) || pula "no wine64 after installing it"

command -v python3 >/dev/null 2>&1 || pula "no python3 after installing it"

mkdir -p "$base"
export WINEPREFIX="$base/prefix" WINEARCH=win64 WINEDEBUG=-all
# No Mono or Gecko: nothing here needs them, and their installers would ask.
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY
wineserver=$(dirname "$wine")/wineserver
[ -x "$wineserver" ] || wineserver=$(command -v wineserver || true)
fim_wine() {
  [ -n "$wineserver" ] && [ -x "$wineserver" ] && "$wineserver" -k >/dev/null 2>&1
}
trap fim_wine EXIT

# The first start of a prefix builds it, which takes a while.
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "preparing the Wine prefix $WINEPREFIX"
  timeout 600 "$wine" wineboot --init >"$base/wineboot.log" 2>&1 ||
    pula "wineboot failed (see $base/wineboot.log)"
fi
teste=$(timeout 120 "$wine" cmd.exe /c echo wine-ok 2>/dev/null | tr -d '\r')
[ "$teste" = wine-ok ] || pula "Wine does not run cmd.exe (got '$teste')"

# --- yaml-cpp for Windows ----------------------------------------------------

# Debian has no mingw-w64 build of yaml-cpp, and libyaml-cpp-dev holds the
# build machine's library. The Windows build links one made here: Debian's
# source package of the version installed (apt-get source yaml-cpp=VERSION,
# which checks it against the archive's signed index and applies Debian's
# patches), cross-compiled with the project's toolchain file as a static
# library and installed in $base/yaml-cpp/mingw-VERSION, kept for the next
# run. The source comes through a private apt setup: deb-src entries made
# from the system's deb entries, with lists and cache in $base/yaml-cpp/apt,
# so /etc/apt is left as it is. When the source cannot be had, the import
# case is skipped with the reason and the rest is checked; when it cannot be
# built, the check fails.
yaml_cmake=""
yaml_falta=""
prepara_yaml() {
  local versao pasta inst apt fonte f
  versao=$(dpkg-query -W -f='${source:Version}' libyaml-cpp-dev 2>/dev/null)
  [ -n "$versao" ] || { yaml_falta="libyaml-cpp-dev is not installed"; return; }
  pasta="$base/yaml-cpp"
  inst="$pasta/mingw-$versao"
  if [ ! -f "$inst/lib/cmake/yaml-cpp/yaml-cpp-config.cmake" ]; then
    echo "building yaml-cpp $versao for mingw-w64 from Debian's source package"
    apt="$pasta/apt"
    rm -rf "$apt" "$pasta/fonte" "$pasta/cross"
    mkdir -p "$apt/fontes" "$apt/listas/partial" "$apt/cache/archives/partial" "$pasta/fonte"
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
      [ -f "$f" ] && sed -n 's/^[[:space:]]*deb\([[:space:]]\)/deb-src\1/p' "$f"
    done >"$apt/fontes/debian-src.list"
    for f in /etc/apt/sources.list.d/*.sources; do
      [ -f "$f" ] && sed 's/^Types:.*/Types: deb-src/' "$f" >"$apt/fontes/${f##*/}"
    done
    local opcoes=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt/fontes"
      -o "Dir::State::Lists=$apt/listas" -o "Dir::Cache=$apt/cache" -o APT::Sandbox::User=root)
    # A third-party entry without sources fails its part of the update; the
    # source fetch below says whether Debian's came.
    apt-get "${opcoes[@]}" update >"$pasta/apt.log" 2>&1
    (cd "$pasta/fonte" && apt-get "${opcoes[@]}" source "yaml-cpp=$versao") >>"$pasta/apt.log" 2>&1 || {
      yaml_falta="apt-get source yaml-cpp=$versao failed (see $pasta/apt.log)"
      return
    }
    fonte=$(find "$pasta/fonte" -mindepth 1 -maxdepth 1 -type d -name 'yaml-cpp-*' | head -n 1)
    [ -f "$fonte/CMakeLists.txt" ] || { yaml_falta="no yaml-cpp source in $pasta/fonte"; return; }
    cmake -S "$fonte" -B "$pasta/cross" -DCMAKE_TOOLCHAIN_FILE="$raiz/cmake/mingw-w64-x86_64.cmake" \
      -DCMAKE_BUILD_TYPE=Release -DYAML_BUILD_SHARED_LIBS=OFF -DYAML_CPP_BUILD_TESTS=OFF \
      -DYAML_CPP_BUILD_TOOLS=OFF -DCMAKE_INSTALL_PREFIX="$inst" >"$pasta/cross.log" 2>&1 &&
      cmake --build "$pasta/cross" -j2 >>"$pasta/cross.log" 2>&1 &&
      cmake --install "$pasta/cross" >>"$pasta/cross.log" 2>&1 || {
      rm -rf "$inst"
      cat "$pasta/cross.log"
      echo "FAILED: yaml-cpp $versao for mingw-w64"
      exit 1
    }
  fi
  yaml_cmake="-Dyaml-cpp_DIR=$inst/lib/cmake/yaml-cpp"
}
prepara_yaml
[ -n "$yaml_falta" ] && echo "yaml-cpp for Windows not built: $yaml_falta; the import case is skipped"

# --- Builds ----------------------------------------------------------------

echo "building tavrum.exe (mingw-w64) and the native tavrum"
cmake -S . -B "$base/cross" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=Release -DTAVRUM_TESTS=OFF ${yaml_cmake:+"$yaml_cmake"} >"$base/cross.log" 2>&1 &&
  cmake --build "$base/cross" -j2 >>"$base/cross.log" 2>&1 || {
  cat "$base/cross.log"
  echo "FAILED: the Windows build"
  exit 1
}
cmake -S . -B "$base/native" -DCMAKE_BUILD_TYPE=Release -DTAVRUM_TESTS=OFF \
  >"$base/native.log" 2>&1 &&
  cmake --build "$base/native" -j2 >>"$base/native.log" 2>&1 || {
  cat "$base/native.log"
  echo "FAILED: the native build"
  exit 1
}
exe="$base/cross/tavrum.exe"
nativo="$base/native/tavrum"

# --- Cases -----------------------------------------------------------------

# Stand-in plotters. Both keep a copy of temp/ as it is when they run (so the
# frame files can be compared after the clean-up has removed them), note
# each run, write "x" and CR LF to each picture the script's "set out"
# records name (the program warns of a picture its plotter did not leave)
# and end with status 0; the Windows one also records its arguments, one
# line per run. The redirection comes first so that no argument is taken
# for a handle.
plotter_posix=$(cat <<'FIM'
#!/bin/sh
/bin/mkdir -p capturados
/bin/cp temp/*.txt capturados/ 2>/dev/null
cr=$(printf '\r')
while IFS= read -r l; do
  l=${l%"$cr"}
  case "$l" in *"set out '"*) f=${l#*"set out '"}; printf 'x\r\n' >"${f%"'"}"
    printf '%s\r\n' "${f%"'"}" >>registro.txt ;; esac
done
echo run >>execucoes.txt
FIM
)
plotter_bat=$(cat <<'FIM'
@echo off
>>execucoes.txt echo run
>>argumentos.txt echo %*
if not exist capturados mkdir capturados
copy temp\*.txt capturados\ >nul 2>nul
for /f "usebackq tokens=1,2 delims='" %%a in (%1) do if "%%a"==" set out " call :figura "%%b"
exit /b 0
:figura
echo x>%1
>>registro.txt echo %~1
exit /b 0
FIM
)
# Puts the stand-in plotter in DIR/gnuplot, as the Windows build looks for it.
instala_bat() {
  mkdir -p "$1/gnuplot"
  printf '%s' "$plotter_bat" | sed 's/$/\r/' >"$1/gnuplot/gnuplot.bat"
}

# A title of 60 characters: its scripts' records hold it whole, so Windows
# plots it as the native program does.
longo=$(printf 's%.0s' $(seq 60))

# name | folder of tests/golden, a folder of the repository (with a /)
# whose files are copied as they stand, or ric:FILE for the folder that each
# build's --importa-ric makes of an openMotor file of the repository |
# changes to caso.txt, or @FUNCTION that changes a repository folder |
# folders to create | trimmed title | 1 when the case is skipped while the
# native build refuses its tavrum.toml (status 70): keys the reader is yet
# to take
casos=(
  "bates-knsu|bates-knsu||output temp|bates"
  "endburner-table|endburner-table||output temp|endburner"
  "tube-all|tube-all||output temp|tubo todo"
  "cylinder-powder|cylinder-powder||output temp|cilindro"
  "four-segments|four-segments||output temp|quatro segmentos"
  "activation|activation||output temp|frente"
  "titulo-com-brancos|bates-knsu|1='  motor A  ';14=400|output temp|motor A"
  "titulo-longo|bates-knsu|1='$longo';14=400|output temp|$longo"
  "ativacao-sem-quadros|activation|7=0|output temp|frente"
  "ativacao-quadro-a-quadro|activation|7=1;14=40|output temp|frente"
  "fim-de-arquivo|bates-knsu|corta=12|output temp|"
  "erro-de-sintaxe|bates-knsu|2=0.010::|output temp|"
  "sem-output|bates-knsu||temp|"
  "sem-temp|activation||output|"
  "celulas-invalidas|activation|8=0.0|output temp|"
  "bates-bifasico|examples/bates||output temp|bates"
  "knsb-erosiva|examples/bates|@knsb_erosiva|output temp|bates"
  "importa-ric|ric:tests/ric/bates54.ric||output temp|bates54"
  "finocyl|examples/bates|@finocyl|output temp|bates|1"
)

# The bundled stack with a named propellant (whose figures replace the case
# file's) and erosive burning, in the two-phase model.
knsb_erosiva() {
  cat >>"$1/tavrum.toml" <<'TOML'

[propelente]
nome = "KNSB"

[erosao]
alfa = 5e-5
beta = 53
TOML
}

# The bundled stack with a finocyl segment at its head: six fins of 3 mm by
# 8 mm on a 12 mm core.
finocyl() {
  awk '/^\[grao\]/ { pula = 1; next } /^\[/ { pula = 0 } !pula' "$1/tavrum.toml" >"$1/tavrum.toml.novo"
  cat >>"$1/tavrum.toml.novo" <<'TOML'

[[grao.segmento]]
forma = "finocyl"
De = 0.046
Di = 0.012
L = 0.072
aletas = 6
largura_aleta = 0.003
comprimento_aleta = 0.008

[[grao.segmento]]
De = 0.046
Di = 0.022
L = 0.072

[[grao.segmento]]
De = 0.046
Di = 0.022
L = 0.072
TOML
  mv "$1/tavrum.toml.novo" "$1/tavrum.toml"
}

# Writes the case file `$1/caso.txt` from `$2` with the changes `$3`:
# "N=value" puts value in place of record N's value, "corta=N" keeps only
# the first N records.
prepara_caso() {
  local destino=$1 origem=$2 mudancas=$3
  cp "$origem" "$destino"
  local IFS=';'
  for m in $mudancas; do
    local chave=${m%%=*} valor=${m#*=}
    if [ "$chave" = corta ]; then
      head -n "$valor" "$destino" >"$destino.novo"
    else
      awk -v n="$chave" -v v="$valor" 'NR == n { $0 = v substr($0, index($0, " ")) } 1' \
        "$destino" >"$destino.novo"
    fi
    mv "$destino.novo" "$destino"
  done
}

monta_diretorio() {
  local dir=$1 golden=$2 mudancas=$3 pastas=$4
  rm -rf "$dir"
  mkdir -p "$dir"
  if [ "${golden#ric:}" != "$golden" ]; then
    : # made by the import
  elif [ "${golden#*/}" != "$golden" ]; then
    # A folder of the repository: its files, not what a run left in it.
    find "$raiz/$golden" -maxdepth 1 -type f -exec cp {} "$dir/" \;
    [ "${mudancas#@}" != "$mudancas" ] && "${mudancas#@}" "$dir"
  else
    cp "$raiz/tests/golden/$golden/input/"* "$dir/"
    prepara_caso "$dir/caso.txt" "$raiz/tests/golden/$golden/input/caso.txt" "$mudancas"
  fi
  for p in $pastas; do mkdir -p "$dir/$p"; done
}

falhas=0
falha() {
  echo "  DIFFERS ($1): $2"
  falhas=$((falhas + 1))
}

# The files of output/ and of the copy of temp/, native against Windows
# (python3 compara.py case native-folder windows-folder title tolerance
# figures-file): exits with the number of differences, after writing one line
# per difference and, when the case has numeric files, one line of figures.
cat >"$base/compara.py" <<'FIM'
# Compares what the native and the Windows build left in one case.
# Arguments: case name, native folder, Windows folder, trimmed title,
# relative tolerance, file to append the case's figures to.
import os, re, sys

caso, dn, dw, titulo, tolerancia, resumo = sys.argv[1:7]
tolerancia = float(tolerancia)
falhas = 0

def falha(texto):
    global falhas
    falhas += 1
    print(f"  DIFFERS ({caso}): {texto}")

# A number as the program writes it: integer, fixed, scientific with E, or
# with a three-digit exponent and no E. NaN, Infinity and asterisks are not
# numbers here, so they must be the same bytes on both sides.
NUMERO = re.compile(rb"[+-]?(?:\d+\.?\d*|\.\d+)(?:[eEdD][+-]?\d+|([+-])\d{3})?")

def numero(t):
    m = NUMERO.fullmatch(t)
    if not m:
        return None
    s = t.decode().replace("d", "e").replace("D", "e")
    if m.group(1):
        s = s[: m.start(1)] + "e" + s[m.start(1):]
    return float(s)

def relativa(a, b):
    m = max(abs(a), abs(b))
    return abs(a - b) / m if m else 0.0

# The case's solver tolerance (record 16 of the case file, which the first
# value of tavrum_1p4.in names): a pressure step counts as converged once
# its last change dp is below it.
def tol_solver():
    try:
        with open(os.path.join(dn, "tavrum_1p4.in"), "rb") as f:
            nome = f.read().split(b"\n")[0].split()[0].strip(b"'\"").decode()
        with open(os.path.join(dn, nome), "rb") as f:
            return numero(f.read().split(b"\n")[15].split()[0])
    except (OSError, IndexError, AttributeError, UnicodeDecodeError):
        return None

TOL = tol_solver()

class Figuras:
    def __init__(self):
        self.maior = 0.0      # largest relative difference, dp aside
        self.onde = ""
        self.maior_dp = 0.0   # dp's largest absolute difference (Pa)
        self.dp = 0.0         # dp's largest, converged or not (shown only)
        self.registros = 0    # records that differ in digits only

fig = Figuras()

def registros(nome, dados):
    if not dados.endswith(b"\r\n"):
        falha(f"{nome}: does not end with CR LF")
        return None
    r = dados[:-2].split(b"\r\n")
    for i, x in enumerate(r):
        if b"\r" in x or b"\n" in x:
            falha(f"{nome}: record {i + 1} has a CR or LF inside")
            return None
    return r

def compara_numeros(nome, i, u, v, campo, dp=False):
    """u, v: the bytes of one field or token on each side; returns a problem or None."""
    a, b = numero(u.strip()), numero(v.strip())
    if a is None or b is None:
        return f"'{u.decode('cp1252')}' against '{v.decode('cp1252')}'"
    r = relativa(a, b)
    if dp:
        # The size of the last trial follows the path of the trials: the two
        # sides agree on it to within the tolerance the case asks of it.
        fig.dp = max(fig.dp, r)
        fig.maior_dp = max(fig.maior_dp, abs(a - b))
        if TOL is None or abs(a - b) > TOL:
            return f"dp {u.strip().decode()} against {v.strip().decode()} (tolerance {TOL})"
        return None
    if r > fig.maior:
        fig.maior = r
        fig.onde = f"{nome} record {i + 1} {campo}: {u.strip().decode()} / {v.strip().decode()}"
    if r > tolerancia:
        return f"{u.strip().decode()} against {v.strip().decode()} (relative {r:.2g})"
    return None

# Fields of a time-series row: (first column, width, name), from column 0.
CAMPOS = [(0, 8, "i")] + [(8 + 15 * k, 15, n) for k, n in enumerate(
    ["t", "Fd", "r", "p", "Kn", "fmt", "Ve", "x", "Cf", "Is", "dp"])] + [
    (173, 8, "iteracoes"), (181, 15, "a"), (196, 15, "n")]
LARGURA = 211

def compara_serie(nome, ra, rb):
    problemas = []
    if ra[0] != rb[0]:
        problemas.append("header record differs")
    for i in range(1, len(ra)):
        x, y = ra[i], rb[i]
        if x == y:
            continue
        if len(x) != LARGURA:
            problemas.append(f"record {i + 1} is {len(x)} characters long")
            continue
        for ini, w, campo in CAMPOS:
            u, v = x[ini:ini + w], y[ini:ini + w]
            if u == v:
                continue
            if campo == "i":
                problemas.append(f"record {i + 1}: step index '{u.decode()}' against '{v.decode()}'")
                continue
            # Right-aligned: both end in the field's last column.
            if u.endswith(b" ") or v.endswith(b" ") or b" " in u.strip() or b" " in v.strip():
                problemas.append(f"record {i + 1} {campo}: '{u.decode()}' against '{v.decode()}'")
                continue
            if campo == "iteracoes":
                # The trial count follows the pressures; it may differ.
                if not (u.strip().isdigit() and v.strip().isdigit()):
                    problemas.append(f"record {i + 1} {campo}: '{u.decode()}' against '{v.decode()}'")
                continue
            p = compara_numeros(nome, i, u, v, campo, dp=(campo == "dp"))
            if p:
                problemas.append(f"record {i + 1} {campo}: {p}")
        fig.registros += 1
    return problemas

def compara_registros(nome, ra, rb):
    """Summary and frame files: the same tokens at the same places; numbers
    end in the same column, everything else is the same bytes."""
    problemas = []
    for i, (x, y) in enumerate(zip(ra, rb)):
        if x == y:
            continue
        ta = [(m.start(), m.end(), m.group()) for m in re.finditer(rb"[^ ]+", x)]
        tb = [(m.start(), m.end(), m.group()) for m in re.finditer(rb"[^ ]+", y)]
        if len(ta) != len(tb):
            problemas.append(f"record {i + 1}: {len(ta)} against {len(tb)} items")
            continue
        for k, ((ia, fa, u), (ib, fb, v)) in enumerate(zip(ta, tb)):
            if u == v and ia == ib:
                continue
            if numero(u) is None or numero(v) is None:
                problemas.append(f"record {i + 1}: '{u.decode('cp1252')}' against '{v.decode('cp1252')}'")
            elif fa != fb:
                problemas.append(f"record {i + 1}: '{u.decode()}' ends in column {fa}, '{v.decode()}' in {fb}")
            else:
                p = compara_numeros(nome, i, u, v, f"item {k + 1}")
                if p:
                    problemas.append(f"record {i + 1} item {k + 1}: {p}")
        fig.registros += 1
    return problemas

def arquivos(raiz):
    lista = []
    for d, _, fs in os.walk(raiz):
        for f in fs:
            lista.append(os.path.relpath(os.path.join(d, f), raiz))
    return sorted(lista)

numericos = identicos = 0

# output/ and the copy of temp/ the plotter took. The time series, the
# summary and the frame files hold what the math library computed; every
# other file (plot scripts, grain outline, anything an error left) must be
# the same bytes.
for pasta, rotulo in (("output", "output"), ("capturados", "temp/ as the plotter saw it")):
    a, b = os.path.join(dn, pasta), os.path.join(dw, pasta)
    la, lb = arquivos(a), arquivos(b)
    if la != lb:
        so_n = sorted(set(la) - set(lb))
        so_w = sorted(set(lb) - set(la))
        falha(f"{rotulo}: only native has {so_n[:5]}, only Windows has {so_w[:5]}")
        continue
    estritos = []
    for f in la:
        with open(os.path.join(a, f), "rb") as h:
            da = h.read()
        with open(os.path.join(b, f), "rb") as h:
            db = h.read()
        serie = titulo and pasta == "output" and f == titulo + ".txt"
        numerico = serie or (titulo and pasta == "output" and f in (titulo + "_resultados.txt",
                                                                    titulo + ".eng")) \
            or (pasta == "capturados" and re.fullmatch(r"\d+\.txt", f))
        if not numerico:
            if da != db:
                estritos.append(f)
            continue
        numericos += 1
        if da == db:
            identicos += 1
            continue
        nome = f"{pasta}/{f}"
        ra, rb = registros(nome + " (native)", da), registros(nome + " (Windows)", db)
        if ra is None or rb is None:
            continue
        if len(ra) != len(rb):
            falha(f"{nome}: {len(ra)} records native, {len(rb)} Windows")
            continue
        comprimentos = [i + 1 for i, (x, y) in enumerate(zip(ra, rb)) if len(x) != len(y)]
        if comprimentos:
            falha(f"{nome}: records of other lengths: {comprimentos[:5]}")
            continue
        problemas = compara_serie(nome, ra, rb) if serie else compara_registros(nome, ra, rb)
        if problemas:
            falha(f"{nome}: {len(problemas)} differences beyond digits: " + "; ".join(problemas[:3]))
    if estritos:
        falha(f"{rotulo}: {len(estritos)} of {len(la)} files differ byte for byte: {estritos[:3]}")

if numericos:
    print(f"  numeric files: {identicos} of {numericos} byte-identical; {fig.registros} records differ "
          f"in digits only; largest relative difference {fig.maior:.2g}"
          + (f" ({fig.onde})" if fig.onde else "")
          + (f"; the solver's last change dp: relative {fig.dp:.2g}, {fig.maior_dp:.2g} Pa"
             if fig.dp else ""))
with open(resumo, "a") as h:
    h.write(f"{caso} {numericos} {identicos} {fig.maior!r} {fig.dp!r} {falhas} {tolerancia!r}\n")
sys.exit(min(falhas, 100))
FIM
: >"$base/resumo.txt"

# Standard input with the Windows paths under the folder $1 (Z:\... under
# Wine) written relative to it, with forward slashes, and no CR.
sem_prefixo_windows() {
  tr -d '\r' | PREFIXO="Z:$(printf '%s' "$1" | tr / '\\')\\" awk '{
      p = ENVIRON["PREFIXO"]
      while (i = index($0, p)) {
        r = substr($0, i + length(p)); c = match(r, /[ ,;:]|$/)
        m = substr(r, 1, c - 1); gsub(/\\/, "/", m)
        $0 = substr($0, 1, i - 1) m substr(r, c)
      }
      print }'
}

# The import of an openMotor file by each build, each in a folder of its
# own: the same status, report, warnings and files made; the folders made
# become the case's working folders. Returns 1 when there is no folder to
# run.
importa() {
  local nome=$1 ric=$2 d=$base/casos/$1
  local arq=${ric##*/} lado s_n s_w
  rm -rf "$d"
  for lado in nativo windows; do
    mkdir -p "$d/importa-$lado"
    cp "$raiz/$ric" "$d/importa-$lado/"
  done
  (cd "$d/importa-nativo" && "$nativo" --importa-ric "$arq" "motor novo" \
    >"$d/importa-nativo.stdout" 2>"$d/importa-nativo.stderr")
  s_n=$?
  (cd "$d/importa-windows" && timeout 300 "$wine" "$exe" --importa-ric "$arq" "motor novo" \
    >"$d/importa-windows.stdout" 2>"$d/importa-windows.stderr")
  s_w=$?
  echo "$nome: the import's exit status $s_n native, $s_w Windows"
  [ "$s_n" = "$s_w" ] || falha "$nome" "the import's exit status $s_n native, $s_w Windows"
  # The report names the file and the folder by their full paths, and ends
  # with the command that runs the folder, which names the program and is
  # quoted for each system's shell (cmd.exe takes double quotes).
  local rn rw
  rn=$(sed "s|$d/importa-nativo/||g" "$d/importa-nativo.stdout" | sed '$d')
  rw=$(sem_prefixo_windows "$d/importa-windows" <"$d/importa-windows.stdout" | sed '$d')
  [ -n "$rn" ] && [ "$rn" = "$rw" ] ||
    falha "$nome" "the import's report: native [$rn], Windows [$rw]"
  rn=$(tail -n 1 "$d/importa-nativo.stdout")
  rw=$(tail -n 1 "$d/importa-windows.stdout" | tr -d '\r')
  [ "$rn" = "  $nativo 'motor novo'" ] || falha "$nome" "the command that runs it, native: [$rn]"
  [ "$rw" = "  Z:$(printf '%s' "$exe" | tr / '\\') \"motor novo\"" ] ||
    falha "$nome" "the command that runs it, Windows: [$rw]"
  rn=$(cat "$d/importa-nativo.stderr")
  rw=$(tr -d '\r' <"$d/importa-windows.stderr")
  [ "$rn" = "$rw" ] || falha "$nome" "the import's warnings: native [$rn], Windows [$rw]"
  if [ "$s_n" != 0 ] || [ ! -d "$d/importa-nativo/motor novo" ] ||
    [ ! -d "$d/importa-windows/motor novo" ]; then
    falha "$nome" "no folder to run: the import ended with status $s_n native, $s_w Windows"
    return 1
  fi
  local feitos
  feitos=$(diff -r "$d/importa-nativo/motor novo" "$d/importa-windows/motor novo" 2>&1) ||
    falha "$nome" "the folders made differ: $(printf '%s' "$feitos" | head -n 3)"
  echo "  made: $(cd "$d/importa-nativo/motor novo" && find . -type f | sort | tr '\n' ' ')"
  mv "$d/importa-nativo/motor novo" "$d/nativo"
  mv "$d/importa-windows/motor novo" "$d/windows"
}

pulados=0
for linha in "${casos[@]}"; do
  IFS='|' read -r nome golden mudancas pastas titulo condicional <<<"$linha"
  d="$base/casos/$nome"
  dn="$d/nativo"
  dw="$d/windows"
  if [ "${golden#ric:}" != "$golden" ]; then
    if [ -n "$yaml_falta" ]; then
      echo "$nome: skipped, no yaml-cpp for Windows: $yaml_falta"
      pulados=$((pulados + 1))
      continue
    fi
    importa "$nome" "${golden#ric:}" || continue
    for p in $pastas; do mkdir -p "$dn/$p" "$dw/$p"; done
  else
    monta_diretorio "$dn" "$golden" "$mudancas" "$pastas"
    monta_diretorio "$dw" "$golden" "$mudancas" "$pastas"
  fi
  mkdir -p "$d/plotter-nativo"
  printf '%s' "$plotter_posix" >"$d/plotter-nativo/gnuplot"
  chmod +x "$d/plotter-nativo/gnuplot"
  instala_bat "$dw"

  (cd "$dn" && PATH="$d/plotter-nativo:/usr/bin:/bin" "$nativo" >"$d/nativo.stdout" 2>"$d/nativo.stderr")
  sn=$?
  if [ "$condicional" = 1 ] && [ "$sn" != 0 ]; then
    if [ "$sn" = 70 ] && grep -q 'chave desconhecida' "$d/nativo.stderr"; then
      echo "$nome: skipped, the native build does not take its tavrum.toml yet (status 70):" \
        "$(tail -n 1 "$d/nativo.stderr" | sed 's/^ *//')"
      pulados=$((pulados + 1))
    else
      falha "$nome" "the native build refuses it (status $sn): $(tr '\n' ' ' <"$d/nativo.stderr")"
    fi
    continue
  fi
  (cd "$dw" && timeout 300 "$wine" "$exe" >"$d/windows.stdout" 2>"$d/windows.stderr")
  sw=$?
  echo "$nome: exit status $sn native, $sw Windows"

  [ "$sn" = "$sw" ] || falha "$nome" "exit status $sn native, $sw Windows"
  cmp -s "$d/nativo.stdout" "$d/windows.stdout" ||
    falha "$nome" "console: $(cmp "$d/nativo.stdout" "$d/windows.stdout" 2>&1 | sed 's/.* differ: //')"

  # Standard error: the fatal error's one line, whose file path is the
  # working directory's on each side (Z:\... under Wine) and which the
  # Windows C library ends with CR LF. cmd.exe's own complaint when del finds
  # no .txt in temp\ is its own business and is left out.
  en=$(sed "s|$dn/||" "$d/nativo.stderr")
  ew=$(tr -d '\r' <"$d/windows.stderr" | grep -v -F 'temp\*.txt' |
    PREFIXO="Z:$(printf '%s' "$dw" | tr / '\\')\\" awk '{
      p = ENVIRON["PREFIXO"]; i = index($0, p)
      if (i) { r = substr($0, i + length(p)); gsub(/\\/, "/", r); $0 = substr($0, 1, i - 1) r }
      print }')
  [ "$en" = "$ew" ] || falha "$nome" "standard error: native [$en], Windows [$ew]"
  grep -F 'temp\*.txt' "$d/windows.stderr" | tr -d '\r' | sed "s/^/  cmd.exe says: /"

  tol_caso=$tolerancia
  grep -Eq '^[[:space:]]*escoamento[[:space:]]*=[[:space:]]*"bifasico"' "$dn/tavrum.toml" 2>/dev/null &&
    tol_caso=$tolerancia_bifasico
  python3 "$base/compara.py" "$nome" "$dn" "$dw" "$titulo" "$tol_caso" "$base/resumo.txt"
  falhas=$((falhas + $?))
  ln=$(ls -A "$dn/temp" 2>/dev/null)
  lw=$(ls -A "$dw/temp" 2>/dev/null)
  [ "$ln" = "$lw" ] || falha "$nome" "temp/ after the run: native [$(echo $ln)], Windows [$(echo $lw)]"
  for lado in "$dn" "$dw"; do
    if [ -d "$lado/temp" ] && ls "$lado/temp" | grep -qi '\.txt$'; then
      falha "$nome" "${lado##*/}/temp still holds .txt files: $(ls "$lado/temp" | head -3)"
    fi
  done
  rn=$(cat "$dn/execucoes.txt" 2>/dev/null | wc -l)
  rw=$(cat "$dw/execucoes.txt" 2>/dev/null | wc -l)
  [ "$rn" = "$rw" ] || falha "$nome" "plotter runs: $rn native, $rw Windows"

  # The pictures the plotter was asked to draw (each script's set out),
  # the same on both sides and in the same order, the five at least when
  # the run ended well; and on Windows every run of the plotter reads the
  # titled copy in temp\.
  esperado=$(tr -d '\r' <"$dn/registro.txt" 2>/dev/null; echo x)
  gravado=$(tr -d '\r' <"$dw/registro.txt" 2>/dev/null; echo x)
  [ "${gravado%x}" = "${esperado%x}" ] ||
    falha "$nome" "pictures asked for: native [${esperado%x}], Windows [${gravado%x}]"
  if [ "$sn" = 0 ]; then
    for cauda in _forca.png _pressao.png _Kn.png fm.png ve.png; do
      grep -qxF "./output/$titulo$cauda" <<<"${gravado%x}" ||
        falha "$nome" "no picture ./output/$titulo$cauda asked for"
    done
  fi
  argumentos=$(tr -d '\r' <"$dw/argumentos.txt" 2>/dev/null | sort -u)
  [ -z "$argumentos" ] || [ "$argumentos" = '"./temp/grafico.gnu"' ] ||
    falha "$nome" "plotter arguments: [$argumentos], not the copy in temp"
done

# The system directory, as GetSystemDirectory gives it.
diretorio_sistema() {
  "$wine" cmd.exe /c echo %SystemRoot%\\system32 2>/dev/null | tr -d '\r'
}
# The whole command lines that cmd.exe receives, as Wine's process trace
# shows them (when this Wine's trace has them).
rastreia() {
  local nome=$1 golden=$2 mudancas=$3
  local d="$base/casos/$nome-rastro"
  monta_diretorio "$d" "$golden" "$mudancas" "output temp"
  instala_bat "$d"
  (cd "$d" && WINEDEBUG=-all,trace+process timeout 300 "$wine" "$exe" >/dev/null 2>"$d.rastro")
  # Wine writes the line as a C string: \\ for \ and \" for ".
  local linhas sistema esperado=""
  linhas=$(sed -n 's/.*CreateProcessInternalW app (null) cmdline L"\(.*cmd\.exe .*\)"$/\1/p' \
    "$d.rastro" | sed 's/\\\\/\\/g; s/\\"/"/g')
  sistema=$(diretorio_sistema)
  local n
  n=$(tr -d '\r' <"$d/registro.txt" 2>/dev/null | wc -l)
  for _ in $(seq "$n"); do
    esperado+="$sistema\\cmd.exe /c .\\gnuplot\\gnuplot \"./temp/grafico.gnu\""$'\n'
  done
  [ "$golden" = activation ] && esperado+="$sistema\\cmd.exe /c del .\\temp\\*.txt"$'\n'
  if ! grep -q 'CreateProcessInternalW' "$d.rastro"; then
    echo "$nome: no process trace from this Wine, command lines not traced"
  elif [ "$linhas"$'\n' != "$esperado" ]; then
    falha "$nome" "command lines: expected [$esperado], traced [$linhas]"
  else
    echo "$nome: the command lines cmd.exe received (Wine's trace):"
    printf '%s\n' "$linhas" | sed 's/^/  /'
  fi
}
# A title with a blank; the animation and the clean-up of the
# activation-front grain.
rastreia titulo-com-brancos bates-knsu "1='  motor A  ';14=400"
rastreia activation activation ""

# A title the Windows plotter must not read: an apostrophe (with a double
# quote or a backquote, the command line's quoting is at stake). The program
# writes every script, runs no plotter, warns once per script naming the
# script, and ends normally. Only the Windows side: the native program plots
# it.
recusa() {
  local nome=$1 mudancas=$2 titulo=$3 motivo=$4
  local d="$base/casos/$nome"
  monta_diretorio "$d" bates-knsu "$mudancas" "output temp"
  instala_bat "$d"
  (cd "$d" && timeout 300 "$wine" "$exe" >"$d.stdout" 2>"$d.stderr")
  local s=$?
  echo "$nome: exit status $s, $(tr -d '\r' <"$d.stderr" | grep -c '^aviso: ') warnings"
  [ "$s" = 0 ] || falha "$nome" "exit status $s"
  [ -e "$d/execucoes.txt" ] && falha "$nome" "the plotter ran: $(tr -d '\r' <"$d/registro.txt")"
  local esperado="" cauda
  for cauda in _forca _pressao _Kn _fm _ve; do
    [ -f "$d/output/$titulo$cauda.gnu" ] || falha "$nome" "no script $titulo$cauda.gnu"
    esperado+="aviso: o plotador nao foi executado para ./output/$titulo$cauda.gnu: $motivo"$'\n'
  done
  for cauda in _forca_pressao _eng; do
    esperado+="aviso: o plotador nao foi executado para ./output/$titulo$cauda.png: $motivo"$'\n'
  done
  local erro
  erro=$(tr -d '\r' <"$d.stderr" | grep -F 'o plotador nao foi executado'; echo x)
  [ "${erro%x}" = "$esperado" ] || falha "$nome" "warnings: expected [$esperado], got [${erro%x}]"
}
recusa titulo-com-apostrofo "1='it''s'" "it's" \
  "o titulo tem apostrofo ('), aspas (\") ou crase (\`); troque esses caracteres no titulo do caso"

# One run at a time in a folder, and what an interrupt leaves. A run leaves
# the previous set; a study that would take hours starts in the same folder
# (its set's temporaries in output/ show that it works); a second run there
# must end at once with status 30, naming the other run, having written
# nothing; then Ctrl-C (Wine hands SIGINT to the console's handler) must end
# the study with status 130, its temporaries removed and the previous set
# whole; and the folder is free again.
trava_e_interrupcao() {
  local nome=trava-e-interrupcao
  local d="$base/casos/$nome"
  monta_diretorio "$d" bates-knsu "" "output temp"
  instala_bat "$d"
  local s
  (cd "$d" && timeout 300 "$wine" "$exe" >"$d.anterior.stdout" 2>"$d.anterior.stderr")
  s=$?
  [ "$s" = 0 ] || { falha "$nome" "the run that makes the previous set: status $s"; return; }
  local antes
  antes=$(cd "$d/output" && sha256sum -- * | sort)

  (cd "$d" && exec "$wine" "$exe" --dispersao --amostras 10000000 \
    >"$d.primeira.stdout" 2>"$d.primeira.stderr") &
  local primeira=$! k
  for k in $(seq 600); do
    ls "$d/output" | grep -q '\.tmp$' && break
    kill -0 "$primeira" 2>/dev/null || break
    sleep 0.5
  done
  if ! ls "$d/output" | grep -q '\.tmp$'; then
    falha "$nome" "the study wrote no temporary file in output/: $(tr '\r\n' '  ' <"$d.primeira.stderr")"
    kill -KILL "$primeira" 2>/dev/null
    wait "$primeira" 2>/dev/null
    return
  fi

  (cd "$d" && timeout 300 "$wine" "$exe" >"$d.segunda.stdout" 2>"$d.segunda.stderr")
  s=$?
  echo "$nome: a second run while a study works in the folder: status $s," \
    "$(tr -d '\r' <"$d.segunda.stderr" | grep -F -m 1 'outra execucao' | sed 's/^ *//')"
  [ "$s" = 30 ] || falha "$nome" "the second run: status $s, not 30"
  grep -q -F 'outra execucao do tavrum usa esta pasta' "$d.segunda.stderr" ||
    falha "$nome" "the second run does not name the other: $(tr '\r\n' '  ' <"$d.segunda.stderr")"
  [ -s "$d.segunda.stdout" ] && falha "$nome" "the second run wrote on the console"
  local agora
  agora=$(cd "$d/output" && ls | grep -v '\.tmp$' | xargs -d '\n' sha256sum -- | sort)
  [ "$agora" = "$antes" ] || falha "$nome" "the second run changed output/"

  kill -INT "$primeira"
  for k in $(seq 120); do
    kill -0 "$primeira" 2>/dev/null || break
    sleep 0.5
  done
  if kill -0 "$primeira" 2>/dev/null; then
    falha "$nome" "the study did not end on SIGINT within 60 s"
    kill -KILL "$primeira" 2>/dev/null
  fi
  wait "$primeira"
  s=$?
  echo "$nome: the study, interrupted: status $s, $(tr -d '\r' <"$d.primeira.stderr" | grep -m 1 '^tavrum: ' | cut -c1-60)"
  [ "$s" = 130 ] || falha "$nome" "the interrupted study: status $s, not 130"
  grep -q -F 'tavrum: interrompido; nada mudou em output/' "$d.primeira.stderr" ||
    falha "$nome" "the interrupted study did not say so: $(tr '\r\n' '  ' <"$d.primeira.stderr")"
  agora=$(cd "$d/output" && sha256sum -- * | sort)
  [ "$agora" = "$antes" ] ||
    falha "$nome" "after the interrupt output/ is not the previous set: $(ls "$d/output" | tr '\n' ' ')"

  (cd "$d" && timeout 300 "$wine" "$exe" >"$d.terceira.stdout" 2>"$d.terceira.stderr")
  s=$?
  [ "$s" = 0 ] || falha "$nome" "a run after the study ended: status $s, the folder is not free"
}
trava_e_interrupcao

# Numeric files over all cases: how many, how many byte-identical, the
# largest relative difference (the solver's last change apart), in the
# cases held to `tolerancia` and in the two-phase ones.
read -r nnum nident maior maiordp maiorbi < <(awk -v t="$tolerancia" '
  { n += $2; id += $3; if ($5 + 0 > mdp) mdp = $5 + 0
    if ($7 + 0 > t + 0) { if ($4 + 0 > mb) mb = $4 + 0 } else if ($4 + 0 > m) m = $4 + 0 }
  END { printf "%d %d %.2g %.2g %.2g\n", n, id, m, mdp, mb }' "$base/resumo.txt" 2>/dev/null)
segundos=$(($(date +%s) - inicio))
feitos=$((${#casos[@]} - pulados))
if [ "$falhas" = 0 ]; then
  echo "Windows check passed: $feitos cases ($pulados skipped), 1 refused title, one run at a time" \
    "and an interrupt in $segundos s; all byte-identical except the" \
    "numeric files, which agree to within a relative $tolerancia (largest difference seen $maior;" \
    "in the two-phase cases within $tolerancia_bifasico, largest $maiorbi;" \
    "relative $maiordp in the solver's last change dp, held to the case's tolerance) and are" \
    "byte-identical in $nident of $nnum"
else
  echo "Windows check FAILED: $feitos cases ($pulados skipped) in $segundos s, $falhas differences"
  exit 1
fi
