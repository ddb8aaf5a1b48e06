#!/usr/bin/env bash
# Every program started with descriptor 0, 1 or 2 closed (or all three) does
# its work as with them open: the files it opens must not take the closed
# numbers, or its messages land in its output (a report over a disk's boot
# sector) and its questions read their answer from a file.
# Usage: closed_streams_test.sh BIN_DIR SOURCE_DIR
set -uo pipefail
bin=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)
vectors="$source_dir/tests/decoder/vectors"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# run CLOSED COMMAND...: runs COMMAND in $work with the descriptors CLOSED
# (0, 1, 2 or all) closed and the others into $work/log; sets `status`.
run() {
  local closed=$1
  shift
  status=0
  case $closed in
    0) (cd "$work" && "$@" >"$work/log" 2>&1 <&-) || status=$? ;;
    1) (cd "$work" && "$@" 2>"$work/log" >&-) || status=$? ;;
    2) (cd "$work" && "$@" >"$work/log" 2>&-) || status=$? ;;
    all) (cd "$work" && "$@" <&- >&- 2>&-) || status=$? ;;
  esac
}

# expect_same CLOSED OUTPUT REFERENCE COMMAND...: the run ends with 0 and
# writes OUTPUT byte for byte as REFERENCE.
expect_same() {
  local closed=$1 output=$2 reference=$3
  shift 3
  rm -f "$work/$output"
  run "$closed" "$@"
  [ "$status" -eq 0 ] || { fail "${1##*/} with $closed closed: status $status: $(cat "$work/log")"; return; }
  cmp -s "$work/$output" "$reference" || fail "${1##*/} with $closed closed: $output differs from $reference"
}

cp "$source_dir/samples/steady-voiced-4k4.rec" "$work/A001.rec"
(cd "$work" && "$bin/voxconv-cli" -q A001.rec >/dev/null 2>&1 && mv A001.wav converted.wav) ||
  fail "voxconv-cli: no reference conversion"
(cd "$work" && "$bin/plover" --quiet "$vectors/steady_voiced.wav" encoded.mp3 >/dev/null 2>&1) ||
  fail "plover: no reference encoding"
truncate -s 8M "$work/disk.img"

for closed in 0 1 2 all; do
  expect_same "$closed" out.wav "$vectors/steady_voiced.wav" "$bin/kestrel" "$vectors/steady_voiced.sbs" out.wav
  expect_same "$closed" out.wav "$vectors/steady_voiced_8k.wav" "$bin/osprey" "$vectors/steady_voiced.bin" out.wav
  expect_same "$closed" out.mp3 "$work/encoded.mp3" "$bin/plover" --quiet "$vectors/steady_voiced.wav" out.mp3
  expect_same "$closed" A001.wav "$work/converted.wav" "$bin/voxconv-cli" A001.rec

  run "$closed" "$bin/merlin" A001.rec out.wav
  [ "$status" -eq 1 ] || fail "merlin with $closed closed: status $status, expected 1"
  cmp -s "$work/A001.rec" "$source_dir/samples/steady-voiced-4k4.rec" || fail "merlin with $closed closed: the recording changed"

  for type in --quick --full --low; do
    run "$closed" "$bin/formatter-cli" --yes "$type" disk.img
    [ "$status" -eq 0 ] || fail "formatter-cli $type with $closed closed: status $status: $(cat "$work/log")"
    fsck.fat -n "$work/disk.img" >"$work/fsck" 2>&1 || fail "formatter-cli $type with $closed closed: broken image: $(cat "$work/fsck")"
  done
  rm -f "$work/new.img"
  run "$closed" "$bin/formatter-cli" --yes --create 4M new.img
  [ "$status" -eq 0 ] || fail "formatter-cli --create with $closed closed: status $status: $(cat "$work/log")"
  fsck.fat -n "$work/new.img" >"$work/fsck" 2>&1 || fail "formatter-cli --create with $closed closed: broken image: $(cat "$work/fsck")"

  # Asked without --yes, a closed input is no answer: the disk stays as it was.
  cp "$work/disk.img" "$work/before.img"
  run "$closed" "$bin/formatter-cli" --full disk.img
  if [ "$closed" = 0 ] || [ "$closed" = all ]; then
    [ "$status" -ne 0 ] || fail "formatter-cli with no answer and $closed closed: status 0"
    cmp -s "$work/disk.img" "$work/before.img" || fail "formatter-cli with no answer and $closed closed: the disk changed"
  fi
done

[ $failures -eq 0 ] && echo "every program works with closed standard descriptors"
exit $((failures > 0))
