#!/usr/bin/env bash
# kestrel and plover stopped half-way (the converter ending its child, a
# closed terminal) end with 128 + the signal and leave neither their output
# nor its temporary file. The input comes through a FIFO, so that the
# program is surely half-way when the signal arrives.
# Usage: stop_test.sh KESTREL PLOVER
set -euo pipefail
kestrel=$1
plover=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# A 16-bit mono WAV header whose data size is unknown: the data runs to the
# end of the input.
printf 'RIFF\xff\xff\xff\xffWAVEfmt \x10\x00\x00\x00\x01\x00\x01\x00\x40\x1f\x00\x00\x80\x3e\x00\x00\x02\x00\x10\x00data\x00\x00\x00\x00' \
  > "$work/head.wav"
head -c 200000 /dev/urandom > "$work/body"

# stop_midway SIGNAL OUTPUT HEAD PROGRAM [OPTIONS...]: runs PROGRAM on the FIFO
# with OUTPUT, feeds it HEAD, sends SIGNAL once the temporary output exists,
# then feeds it the body and ends the input.
stop_midway() {
  local signal=$1 output=$2 head=$3 pid status=0 waited=0
  shift 3
  rm -f "$work/in"
  mkfifo "$work/in"
  "$@" "$work/in" "$work/$output" > "$work/stdout" 2>&1 &
  pid=$!
  exec 3> "$work/in"
  cat "$head" >&3
  until compgen -G "$work/.$output.*.part" > /dev/null; do
    [ $waited -lt 200 ] || fail "$1: no temporary output appeared"
    sleep 0.05
    waited=$((waited + 1))
  done
  kill -s "$signal" "$pid"
  cat "$work/body" >&3 || true  # the program may already have ended
  exec 3>&-
  wait "$pid" || status=$?
  local expected=$((128 + $(kill -l "$signal")))
  [ "$status" = "$expected" ] || fail "$1 stopped by $signal: status $status, expected $expected: $(cat "$work/stdout")"
  [ ! -e "$work/$output" ] || fail "$1 stopped by $signal: $output was left"
  ! compgen -G "$work/.$output.*.part" > /dev/null || fail "$1 stopped by $signal: its temporary file was left"
}

: > "$work/empty"
for signal in TERM HUP INT; do
  stop_midway "$signal" out.wav "$work/empty" "$kestrel"
  stop_midway "$signal" out.mp3 "$work/head.wav" "$plover" --quiet
done
echo "stopped runs leave nothing behind"
