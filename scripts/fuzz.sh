#!/usr/bin/env bash
# Builds the fuzz targets with clang, AddressSanitizer and UBSan, and runs each for $1 seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
CXX=clang++ cmake -S . -B build/fuzz -DKIT_FUZZ=ON -DKIT_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/fuzz --target fuzzers -j "$(nproc)"
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
for f in build/fuzz/fuzz/fuzz_*; do
  [ -x "$f" ] || continue
  name=$(basename "$f")
  corpus=$(mktemp -d)
  seeds=fuzz/seeds/${name#fuzz_}
  echo "== $name for ${seconds}s"
  "$f" -max_total_time="$seconds" -max_len=512 -print_final_stats=0 "$corpus" $( [ -d "$seeds" ] && echo "$seeds" ) 2>&1 | tail -n 3
  rm -rf "$corpus"
done
