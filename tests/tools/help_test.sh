#!/usr/bin/env bash
# The helper programs answer --help with their own usage on standard output
# (status 0) and --version with the kit's version; kestrel keeps its classic
# usage lines.
# Usage: help_test.sh BIN_DIR
set -uo pipefail
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# program|a line its --help must hold
while IFS='|' read -r program line; do
  out=$("$bin/$program" --help 2>"$work/err")
  status=$?
  [ $status -eq 0 ] || fail "$program --help: status $status"
  [ ! -s "$work/err" ] || fail "$program --help: standard error: $(cat "$work/err")"
  grep -qF -- "$line" <<<"$out" || fail "$program --help: '$line' not in: $out"
  "$bin/$program" --version | grep -q "^$program (voicekit) " || fail "$program --version"
done <<'CASES'
kestrel|Usage :
kestrel|bitstream_file  outputspeech_file
kestrel|The file is a WAV file
osprey|8000 Hz, mono
merlin|It writes nothing
plover|-b N
plover|A WAV file cut short or without samples is refused
CASES
out=$("$bin/plover" --version x.wav y.mp3 2>&1)
grep -q -- "--version is given alone" <<<"$out" || fail "plover --version with more: $out"
[ $failures -eq 0 ] && echo "all helper help checks passed"
exit $((failures > 0))
