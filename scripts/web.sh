#!/usr/bin/env bash
# Builds the converter's web page into build/web/, a folder of static files
# that any web server can serve (python3 -m http.server in that folder).
# Installs what it needs first: deps/web.txt, and the page's npm packages as
# web/package-lock.json pins them.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh deps/web.txt
if ! command -v npm >/dev/null; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends npm
fi
# emscripten's optimiser loads acorn from Debian's node modules, which a node
# other than Debian's does not look in.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
(cd web && npm ci --no-audit --no-fund --loglevel=error)
emcmake cmake -S . -B build/wasm -DCMAKE_BUILD_TYPE=Release -DKIT_WEB_FOLDER="$PWD/build/web" >/dev/null
cmake --build build/wasm -j "$(nproc)" --target web_page
echo "The page is in build/web: serve it with  cd build/web && python3 -m http.server"
