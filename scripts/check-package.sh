#!/usr/bin/env bash
# Checks the Debian package that scripts/package.sh made: its contents, the menu entry and the
# AppStream metadata (validated), the manual pages (no groff warning; every verb and option of the
# help is in the page), the installed programs run from a scratch root (dpkg -x): the help, a small
# draw, the user's data folder as the default program folder, the program started as its menu entry
# says; and lintian, whose errors fail the check and whose warnings are listed.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$here/build}"
deb="$(ls -t "$build"/tombolaria_*.deb 2>/dev/null | head -n 1)"
[ -n "$deb" ] || { echo "pacote: nenhum tombolaria_*.deb em $build (rode scripts/package.sh)" >&2; exit 1; }
scratch="$(mktemp -d)"
program_pid=""
cleanup() {
  if [ -n "$program_pid" ]; then stop_program; fi
  rm -rf "$scratch"
}
# The program runs in a session of its own (xvfb-run, Xvfb, the program), ended as one group.
stop_program() {
  kill -- "-$program_pid" 2>/dev/null || true
  wait "$program_pid" 2>/dev/null || true
  program_pid=""
}
trap cleanup EXIT
fail() {
  echo "pacote: $*" >&2
  exit 1
}

root="$scratch/raiz"
dpkg-deb -x "$deb" "$root"
echo "pacote: $(basename "$deb")"

# Contents: everything under /usr, the two programs and what a desktop needs; no tests or tools.
for f in usr/bin/tombolaria usr/bin/tombolaria-cli \
  usr/share/applications/tombolaria.desktop usr/share/metainfo/io.github.tombolaria.Tombolaria.metainfo.xml \
  usr/share/man/man1/tombolaria.1.gz usr/share/man/man1/tombolaria-cli.1.gz \
  usr/share/icons/hicolor/scalable/apps/tombolaria.svg usr/share/icons/hicolor/48x48/apps/tombolaria.png \
  usr/share/icons/hicolor/256x256/apps/tombolaria.png usr/share/doc/tombolaria/copyright; do
  [ -e "$root/$f" ] || fail "falta /$f"
done
outside="$(find "$root" -mindepth 1 -maxdepth 1 ! -name usr)"
[ -z "$outside" ] || fail "arquivos fora de /usr: $outside"
extra="$(find "$root/usr/bin" -type f ! -name tombolaria ! -name tombolaria-cli)"
[ -z "$extra" ] || fail "programas a mais em /usr/bin: $extra"

desktop-file-validate "$root/usr/share/applications/tombolaria.desktop" || fail "tombolaria.desktop inválido"
appstreamcli validate --no-net "$root/usr/share/metainfo/io.github.tombolaria.Tombolaria.metainfo.xml" >"$scratch/as.txt" 2>&1 ||
  { cat "$scratch/as.txt"; fail "metainfo inválido"; }

cli="$root/usr/bin/tombolaria-cli"
"$cli" ajuda >"$scratch/ajuda.txt" || fail "tombolaria-cli ajuda falhou"
"$root/usr/bin/tombolaria" --ajuda >"$scratch/ajuda-programa.txt" || fail "tombolaria --ajuda falhou"

# Manual pages: rendered without a warning, and holding every verb (with its whole usage) and every
# option of the help.
for page in tombolaria tombolaria-cli; do
  warnings="$(LC_ALL=C.UTF-8 MANWIDTH=400 man --warnings -E UTF-8 -l "$root/usr/share/man/man1/$page.1.gz" 2>&1 \
    >"$scratch/$page.man")" || fail "man não mostra $page(1)"
  [ -z "$warnings" ] || fail "$page(1): $warnings"
done
sed -n '/^Verbos:/,/^$/p' "$scratch/ajuda.txt" | sed -n 's/^  //p' | sed 's/  .*//' >"$scratch/verbos.txt"
[ "$(wc -l <"$scratch/verbos.txt")" -ge 10 ] || fail "a ajuda lista poucos verbos: $(cat "$scratch/verbos.txt")"
while IFS= read -r usage; do
  grep -q -F -- "$usage" "$scratch/tombolaria-cli.man" || fail "tombolaria-cli(1) não tem \"$usage\""
done <"$scratch/verbos.txt"
for option in $(grep -h -o -- '--[a-z-]*' "$scratch/ajuda.txt" "$scratch/ajuda-programa.txt" | sort -u); do
  grep -q -F -- "$option" "$scratch/tombolaria-cli.man" "$scratch/tombolaria.man" || fail "$option falta nos manuais"
done

# A small draw with the installed tool on a scratch folder, and its record checked.
pasta="$scratch/pasta"
mkdir "$pasta"
"$cli" --pasta "$pasta" prepara || fail "prepara falhou"
"$cli" --pasta "$pasta" valida 1-40 >/dev/null || fail "valida falhou"
"$cli" --pasta "$pasta" sorteio --eletronico 75 >"$scratch/sorteio.txt" || fail "sorteio falhou"
grep -q -- "--- ganhadores" "$scratch/sorteio.txt" || fail "o sorteio não listou ganhadores"
record="$(ls "$pasta"/Registro-*.txt | head -n 1)"
"$cli" --pasta "$pasta" verifica-sorteio "$record" >/dev/null || fail "o registro do sorteio não confere"

# Without --pasta the installed tool works in the user's data folder, never in the current one.
mkdir "$scratch/casa" "$scratch/atual"
(cd "$scratch/atual" && env -u XDG_DATA_HOME HOME="$scratch/casa" "$cli" prepara 2>"$scratch/prepara.err") ||
  fail "prepara sem --pasta falhou"
grep -q "ficam na pasta $scratch/casa/.local/share/tombolaria" "$scratch/prepara.err" || fail "a pasta de dados não foi dita"
[ -f "$scratch/casa/.local/share/tombolaria/premios.cds" ] || fail "premios.cds fora da pasta de dados"
[ -z "$(ls -A "$scratch/atual")" ] || fail "arquivos de trabalho na pasta atual"

# The program, started as its menu entry says (its data folder already made, so no first-start
# message), prepares its folder and stays up.
exec_line="$(sed -n 's/^Exec=//p' "$root/usr/share/applications/tombolaria.desktop")"
mkdir -p "$scratch/casa2/.local/share/tombolaria"
(cd "$scratch/atual" && exec setsid env -u XDG_DATA_HOME HOME="$scratch/casa2" xvfb-run -a "$root/usr/bin/$exec_line" \
  >"$scratch/programa.log" 2>&1) &
program_pid=$!
for _ in $(seq 1 60); do
  [ -f "$scratch/casa2/.local/share/tombolaria/Sorteio.cds" ] && break
  kill -0 "$program_pid" 2>/dev/null || break
  sleep 1
done
[ -f "$scratch/casa2/.local/share/tombolaria/Sorteio.cds" ] || { cat "$scratch/programa.log"; fail "o programa não abriu"; }
sleep 2
kill -0 "$program_pid" 2>/dev/null || { cat "$scratch/programa.log"; fail "o programa terminou ao abrir"; }
stop_program

# lintian: an error fails the check; the rest is shown.
lintian --fail-on error --tag-display-limit 0 "$deb" >"$scratch/lintian.txt" 2>&1 || { cat "$scratch/lintian.txt"; fail "lintian achou erros"; }
if [ -s "$scratch/lintian.txt" ]; then
  echo "lintian:"
  sed 's/^/  /' "$scratch/lintian.txt"
fi
echo "pacote: conferido"
