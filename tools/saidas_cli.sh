#!/bin/bash
# Runs tombolaria-cli through a broad set of verbs on a fresh program folder and writes what it
# printed (standard output, standard error, exit status), the text of the PDF files, a checksum of
# their pages and the contents of the working files into one text file, so that two builds can be
# compared with diff.   Usage: tools/saidas_cli.sh build/tombolaria-cli saida.txt
set -u
CLI=$(readlink -f "$1")
OUT=$(readlink -f "$2")
SRC=$(cd "$(dirname "$0")/.." && pwd)
DIR=$(mktemp -d)
trap 'rm -rf "$DIR"' EXIT
: >"$OUT"
# A verb whose output is drawn at random: only its status and the number of messages.
contagem() {
    echo "### $* (contagem)" >>"$OUT"
    (cd "$DIR" && "$CLI" "$@" >"$DIR/.o" 2>"$DIR/.e")
    echo "rc=$? stderr=$(wc -l <"$DIR/.e")" >>"$OUT"
}
run() {
    echo "### $*" >>"$OUT"
    (cd "$DIR" && "$CLI" "$@" >"$DIR/.o" 2>"$DIR/.e")
    echo "rc=$?" >>"$OUT"
    echo "-- stdout" >>"$OUT"; sed "s#$DIR#PASTA#g" "$DIR/.o" >>"$OUT"
    echo "-- stderr" >>"$OUT"; sed "s#$DIR#PASTA#g" "$DIR/.e" >>"$OUT"
}
pdf() {
    echo "### pdf $1" >>"$OUT"
    if [ -f "$DIR/$1" ]; then
        # the date and time a report prints are left out
        pdftotext -layout "$DIR/$1" - 2>&1 | sed -E 's#[0-9]{2}/[0-9]{2}/[0-9]{4}( [0-9:]{5,8})?#DATA#g' >>"$OUT"
        if [ "${2:-}" != sem-imagem ]; then
            rm -f "$DIR"/.pg*
            pdftoppm -r 20 -png "$DIR/$1" "$DIR/.pg" && cat "$DIR"/.pg*.png | md5sum >>"$OUT"
        fi
    else
        echo "(sem arquivo)" >>"$OUT"
    fi
}
run
run ajuda
run verbo-que-nao-existe
run prepara
run cartela 37
run cartela 0
run cartela 100000
run cartela abc
run cartelas 1 10
run cartelas 8995 9005
run valida 30-47
run valida 35
run valida 35 --sim
run valida 0001300024
run valida 99999
run valida xyz
run lote 7 120 121 122
run lote 7 120 123
run lote 8 50000
cp "$SRC/tests/fixtures/validation/vendas.xlsx" "$SRC/tests/fixtures/validation/vendas.ods" "$DIR/"
run importa vendas.xlsx
run importa vendas.ods
run importa naoexiste.csv
run validadas
run exporta-validadas --ordem lote --pdf lista.pdf sem-imagem
pdf lista.pdf sem-imagem
echo "### VALIDADAS.CSV" >>"$OUT"; cat "$DIR/VALIDADAS.CSV" >>"$OUT" 2>&1
run exporta-validadas --ordem numero
echo "### VALIDADAS.CSV" >>"$OUT"; cat "$DIR/VALIDADAS.CSV" >>"$OUT" 2>&1
run emite --modelo "12 cartelas por folha" --inicial 13 --quantidade 24 --rodape --pdf folhas.pdf
pdf folhas.pdf
run emite --modelo "1 cartela com 1 a 9 quadros" --quadros 9 --inicial 1 --quantidade 2 --pdf f.pdf
pdf f.pdf
run emite --modelo "nao existe" --inicial 1 --quantidade 2 --pdf x.pdf
run emite --modelo "12 cartelas por folha" --inicial 99990 --quantidade 24 --pdf y.pdf
run barra 0001300024 --png barra.png
echo "### barra.png" >>"$OUT"; md5sum <"$DIR/barra.png" >>"$OUT" 2>&1
run cartgraf --inicial 1 --quantidade 100 --por-registro 4
echo "### CARTGRAF.CSV" >>"$OUT"; md5sum <"$DIR/CARTGRAF.CSV" >>"$OUT" 2>&1; head -3 "$DIR/CARTGRAF.CSV" >>"$OUT" 2>&1
run empresa 7 "PADARIA" "SAO JOSE" "LTDA"
run empresa 76 X
run empresa 8 "A;B" 'C"D'
run empresas --pdf empresas.pdf
pdf empresas.pdf
run dados Titulo "Bingo da Festa"
run dados Data 31/02/2026
run dados Data 25/12/2026
run dados
run emite --modelo "Bingo Empresarial" --inicial 1 --quantidade 5 --pdf be.pdf --csv
pdf be.pdf
echo "### CARTGRAFBE.CSV" >>"$OUT"; iconv -f latin1 -t utf-8 "$DIR/CARTGRAFBE.CSV" >>"$OUT" 2>&1
run giro --vezes 0 --pdf giro.pdf
pdf giro.pdf sem-imagem
contagem giro --vezes 2
run sorteio --pedras 3,25,53,75 --padroes linha,cantos --armadas --parcial
run sorteio --pedras 1,2,3,4,5,16,17,18,19,20,31,32,33,34,46,47,48,49,50,61,62,63,64,65 --padroes te,personalizado,xis --rodadas 2:linha,cruz
run sorteio --pedras 7,23 --linhas 1,3 --colunas B,N --bate-com 2 --sem-desmarca
run sorteio --pedras 76
run sorteio --pedras 7,23 --retoma
for f in $(cd "$DIR" && ls *.cds 2>/dev/null | grep -v -x -e Pedras.cds -e RodaSorte.cds | sort); do
    echo "### $f" >>"$OUT"
    sqlite3 "$DIR/$f" '.dump' >>"$OUT" 2>&1
done
contagem sorteio --eletronico 40
echo "### verifica-sorteio" >>"$OUT"
(
for r in $(cd "$DIR" && ls Registro-*.txt); do
    (cd "$DIR" && "$CLI" verifica-sorteio "$r" 2>&1; echo "rc=$?")
done
) | sort >>"$OUT"
run zera --sim
run validadas
