#!/usr/bin/env bash
# voxconv-cli.exe under wine: the bundled samples, in a folder whose name has
# blanks, quotes and non-ASCII characters, convert to the same WAV files as
# the native build makes, and to MP3 files, also a folder two at a time and a
# player's folder into one of its own (-o), dated and tagged; a missing
# decoder is named.
# Usage: bash tests/wine/converter.sh NATIVE_BUILD WINDOWS_BUILD  (WINEPREFIX set)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
native_bin=$(cd "$1" && pwd)/bin
win_bin=$(cd "$2" && pwd)/bin
work=$(mktemp -d /tmp/converter-wine.XXXXXX)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

for program in voxconv-cli kestrel osprey merlin plover; do
  [ -x "$win_bin/$program.exe" ] || { echo "converter.sh: $win_bin/$program.exe is not built"; exit 1; }
done
programs="$work/programs 程序"
mkdir -p "$programs" "$work/native" "$work/rec 录音 'q' x"
rec="$work/rec 录音 'q' x"
for program in voxconv-cli kestrel osprey merlin plover; do cp "$win_bin/$program.exe" "$programs/"; done
for sample in steady-voiced-4k4.rec speech-8k.rec; do cp "$root/samples/$sample" "$rec/"; cp "$root/samples/$sample" "$work/native/"; done

"$native_bin/voxconv-cli" "$work/native/steady-voiced-4k4.rec" "$work/native/speech-8k.rec" >/dev/null 2>&1 ||
  fail "the native conversion failed"

# Windows paths through wine's Z: drive.
winpath() { echo "Z:${1//\//\\}"; }
status=0
wine "$programs/voxconv-cli.exe" --mp3 "$(winpath "$rec/steady-voiced-4k4.rec")" "$(winpath "$rec/speech-8k.rec")" \
  >"$work/out" 2>"$work/err" || status=$?
[ $status -eq 0 ] || { fail "conversion under wine: status $status"; cat "$work/err"; }
for sample in steady-voiced-4k4 speech-8k; do
  cmp -s "$rec/$sample.wav" "$work/native/$sample.wav" || fail "$sample.wav differs from the native conversion"
  [ -s "$rec/$sample.mp3" ] || fail "$sample.mp3 missing"
done
grep -q "steady-voiced-4k4.wav.0:00:40" "$work/out" || fail "durations not printed: $(cat "$work/out")"

# A folder, two recordings at once: the same files in the order of their
# names (the folder "below" between b.rec and c.rec), and no scratch folder
# left in the prefix's temporary folder.
mkdir -p "$rec/all/below"
for name in b a c; do cp "$root/samples/steady-voiced-4k4.rec" "$rec/all/$name.rec"; done
cp "$root/samples/speech-8k.rec" "$rec/all/below/d.ACT"
status=0
wine "$programs/voxconv-cli.exe" -j 2 -r "$(winpath "$rec/all")" >"$work/out" 2>"$work/err" || status=$?
[ $status -eq 0 ] || { fail "folder -j 2 under wine: status $status"; cat "$work/err"; }
for name in a b c; do
  cmp -s "$rec/all/$name.wav" "$work/native/steady-voiced-4k4.wav" || fail "folder: $name.wav differs"
done
cmp -s "$rec/all/below/d.wav" "$work/native/speech-8k.wav" || fail "folder: below/d.wav differs"
[ "$(tr -d '\r' <"$work/out" | sed 's/.*[\\]//' | tr '\n\t' ' :')" = "a.wav:0:00:40 b.wav:0:00:40 d.wav:0:00:05 c.wav:0:00:40 " ] ||
  fail "folder: outputs not in the order of their names: $(cat "$work/out")"
left=$(find "$WINEPREFIX/drive_c" -maxdepth 6 -type d -name 'voxconv-*' 2>/dev/null)
[ -z "$left" ] || fail "folder: scratch folders left: $left"

# Names that differ only in case are one file on Windows: the second
# recording is refused, the first one's WAV stays whole.
mkdir -p "$rec/case"
cp "$root/samples/steady-voiced-4k4.rec" "$rec/case/A001.REC"
cp "$root/samples/speech-8k.rec" "$rec/case/a001.act"
status=0
wine "$programs/voxconv-cli.exe" "$(winpath "$rec/case")" >"$work/out" 2>"$work/err" || status=$?
[ $status -eq 1 ] && grep -q "a001.wav is made from an earlier recording of this run" "$work/err" ||
  fail "case clash under wine: status $status: $(cat "$work/err")"
cmp -s "$rec/case/A001.wav" "$work/native/steady-voiced-4k4.wav" || fail "case clash: A001.wav was replaced"

# The help speaks of Windows.
help=$(wine "$programs/voxconv-cli.exe" --help 2>/dev/null | tr -d '\r')
grep -qF 'E:\VOICE' <<<"$help" && ! grep -qF -e '~/memos' -e '../lib' <<<"$help" ||
  fail "--help under wine speaks of Linux: $help"

# A player's folder copied with -o: Windows paths, the folders below kept,
# each output with its recording's time, each MP3 tagged; the summary line,
# and nothing at all with -q.
mkdir -p "$work/player/VOICE/FOLDER_A"
cp "$root/samples/speech-8k.rec" "$work/player/VOICE/A001.REC"
cp "$root/samples/steady-voiced-4k4.rec" "$work/player/VOICE/FOLDER_A/B001.rec"
touch -d '2024-05-06 07:08:09' "$work/player/VOICE/A001.REC" "$work/player/VOICE/FOLDER_A/B001.rec"
archive="$work/archive 档案"
status=0
wine "$programs/voxconv-cli.exe" --mp3 -b 32 -r -o "$(winpath "$archive")" "$(winpath "$work/player/VOICE")" \
  >"$work/out" 2>"$work/err" || status=$?
[ $status -eq 0 ] || { fail "archive under wine: status $status"; cat "$work/err"; }
[ "$(find "$work/player" -type f | wc -l)" -eq 2 ] || fail "archive: files written beside the recordings"
for output in A001.wav A001.mp3 FOLDER_A/B001.wav FOLDER_A/B001.mp3; do
  [ -s "$archive/$output" ] || { fail "archive: $output missing"; continue; }
  [ "$(stat -c %Y "$archive/$output")" = "$(stat -c %Y "$work/player/VOICE/A001.REC")" ] ||
    fail "archive: $output has not the recording's time"
done
cmp -s "$archive/FOLDER_A/B001.wav" "$work/native/steady-voiced-4k4.wav" || fail "archive: B001.wav differs"
if command -v mediainfo >/dev/null; then
  [ "$(mediainfo --Inform='General;%Title%|%Recorded_Date%' "$archive/FOLDER_A/B001.mp3")" = "B001|2024-05-06 07:08" ] ||
    fail "archive: B001.mp3 not tagged: $(mediainfo --Inform='General;%Title%|%Recorded_Date%' "$archive/FOLDER_A/B001.mp3")"
fi
grep -q "FOLDER_A.B001.rec: Encoding WAV to MP3" "$work/err" || fail "archive: stage lines do not name the recording"
[ "$(tail -n 1 "$work/err" | tr -d '\r')" = "voxconv-cli: 2 recordings converted" ] ||
  fail "archive: summary: $(tail -n 1 "$work/err")"
status=0
wine "$programs/voxconv-cli.exe" -q --mp3 -r -o "$(winpath "$archive")" "$(winpath "$work/player/VOICE")" \
  >"$work/out" 2>"$work/err" || status=$?
[ $status -eq 0 ] && [ ! -s "$work/out" ] && [ ! -s "$work/err" ] || fail "archive -q: status $status, not silent"

# Recordings without audio, or too long for a WAV file (a sparse file), are
# refused before any work with the reason; the older outputs stay.
echo "older wav" > "$rec/M.wav"
for refused in "40|100|holds no audio" \
               "80|285000000|its WAV file would last 78:51:26, longer than a WAV file can hold (74:33:55, 4 GiB)"; do
  IFS='|' read -r kind size reason <<<"$refused"
  printf "\\x$kind" > "$rec/M.rec"
  truncate -s "$size" "$rec/M.rec"
  status=0
  wine "$programs/voxconv-cli.exe" "$(winpath "$rec/M.rec")" >"$work/out" 2>"$work/err" || status=$?
  [ $status -eq 1 ] || fail "M.rec of $size bytes: status $status"
  grep -qF "M.rec: $reason" "$work/err" || fail "M.rec of $size bytes: reason not given: $(cat "$work/err")"
  [ "$(cat "$rec/M.wav")" = "older wav" ] || fail "M.rec of $size bytes: the older output changed"
done

rm "$programs/kestrel.exe"
status=0
wine "$programs/voxconv-cli.exe" "$(winpath "$rec/speech-8k.rec")" >"$work/out" 2>"$work/err" || status=$?
[ $status -eq 1 ] || fail "missing kestrel: status $status"
grep -q "KESTREL.exe" "$work/err" || fail "missing kestrel: not named: $(cat "$work/err")"

[ $failures -eq 0 ] && echo "voxconv-cli under wine: all checks passed"
exit $((failures > 0))
