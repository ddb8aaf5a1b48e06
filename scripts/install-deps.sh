#!/usr/bin/env bash
# Installs the Debian packages that the named lists give (one per line, #
# comments), without their recommended packages; with no list named, those of
# the whole kit and of its tests: deps/*.txt and deps/tests/*.txt.
# A package of another architecture (wine32:i386) is optional: its
# architecture is added to dpkg first, it is left out where the machine cannot
# run its programs, and a failure to install it is said but does not stop the
# rest; the tests that need it say they skip.
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -gt 0 ] || set -- deps/*.txt deps/tests/*.txt
packages=$(sed -e 's/#.*//' "$@" | tr -s ' \n' '\n' | sort -u | grep -v '^$')
missing=()
foreign=()
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' && continue
  case $p in
    *:i386)
      if why=$(scripts/runs-32-bit-code.sh 2>&1); then foreign+=("$p"); else echo "Not installing $p: $why"; fi ;;
    *:*) foreign+=("$p") ;;
    *) missing+=("$p") ;;
  esac
done
[ ${#missing[@]} -gt 0 ] || [ ${#foreign[@]} -gt 0 ] || exit 0

export DEBIAN_FRONTEND=noninteractive
for p in "${foreign[@]}"; do
  dpkg --print-foreign-architectures | grep -qx "${p##*:}" || dpkg --add-architecture "${p##*:}"
done
apt-get update -q
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
if [ ${#foreign[@]} -gt 0 ]; then
  echo "Installing: ${foreign[*]}"
  apt-get install -y -q --no-install-recommends "${foreign[@]}" ||
    echo "Could not install ${foreign[*]}: the tests that need them will skip"
fi
