#!/usr/bin/env bash
# Installs the Debian packages that the named lists give (one per line, #
# comments), without their recommended packages; with no list named, those of
# the whole kit and of its tests: deps/*.txt and deps/tests/*.txt.
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -gt 0 ] || set -- deps/*.txt deps/tests/*.txt
packages=$(sed -e 's/#.*//' "$@" | tr -s ' \n' '\n' | sort -u | grep -v '^$')
missing=()
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
