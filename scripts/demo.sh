#!/usr/bin/env bash
# The main job on a fresh machine: install what is missing, build, and convert
# the bundled sample recordings to WAV and MP3 files with voxconv-cli.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build/native -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/native -j "$(nproc)" --target voxconv-cli kestrel osprey merlin plover >/dev/null
# The outputs go beside the recordings: convert copies, not the originals.
rm -rf build/demo
mkdir -p build/demo
cp samples/*.rec build/demo/
build/native/bin/voxconv-cli --mp3 build/demo/*.rec
