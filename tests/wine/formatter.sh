#!/usr/bin/env bash
# formatter-cli.exe under wine formats disk images that fsck.fat and mtools
# accept, the bootable one with its system files.
# Usage: formatter.sh NATIVE_BUILD WINDOWS_BUILD (WINEPREFIX set by scripts/wine-env.sh)
set -euo pipefail
win_build=$(realpath "$2")
export MTOOLS_SKIP_CHECK=1

work=$(mktemp -d /tmp/fmt-wine-e2e.XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/prog/sys"
cp "$win_build/bin/formatter-cli.exe" "$work/prog/"
head -c 50000 /dev/urandom > "$work/prog/sys/io.sys"
head -c 20000 /dev/urandom > "$work/prog/sys/command.com"
cd "$work"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

check() {  # image label [files...]
  local img=$1 label=$2 out
  shift 2
  out=$(fsck.fat -n "$img" 2>&1) || fail "$img: fsck.fat: $out"
  [ "$(printf '%s\n' "$out" | wc -l)" -eq 2 ] || fail "$img: fsck.fat says: $out"
  mdir -i "$img" :: 2>&1 | grep -q "Volume in drive : is $label" || fail "$img: label $label not listed"
  for f in "$@"; do
    mcopy -n -i "$img" "::${f^^}" back.bin || { fail "$img: $f missing"; continue; }
    cmp -s back.bin "prog/sys/$f" || fail "$img: $f differs"
  done
}

wine prog/formatter-cli.exe --yes --quick --label music --create 30M plain.img > report.txt ||
  fail "quick format of a 30 MiB image"
grep -q "total allocation units: 15321" report.txt || fail "report: $(cat report.txt)"
check plain.img MUSIC

wine prog/formatter-cli.exe --yes --low --bootable --label rec --create 31062528 boot.img > /dev/null ||
  fail "low-level bootable format of a 60669-sector image"
check boot.img REC io.sys command.com

echo "$((2 - failures < 0 ? 0 : 2 - failures)) passed, $failures failed"
[ "$failures" = 0 ]
