#!/usr/bin/env bash
# Everything CI does: install what is missing, build every target, run every
# test natively and under wine, then fuzz the decoders for a bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
scripts/check-xp-imports.sh build/win-i686
jobs=$(nproc)

ctest --test-dir build/native --output-on-failure -j "$jobs"

. scripts/wine-env.sh
ctest --test-dir build/win-x86_64 --output-on-failure
for t in tests/wine/*.sh; do
  [ -e "$t" ] || continue
  echo "== $t"
  bash "$t" build/native build/win-x86_64
done

# The web page: built with emscripten, tested in headless chromium against
# the native voxconv-cli; its screenshots stay in build/web-test.
scripts/web.sh
node web/test/page_test.mjs build/web build/native/bin samples build/web-test

scripts/fuzz.sh "${KIT_FUZZ_SECONDS:-30}"
echo "all tests passed"
