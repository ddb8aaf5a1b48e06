#!/usr/bin/env bash
# kestrel and plover stopped half-way (the converter ending its child, a
# closed terminal) end with 128 + the signal and leave neither their output
# nor its temporary file. The input comes through a FIFO, so that the
# program is surely half-way when the signal arrives.
# Usage: stop_test.sh KESTREL PLOVER OSPREY
set -euo pipefail
kestrel=$1
plover=$2
osprey=$3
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

# A FIFO's reader goes on once the first bytes have come: one record.
head -c 22 /dev/urandom > "$work/record"
for signal in TERM HUP INT; do
  stop_midway "$signal" out.wav "$work/record" "$kestrel"
  stop_midway "$signal" out.mp3 "$work/head.wav" "$plover" --quiet
done
echo "stopped runs leave nothing behind"

# expect_stopped SIGNAL PID WHAT: sends SIGNAL to PID, which must end by it
# within 5 s.
expect_stopped() {
  local signal=$1 pid=$2 what=$3 status=0 waited=0
  kill -s "$signal" "$pid"
  while kill -0 "$pid" 2>/dev/null; do
    if [ $waited -ge 100 ]; then
      kill -s KILL "$pid"
      fail "$what ignored $signal"
    fi
    sleep 0.05
    waited=$((waited + 1))
  done
  wait "$pid" || status=$?
  local expected=$((128 + $(kill -l "$signal")))
  [ "$status" = "$expected" ] || fail "$what, stopped by $signal: status $status, expected $expected"
}

# A FIFO that nobody opens, as input or as output, holds none of them up:
# a stop request still ends the wait for the other end.
# stop_waiting SIGNAL INPUT OUTPUT PROGRAM [OPTIONS...]
stop_waiting() {
  local signal=$1 input=$2 output=$3
  shift 3
  "$@" "$input" "$output" > "$work/stdout" 2>&1 &
  sleep 0.3
  expect_stopped "$signal" $! "$1 waiting on a FIFO"
}

rm -f "$work/in" "$work/out"
mkfifo "$work/in" "$work/out"
cp "$work/head.wav" "$work/real.wav"
head -c 2200 "$work/body" > "$work/real.sbs"
for signal in TERM INT; do
  for program in "$kestrel" "$osprey"; do
    stop_waiting "$signal" "$work/in" "$work/x.wav" "$program"
    stop_waiting "$signal" "$work/real.sbs" "$work/out" "$program"
  done
  stop_waiting "$signal" "$work/in" "$work/x.mp3" "$plover" --quiet
  stop_waiting "$signal" "$work/real.wav" "$work/out" "$plover" --quiet
done
echo "a FIFO nobody opens does not hold up a stop"

# A FIFO whose reader never reads holds the writer in its write once the
# FIFO is full; the first stop request ends it all the same.
# stop_blocked SIGNAL INPUT PROGRAM [OPTIONS...]
stop_blocked() {
  local signal=$1 input=$2
  shift 2
  rm -f "$work/out"
  mkfifo "$work/out"
  exec 4<> "$work/out"  # the reader, which never reads
  "$@" "$input" "$work/out" > "$work/stdout" 2>&1 &
  sleep 0.5
  expect_stopped "$signal" $! "$1 blocked writing to a FIFO (the first $signal)"
  exec 4>&-
}

head -c 22000 /dev/urandom > "$work/long.sbs"
{ cat "$work/head.wav"; head -c 4000000 /dev/urandom; } > "$work/long.wav"
for signal in TERM INT HUP; do
  stop_blocked "$signal" "$work/long.sbs" "$kestrel"
  stop_blocked "$signal" "$work/long.sbs" "$osprey"
  stop_blocked "$signal" "$work/long.wav" "$plover" --quiet -b 64
done
echo "a FIFO that is never read does not hold up a stop"
