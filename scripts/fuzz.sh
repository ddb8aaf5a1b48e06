#!/usr/bin/env bash
# Builds the fuzz targets with clang, AddressSanitizer and UBSan, and runs each for $1 seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
CXX=clang++ cmake -S . -B build/fuzz -DKIT_FUZZ=ON -DKIT_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/fuzz --target fuzzers -j "$(nproc)"
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
vectors=tests/decoder/vectors

# seed_from VECTOR BYTES FOLDER: the start of a test vector as a seed.
seed_from() { head -c "$2" "$vectors/$1" >"$3/$1"; }

for f in build/fuzz/fuzz/fuzz_*; do
  [ -x "$f" ] || continue
  name=$(basename "$f")
  corpus=$(mktemp -d)
  seeds=$(mktemp -d)
  case $name in
    fuzz_decoder) seed_from steady_voiced.sbs 220 "$seeds"; seed_from rand_4000rec.sbs 220 "$seeds" ;;
    fuzz_wav_reader) seed_from steady_voiced.wav 300 "$seeds" ;;
  esac
  echo "== $name for ${seconds}s"
  "$f" -max_total_time="$seconds" -max_len=512 -print_final_stats=0 "$corpus" "$seeds" 2>&1 | tail -n 3
  rm -rf "$corpus" "$seeds"
done
