#!/usr/bin/env bash
# Everything CI does: install what is missing, build every target, run every
# test natively and under wine (both Windows builds), then fuzz the decoders
# for a bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
scripts/check-xp-imports.sh build/win-i686
jobs=$(nproc)

ctest --test-dir build/native --output-on-failure -j "$jobs"

# The Windows builds under wine, a step each so that each one's time shows;
# the i686 one in a 32-bit prefix set to XP, skipped with its reason where
# the machine runs no 32-bit programs.
scripts/wine-tests.sh x86_64
scripts/wine-tests.sh i686

# The web page: built with emscripten, tested in headless chromium against
# the native voxconv-cli; its screenshots stay in build/web-test.
scripts/web.sh
node web/test/page_test.mjs build/web build/native/bin samples build/web-test

scripts/fuzz.sh "${KIT_FUZZ_SECONDS:-30}"
echo "all tests passed"
