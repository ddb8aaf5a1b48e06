#!/usr/bin/env bash
# voxconv-cli against what a hostile or careless user puts in its way: FIFOs
# in an output's or the ini file's place, a recording another program holds,
# recordings without audio or too long for a WAV file, a stop half-way
# through a pair of outputs, paths longer than the system takes, and outputs
# that must reach the disk before they go into place.
#   cli_robust_test.sh BIN_DIR SAMPLES_DIR
set -uo pipefail
. "$(dirname "$0")/cli_run.sh" "$1" "$2" programs
rec="$work/rec"
mkdir -p "$rec"
# Every run has a time limit: a run that hangs is a failure, not a stuck test.
run() { timeout -s KILL 120 "$cli" "$@" >"$work/out" 2>"$work/err"; }

# A FIFO in an output's place is refused up front and the rest go on; one in
# the ini file's place is not read.
for name in A B C; do cp "$samples/speech-8k.rec" "$rec/$name.rec"; done
mkfifo "$rec/B.wav" "$programs/voxconv.ini"
run -j 1 "$rec/A.rec" "$rec/B.rec" "$rec/C.rec"
status=$?
[ $status -eq 1 ] || fail "FIFO output: status $status, not 1"
grep -qF "$rec/B.wav: not a regular file" "$work/err" || fail "FIFO output: not refused: $(cat "$work/err")"
[ -s "$rec/A.wav" ] && [ -s "$rec/C.wav" ] || fail "FIFO output: the other recordings were not converted"
[ -p "$rec/B.wav" ] || fail "FIFO output: the FIFO was replaced"
rm -f "$rec"/*.wav "$rec"/*.rec "$programs/voxconv.ini"

# A recording that another program holds, even only for reading with others,
# is named as in use before any work.
cp "$samples/speech-8k.rec" "$rec/held.rec"
flock -s "$rec/held.rec" sleep 60 & holder=$!
sleep 0.2
run "$rec/held.rec"
status=$?
kill $holder 2>/dev/null
wait $holder 2>/dev/null
[ $status -eq 1 ] || fail "held recording: status $status, not 1"
grep -qF "$rec/held.rec: the file is in use by another program" "$work/err" ||
  fail "held recording: not named as in use: $(cat "$work/err")"
grep -q "busy" "$work/err" && fail "held recording: failed later: $(cat "$work/err")"
[ ! -e "$rec/held.wav" ] || fail "held recording: converted"
rm -f "$rec/held.rec"

# Recordings that hold no audio, or more than a WAV file can hold, are
# refused up front with the reason; the older outputs stay as they were.
echo "good wav" > "$rec/M.wav"
echo "good mp3" > "$rec/M.mp3"
# name|kind byte|size
while IFS='|' read -r name kind size reason; do
  printf "\\x$kind" > "$rec/M.rec"
  truncate -s "$size" "$rec/M.rec"
  run --mp3 "$rec/M.rec"
  status=$?
  [ $status -eq 1 ] || fail "$name: status $status, not 1"
  grep -qF "$rec/M.rec: $reason" "$work/err" || fail "$name: reason not given: $(cat "$work/err")"
  [ ! -s "$work/out" ] || fail "$name: outputs listed: $(cat "$work/out")"
  [ "$(cat "$rec/M.wav") $(cat "$rec/M.mp3")" = "good wav good mp3" ] || fail "$name: the older outputs changed"
  pgrep -f "$programs/" >/dev/null && fail "$name: a child was started"
done <<'EOF'
100 bytes|40|100|holds no audio
header only|40|512|holds no audio
1023 bytes, 8 kbit/s|80|1023|holds no audio
78 hours, 8 kbit/s|80|285000000|its WAV file would last 78:51:26, longer than a WAV file can hold (74:33:55, 4 GiB)
75 hours, 4.4 kbit/s|41|150000000|its WAV file would last 74:52:10, longer than a WAV file can hold (74:33:55, 4 GiB)
EOF
# Without a WAV file asked for, the reason does not speak of one.
printf '\x41' > "$rec/M.rec"
truncate -s 150000000 "$rec/M.rec"
run --mp3 --no-wav "$rec/M.rec"
[ $? -eq 1 ] || fail "75 hours, MP3 only: not a failure"
grep -qF "$rec/M.rec: it would last 74:52:10, longer than a WAV file can hold (74:33:55, 4 GiB, and the MP3 is made from one)" \
  "$work/err" || fail "75 hours, MP3 only: reason: $(cat "$work/err")"
ls -A "$rec" | grep -q '\.part$' && fail "refused recordings: temporary output left: $(ls -A "$rec")"
rm -f "$rec"/M.*

# Stopped while the MP3 of the second recording is made: its older pair stays
# whole, and the first recording's outputs, in place before the stop, are
# listed.
cp "$samples/speech-8k.rec" "$rec/S.rec"
{ printf '\x40'; head -c 511 /dev/zero; head -c 3000000 /dev/urandom; } > "$rec/big.rec"
echo "older wav" > "$rec/big.wav"
echo "older mp3" > "$rec/big.mp3"
"$cli" -j 1 --mp3 "$rec/S.rec" "$rec/big.rec" >"$work/out" 2>"$work/err" & pid=$!
waited=0
until [ "$(grep -c "Encoding WAV to MP3" "$work/err")" -ge 2 ] || [ $waited -ge 600 ]; do
  sleep 0.05
  waited=$((waited + 1))
done
kill -s TERM $pid
wait $pid
status=$?
[ $status -eq 143 ] || fail "stop in the MP3 stage: status $status, not 143"
[ "$(cat "$rec/big.wav") $(cat "$rec/big.mp3")" = "older wav older mp3" ] ||
  fail "stop in the MP3 stage: the older pair changed: $(head -c 20 "$rec/big.wav") / $(head -c 20 "$rec/big.mp3")"
printf '%s\t0:00:05\n%s\t0:00:05\n' "$rec/S.wav" "$rec/S.mp3" | cmp -s - "$work/out" ||
  fail "stop in the MP3 stage: the outputs in place not listed: $(cat "$work/out")"
ls -A "$rec" | grep -q '\.part$' && fail "stop in the MP3 stage: temporary output left: $(ls -A "$rec")"
rm -f "$rec"/*

# An MP3 that cannot be made (a folder in its place) keeps the older pair as
# it was: neither file goes into place, nothing is listed.
cp "$samples/speech-8k.rec" "$rec/P.rec"
echo "older wav" > "$rec/P.wav"
mkdir "$rec/P.mp3"
run --mp3 "$rec/P.rec"
status=$?
[ $status -eq 1 ] || fail "MP3 failure: status $status, not 1"
[ "$(cat "$rec/P.wav")" = "older wav" ] || fail "MP3 failure: a new WAV went in beside the older MP3"
[ ! -s "$work/out" ] || fail "MP3 failure: outputs listed: $(cat "$work/out")"
grep -qF "0 recordings converted, 1 failed" "$work/err" || fail "MP3 failure: summary: $(cat "$work/err")"
ls -A "$rec" | grep -q '\.part$' && fail "MP3 failure: temporary output left: $(ls -A "$rec")"
rm -rf "$rec"/*

# A list of outputs that cannot be written (a full disk, a reader that has
# gone) is one failure, told once: the conversions are done and counted.
for name in A B; do cp "$samples/speech-8k.rec" "$rec/$name.rec"; done
for target in full pipe; do
  if [ $target = full ]; then
    "$cli" --mp3 "$rec/A.rec" "$rec/B.rec" >/dev/full 2>"$work/err"
    status=$?
    reason="No space left on device"
  else
    "$cli" --mp3 "$rec/A.rec" "$rec/B.rec" 2>"$work/err" | true
    status=${PIPESTATUS[0]}
    reason="Broken pipe"
  fi
  [ $status -eq 1 ] || fail "list to $target: status $status, not 1"
  [ "$(grep -c "cannot write the list of outputs: $reason" "$work/err")" -eq 1 ] ||
    fail "list to $target: not told once: $(cat "$work/err")"
  grep -qF "voxconv-cli: 2 recordings converted" "$work/err" || fail "list to $target: summary: $(cat "$work/err")"
  for output in A.wav A.mp3 B.wav B.mp3; do [ -s "$rec/$output" ] || fail "list to $target: $output missing"; done
  [ -z "$(ls -A "$TMPDIR")" ] || fail "list to $target: temporary files left: $(ls -A "$TMPDIR")"
  rm -f "$rec"/*.wav "$rec"/*.mp3
done
rm -f "$rec"/*

# Every signal that would end the run, caught while kestrel decodes, ends
# kestrel and removes the scratch files; the status is 128 + the signal.
{ printf '\x40'; head -c 511 /dev/zero; head -c 3000000 /dev/urandom; } > "$rec/long.rec"
# start_long: starts a conversion of long.rec and waits for kestrel.
start_long() {
  "$cli" "$rec/long.rec" >"$work/out" 2>"$work/err" & pid=$!
  local waited=0
  until kestrel_pid=$(pgrep -f "$programs/kestrel") || [ $waited -ge 400 ]; do
    sleep 0.05
    waited=$((waited + 1))
  done
}
for signal in USR1 USR2 ALRM QUIT XCPU VTALRM; do
  start_long
  kill -s $signal $pid
  wait $pid
  status=$?
  [ $status -eq $((128 + $(kill -l $signal))) ] || fail "$signal: status $status: $(cat "$work/err")"
  pgrep -f "$programs/" >/dev/null && fail "$signal: a child runs on"
  [ -z "$(ls -A "$TMPDIR")" ] || fail "$signal: temporary files left: $(ls -A "$TMPDIR")"
  [ ! -e "$rec/long.wav" ] || fail "$signal: an output was made"
done

# A helper that dies by a signal is named with it, not with a scrap of its
# progress.
start_long
kill -s KILL $kestrel_pid
wait $pid
[ $? -eq 1 ] || fail "killed helper: not a failure"
grep -qxF "voxconv-cli: error: $rec/long.rec: kestrel was ended by signal 9 (Killed)" "$work/err" ||
  fail "killed helper: reason: $(cat "$work/err")"

# A file-size limit makes the write fail with its reason: kestrel's own, and
# the run's, leave no temporary file.
head -c 200000 "$rec/long.rec" > "$rec/mid.rec"
(ulimit -f 1024; exec "$cli" "$rec/mid.rec") >"$work/out" 2>"$work/err"
status=$?
[ $status -eq 1 ] || fail "size limit: status $status, not 1"
grep -qF "$rec/mid.rec: kestrel: Error writing file" "$work/err" && grep -qF "File too large" "$work/err" ||
  fail "size limit: reason: $(cat "$work/err")"
[ -z "$(ls -A "$TMPDIR")" ] || fail "size limit: temporary files left: $(ls -A "$TMPDIR")"
head -c 198000 /dev/urandom > "$work/mid.sbs"
(ulimit -f 1024; exec "$programs/kestrel" "$work/mid.sbs" "$rec/K.wav") >"$work/out" 2>&1
status=$?
[ $status -eq 1 ] || fail "kestrel past the size limit: status $status, not 1"
grep -q "File too large" "$work/out" || fail "kestrel past the size limit: reason: $(tail -c 200 "$work/out")"
[ -z "$(ls -A "$rec" | grep K.wav)" ] || fail "kestrel past the size limit: left $(ls -A "$rec")"
rm -f "$rec"/*

# A full temporary folder is named as the reason (root only: a small tmpfs
# mounted here). The bitstream fills it, so that the decoder's own message
# has no room.
small_tmp="$work/small tmp"
mkdir -p "$small_tmp"
if [ "$(id -u)" -eq 0 ] && mount -t tmpfs -o size=64k tmpfs "$small_tmp" 2>/dev/null; then
  # 121 blocks: a bitstream of 61226 bytes, 15 of the 16 pages.
  { printf '\x40'; head -c 511 /dev/zero; head -c $((121 * 512)) /dev/urandom; } > "$rec/T.rec"
  TMPDIR="$small_tmp" timeout -s KILL 120 "$cli" "$rec/T.rec" >"$work/out" 2>"$work/err"
  status=$?
  [ $status -eq 1 ] || fail "full temporary folder: status $status, not 1"
  grep -qF "kestrel ended with status 1: the temporary folder $small_tmp/voxconv-" "$work/err" &&
    grep -qF "cannot be written (No space left on device)" "$work/err" ||
    fail "full temporary folder: reason: $(cat "$work/err")"
  [ -z "$(ls -A "$small_tmp")" ] || fail "full temporary folder: files left: $(ls -A "$small_tmp")"
  umount "$small_tmp"
  rm -f "$rec"/*
else
  echo "skipped: no small tmpfs for the full temporary folder (root only)"
fi

# A folder below a named one whose path is longer than the system takes is
# named with the reason, never skipped in silence.
deep="$work/deep"
mkdir -p "$deep"
(
  cd "$deep" || exit 1
  long=$(printf 'd%.0s' $(seq 1 250))
  for _ in $(seq 1 17); do mkdir "$long" && cd "$long" || exit 1; done
  cp "$samples/speech-8k.rec" A.rec
)
run -r "$deep"
status=$?
[ $status -eq 1 ] || fail "long path: status $status, not 1"
grep -q "File name too long" "$work/err" || fail "long path: not named: $(cat "$work/err")"
rm -rf "$deep"

# Every output reaches the disk before it is renamed into place, and its
# folder after: watched in the system calls of voxconv-cli and its children.
if command -v strace >/dev/null; then
  cp "$samples/speech-8k.rec" "$rec/F.rec"
  for program in cli kestrel plover; do
    case $program in
      cli) command=("$cli" --mp3 "$rec/F.rec") ;;
      kestrel) command=("$programs/kestrel" /dev/null "$rec/K.wav") ;;
      plover) command=("$programs/plover" --quiet "$rec/F.wav" "$rec/P.mp3") ;;
    esac
    strace -f -qq -y -o "$work/trace" -e trace=fsync,fdatasync,rename,renameat,renameat2 \
      "${command[@]}" >/dev/null 2>&1 || fail "$program: failed under strace"
    # Each temporary output is flushed before its rename into place, and its
    # folder after.
    awk -F'"' '/sync\(/ { match($0, /<[^>]*>/); path = substr($0, RSTART + 1, RLENGTH - 2)
                          synced[path] = 1; if (path in waiting) delete waiting[path] }
               /rename/ && $2 ~ /\.part$/ { renames++; if (!($2 in synced)) bad = 1
                                             folder = $(NF - 1); sub(/\/[^\/]*$/, "", folder); waiting[folder] = 1 }
               END { for (f in waiting) bad = 1; exit !(renames > 0 && !bad) }' "$work/trace" ||
      fail "$program: outputs not flushed around the rename: $(cat "$work/trace")"
  done
  rm -f "$rec"/*
else
  echo "skipped: strace is missing for the flush check"
fi

end_run "voxconv-cli robustness checks"
