#!/usr/bin/env bash
# The main job on a fresh machine: install what the conversion needs (no test
# tools), build the converter and its helper programs, and convert the bundled
# sample recordings to WAV and MP3 files with voxconv-cli.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh deps/main.txt
cmake -S . -B build/lean -DCMAKE_BUILD_TYPE=Release -DKIT_TESTS=OFF -DKIT_BENCH=OFF >/dev/null
cmake --build build/lean -j "$(nproc)" --target voxconv-cli kestrel osprey merlin plover >/dev/null
# The outputs go beside the recordings: convert copies, not the originals.
rm -rf build/demo
mkdir -p build/demo
cp samples/*.rec build/demo/
build/lean/bin/voxconv-cli --mp3 build/demo/*.rec
