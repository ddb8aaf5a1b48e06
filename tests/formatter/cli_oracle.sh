#!/usr/bin/env bash
# Formats images of every size the player's disks come in with every format
# type through formatter-cli, and has fsck.fat and mtools judge the result.
# Usage: cli_oracle.sh PATH/TO/formatter-cli
set -euo pipefail
cli_built=$1
export MTOOLS_SKIP_CHECK=1 LANG=C LC_ALL=C

# Images live in memory where there is room: the low-level passes flush every
# chunk, which on a real disk turns this test into a disk benchmark.
base=/dev/shm
[ -d "$base" ] && [ -w "$base" ] || base=${TMPDIR:-/tmp}
work=$(mktemp -d "$base/fmt-oracle.XXXXXX")
trap 'rm -rf "$work"' EXIT

# The program with a sys folder beside it, as it is installed.
mkdir -p "$work/prog/sys"
cp "$cli_built" "$work/prog/formatter-cli"
cli=$work/prog/formatter-cli
head -c 70000 /dev/urandom > "$work/prog/sys/io.sys"
head -c 30000 /dev/urandom > "$work/prog/sys/msdos.sys"
head -c 93890 /dev/urandom > "$work/prog/sys/command.com"
head -c 300001 /dev/urandom > "$work/payload.bin"

failures=0  # failed checks
checks=0    # finished checks
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

u16() { od -An -tu2 -j "$2" -N2 "$1" | tr -d ' '; }

# fsck.fat -n must find nothing to say beyond its banner and summary.
check_fsck() {
  local img=$1 what=$2 out
  if ! out=$(fsck.fat -n "$img" 2>&1); then fail "$what: fsck.fat: $out"; return; fi
  if [ "$(printf '%s\n' "$out" | wc -l)" -ne 2 ]; then fail "$what: fsck.fat says: $out"; fi
}

check_fats_equal() {
  local img=$1 what=$2 f
  f=$(u16 "$img" 22)
  if ! cmp -s <(dd if="$img" bs=512 skip=1 count="$f" status=none) \
              <(dd if="$img" bs=512 skip=$((1 + f)) count="$f" status=none); then
    fail "$what: the two FATs differ"
  fi
}

format_and_check() {
  local bytes=$1 type=$2 label=$3 bootable=$4 what img listing
  what="$bytes bytes, $type${bootable:+, bootable}, label '$label'"
  checks=$((checks + 1))
  img=$work/disk.img
  rm -f "$img"
  local args=(--yes "--$type" --create "$bytes")
  [ -n "$label" ] && args+=(--label "$label")
  [ -n "$bootable" ] && args+=(--bootable)
  if ! "$cli" "${args[@]}" "$img" > "$work/report.txt" 2> "$work/err.txt"; then
    fail "$what: formatter-cli failed: $(cat "$work/err.txt")"
    return
  fi
  grep -q "total allocation units:" "$work/report.txt" || fail "$what: no report"
  check_fsck "$img" "$what"
  check_fats_equal "$img" "$what"
  listing=$(mdir -i "$img" :: 2>&1) || fail "$what: mdir: $listing"
  if [ -n "$label" ]; then
    grep -q "Volume in drive : is ${label^^}" <<<"$listing" || fail "$what: label not listed: $listing"
  else
    grep -q "has no label" <<<"$listing" || fail "$what: unexpected label: $listing"
  fi
  if [ -n "$bootable" ]; then
    for f in io.sys msdos.sys command.com; do
      local base=${f%.*} ext=${f#*.}
      grep -Eq "^${base^^} +${ext^^} " <<<"$listing" || fail "$what: mdir does not list $f"
      mcopy -n -i "$img" "::${f^^}" "$work/back" 2>/dev/null || { fail "$what: $f not on the disk"; continue; }
      cmp -s "$work/back" "$work/prog/sys/$f" || fail "$what: $f differs"
      rm -f "$work/back"
    done
    # io.sys is copied first: it takes the first root entry after the label
    # and the first data cluster.
    local root=$(( (1 + 2 * $(u16 "$img" 22)) * 512 ))
    local entry=$(( root + ( ${#label} > 0 ? 32 : 0 ) ))
    [ "$(dd if="$img" bs=1 skip="$entry" count=11 status=none)" = "IO      SYS" ] ||
      fail "$what: io.sys is not the first file"
    [ "$(u16 "$img" $((entry + 26)))" = 2 ] || fail "$what: io.sys does not start at cluster 2"
  fi
  mcopy -i "$img" "$work/payload.bin" ::PAYLOAD.BIN || fail "$what: mcopy in"
  mcopy -n -i "$img" ::PAYLOAD.BIN "$work/back" || fail "$what: mcopy out"
  cmp -s "$work/back" "$work/payload.bin" || fail "$what: the copied file reads back differently"
  rm -f "$work/back"
  check_fsck "$img" "$what, after a copy"
  check_fats_equal "$img" "$what, after a copy"
}

MiB=1048576
fixed_sizes=()
for m in 30 31 62 63 94 95 126 127 286; do fixed_sizes+=($((m * MiB))); done
exact_sizes=()
for s in 60669 125181 254205 512127 249921 507717; do exact_sizes+=($((s * 512))); done
computed_sizes=($((100 * MiB)) $((200 * MiB)) $((1024 * MiB)))

for bytes in "${fixed_sizes[@]}"; do
  format_and_check "$bytes" quick MUSIC ""
  format_and_check "$bytes" full "" ""
  format_and_check "$bytes" low voice ""
done
for bytes in "${exact_sizes[@]}" "${computed_sizes[@]}"; do
  format_and_check "$bytes" quick "" bootable
  format_and_check "$bytes" full REC bootable
  format_and_check "$bytes" low "" ""
done

# Small computed disks stay FAT16 (fsck.fat judges the type by cluster count).
format_and_check $((8 * MiB)) full "" ""

# Refusals: nothing is written.
checks=$((checks + 7))
img=$work/keep.img
head -c $((30 * MiB)) /dev/zero > "$img"
if echo n | "$cli" --full "$img" > /dev/null 2>&1; then fail "answering No did not fail"; fi
cmp -s "$img" <(head -c $((30 * MiB)) /dev/zero) || fail "answering No changed the image"
if "$cli" --yes --create 30M "$img" > /dev/null 2>&1; then fail "--create over an existing file"; fi
if "$cli" --yes --create 2X "$work/x.img" > /dev/null 2>&1; then fail "bad --create size taken"; fi
if "$cli" --yes --create 1M "$work/tiny.img" > /dev/null 2>&1; then fail "a 1 MiB disk was formatted"; fi
[ ! -e "$work/tiny.img" ] || fail "an image made for a refused format was left behind"
if "$cli" --yes --bootable --create 30M "$work/b.img" > /dev/null 2>&1; then
  fail "a disk without a partitioned layout was made bootable"
fi
if "$cli" --yes /dev/null > /dev/null 2>&1; then fail "a character device was taken"; fi

# A low-level run of a 1 GiB image on a real disk takes minutes; Ctrl-C
# stops it like Stop: the system area is written and the report shown.
checks=$((checks + 1))
slow=$(mktemp -d "${TMPDIR:-/tmp}/fmt-stop.XXXXXX")
"$cli" --yes --low --create 1G "$slow/disk.img" > "$slow/out.txt" 2> "$slow/err.txt" &
pid=$!
for _ in $(seq 200); do grep -q "Write data area" "$slow/err.txt" && break; sleep 0.1; done
kill -INT "$pid"
status=0
wait "$pid" || status=$?
[ "$status" = 130 ] || fail "Ctrl-C: exit status $status, expected 130"
grep -q "total allocation units:" "$slow/out.txt" || fail "Ctrl-C: no report"
check_fsck "$slow/disk.img" "stopped low-level run"
rm -rf "$slow"

# Each failed check says FAIL above; the count of checks that passed is approximate
# when one check fails more than once.
passed=$((checks - failures < 0 ? 0 : checks - failures))
echo "$passed passed, $failures failed"
[ "$failures" = 0 ]
