#!/usr/bin/env bash
# The main job on a fresh machine: install what is missing, build, and decode
# the bundled sample bitstream to a WAV file, then print its length.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build/native -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/native -j "$(nproc)" --target kestrel >/dev/null
mkdir -p build/demo
wav=build/demo/steady_voiced.wav
build/native/bin/kestrel tests/decoder/vectors/steady_voiced.sbs "$wav" >/dev/null
bytes=$(( $(stat -c %s "$wav") - 44 ))
printf '%s: %d.%02d s of 8000 Hz 16-bit mono speech\n' "$wav" $(( bytes / 16000 )) $(( bytes % 16000 * 100 / 16000 ))
