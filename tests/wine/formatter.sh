#!/usr/bin/env bash
# formatter-cli.exe under wine formats disk images (quick, full and low-level)
# that fsck.fat and mtools accept, the bootable one with its system files.
# Usage: formatter.sh NATIVE_BUILD WINDOWS_BUILD (WINEPREFIX set by scripts/wine-env.sh)
set -euo pipefail
win_build=$(realpath "$2")
. "$(dirname "$0")/lib/own_locales.sh"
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

wine prog/formatter-cli.exe --yes --quick --label music --create 30MiB plain.img > report.txt ||
  fail "quick format of a 30 MiB image"
grep -q "total allocation units: 15321" report.txt || fail "report: $(cat report.txt)"
check plain.img MUSIC

wine prog/formatter-cli.exe --yes --full --label voice --create 30MiB full.img > /dev/null ||
  fail "full format of a 30 MiB image"
check full.img VOICE

wine prog/formatter-cli.exe --yes --low --bootable --label rec --create 31062528 boot.img > /dev/null ||
  fail "low-level bootable format of a 60669-sector image"
check boot.img REC io.sys command.com

# Refusals say why and leave the image as it was.
checks=3
head -c $((30 * 1048576)) /dev/urandom > keep.orig
cp keep.orig keep.img
refuse() {  # STATUS TEXT ARGUMENTS...
  local status=$1 text=$2 got=0
  shift 2
  checks=$((checks + 1))
  wine prog/formatter-cli.exe "$@" > out.txt 2> err.txt || got=$?
  [ "$got" = "$status" ] || fail "$*: exit status $got, expected $status"
  grep -qF -- "$text" err.txt || fail "$*: says '$(cat err.txt)', not '$text'"
  cmp -s keep.img keep.orig || fail "$*: the image changed"
}
refuse 2 "at most 11 characters" --yes --label 'WHAT?' keep.img
refuse 1 "the smallest size the formatter supports is" --yes --create 1M tiny.img
[ ! -e tiny.img ] || fail "an image made for a refused format was left behind"
refuse 2 "choose one format type" --yes --quick --low keep.img
refuse 1 "the formatter supports 2076K to 1G (see --help)" --yes --create 4G big.img
[ ! -e big.img ] || fail "--create 4G made an image"
# A whole disk whose first sectors hold a partition table is refused by name.
cp keep.img keep.saved
printf 'EFI PART' | dd of=keep.img bs=1 seek=512 conv=notrunc status=none
cp keep.img keep.orig
refuse 1 "keep.img: holds a partition table (GPT)" --yes --full keep.img
cp keep.saved keep.img
cp keep.saved keep.orig
# A format that fails on a full disk gives the system's reason (a small
# tmpfs of the test's own holds the image).
if [ "$(id -u)" = 0 ] && mkdir -p small && mount -t tmpfs -o size=4m tmpfs small 2> /dev/null; then
  checks=$((checks + 1))
  truncate -s 30M small/full.img
  status=0
  wine prog/formatter-cli.exe --yes --low small/full.img > out.txt 2> err.txt || status=$?
  [ "$status" = 1 ] && grep -q "Format fail! ." err.txt ||
    fail "a full disk: status $status, $(tail -1 err.txt)"
  umount small
else
  echo "skipped: a full disk (needs root for a tmpfs)"
fi
mv prog/sys/io.sys io.sys.aside
refuse 1 "holds no io.sys" --yes --bootable --create 31062528 noio.img
mv io.sys.aside prog/sys/io.sys

# A second run on an image that a low-level run is formatting is refused
# before it writes.
checks=$((checks + 1))
wine prog/formatter-cli.exe --yes --low --create 1G slow.img > /dev/null 2> slow.txt &
first=$!
for _ in $(seq 300); do grep -q "Write data area" slow.txt && break; sleep 0.1; done
status=0
wine prog/formatter-cli.exe --yes --full slow.img > /dev/null 2> second.txt || status=$?
[ "$status" = 1 ] && grep -q "in use by another format" second.txt ||
  fail "second run during a low-level run: status $status, $(cat second.txt)"
kill -KILL "$first"
wait "$first" 2> /dev/null || true
rm -f slow.img

# On a console (a terminal that wine makes one of) a Chinese refusal reads as
# Chinese, not as its UTF-8 bytes shown one by one.
checks=$((checks + 1))
BuildOwnLocales "$work/locales" zh_CN
: > empty.img
LANG=zh_CN.UTF-8 script -qec "wine prog/formatter-cli.exe --yes empty.img" console.txt < /dev/null > /dev/null || true
sed 's/\x1b\[[0-9;?]*[a-zA-Z]//g' console.txt | grep -q "磁盘是空的" ||
  fail "a Chinese refusal on a console: $(sed 's/\x1b\[[0-9;?]*[a-zA-Z]//g' console.txt | tail -2)"

echo "$((checks - failures < 0 ? 0 : checks - failures)) passed, $failures failed"
[ "$failures" = 0 ]
