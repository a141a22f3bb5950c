#!/usr/bin/env bash
# Builds the fuzz targets of the readers of outside files (clang, libFuzzer, address and
# undefined-behaviour checks) into build-fuzz/ (or $FUZZ_BUILD_DIR) and runs each one for a
# short fixed time ($FUZZ_SECONDS, 25 by default) from the corpus in tests/fuzz/corpus. A crash,
# an input that takes more than $FUZZ_MEMORY_MB of memory or hangs fails the run; the input that
# did it is left in the build folder (fuzz_TARGET-crash-...), and belongs in the corpus once fixed.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
fuzz="${FUZZ_BUILD_DIR:-$here/build-fuzz}"
seconds="${FUZZ_SECONDS:-25}"
memory="${FUZZ_MEMORY_MB:-1024}"
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
CC=clang CXX=clang++ cmake -S "$here" -B "$fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOMBOLARIA_FUZZ=ON \
  -DTOMBOLARIA_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build "$fuzz" -j"$(nproc)" --target fuzz_xlsx fuzz_ods fuzz_sheet_xml fuzz_csv >/dev/null

failed=0
for pair in xlsx:xlsx ods:ods sheet_xml:xml csv:csv; do
  target="${pair%%:*}"
  corpus="$here/tests/fuzz/corpus/${pair##*:}"
  found="$(mktemp -d)" # new inputs of this run; the corpus in the tree is only read
  log="$fuzz/fuzz_$target.log"
  if "$fuzz/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -rss_limit_mb="$memory" -timeout=10 \
    -print_final_stats=1 -artifact_prefix="$fuzz/fuzz_$target-" "$found" "$corpus" >"$log" 2>&1; then
    runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")"
    echo "fuzz_$target: ${runs:-?} entradas em ${seconds} s, nenhuma falha"
  else
    echo "fuzz_$target: FALHOU (log: $log)"
    tail -n 40 "$log"
    failed=1
  fi
  rm -rf "$found"
done
exit "$failed"
