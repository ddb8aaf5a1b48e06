#!/usr/bin/env bash
# Installs every Debian package that deps/*.txt names (one per line, # comments),
# or that the lists given as arguments name.
set -euo pipefail
cd "$(dirname "$0")/.."
lists=("$@")
[ ${#lists[@]} -gt 0 ] || lists=(deps/*.txt)
packages=$(sed -e 's/#.*//' "${lists[@]}" | tr -s ' \n' '\n' | sort -u | grep -v '^$')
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
