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
