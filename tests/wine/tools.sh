#!/usr/bin/env bash
# The Windows builds of merlin and plover under wine, run as the converter
# runs them: real files, exit statuses, and plover's MP3 checked by mpg123.
#   bash tests/wine/tools.sh NATIVE_BUILD WINDOWS_BUILD   (WINEPREFIX set up)
set -euo pipefail
native_bin="$1/bin"
win_bin="$2/bin"
here=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
winpath() { winepath -w "$1" 2>/dev/null; }

# merlin refuses, writes nothing and fails.
printf '\005' > "$work/A001.act"
status=0
out=$(wine "$win_bin/merlin.exe" "$(winpath "$work/A001.act")" "$(winpath "$work/tmp.wav")") || status=$?
[ "$status" -ne 0 ] && [ "$status" -ne 262 ] || fail "merlin ended with status $status"
[ ! -e "$work/tmp.wav" ] || fail "merlin wrote an output file"
echo "$out" | grep -q "not supported" || fail "merlin said: $out"
echo "merlin: refuses with status $status"

# plover encodes the decoder's output to an MP3 of the same length, also to a
# name outside the ANSI code page.
cp "$here/tests/decoder/vectors/steady_voiced.wav" "$work/in.wav"
mp3="$work/récit 1.mp3"
wine "$win_bin/plover.exe" --quiet -b 32 "$(winpath "$work/in.wav")" "$(winpath "$mp3")" \
  || fail "plover failed"
mpg123 -q -w "$work/decoded.wav" "$mp3" || fail "mpg123 cannot decode plover's MP3"
samples=$(( ($(stat -c %s "$work/decoded.wav") - 44) / 2 ))
[ $((samples - 320000)) -le 576 ] && [ $((320000 - samples)) -le 576 ] \
  || fail "MP3 holds $samples samples, the WAV 320000"
echo "plover: MP3 of $samples samples for 320000"

# The same options give the same bytes as the native build, tag included
# (a title outside Latin-1, the date in three frames, the encoder's name).
tags=(-b 32 --tt "A001 录音" --ty 2024 --tv TDAT=0605 --tv TIME=0708)
"$native_bin/plover" --quiet "${tags[@]}" "$work/in.wav" "$work/native.mp3" || fail "native plover failed"
wine "$win_bin/plover.exe" --quiet "${tags[@]}" "$(winpath "$work/in.wav")" "$(winpath "$work/tagged.mp3")" \
  || fail "plover with a tag failed"
. "$(dirname "$0")/lib/kit_arch.sh"
if [ "$(KitArch "$2")" = i686 ]; then
  # The i686 build computes with the x87 unit, which rounds otherwise than
  # the native build's SSE: its audio frames differ, but not its tag.
  tag_size() { od -An -tu1 -j6 -N4 "$1" | awk '{ print 10 + $1 * 2097152 + $2 * 16384 + $3 * 128 + $4 }'; }
  size=$(tag_size "$work/native.mp3")
  [ "$(tag_size "$work/tagged.mp3")" = "$size" ] &&
    cmp -s <(head -c "$size" "$work/native.mp3") <(head -c "$size" "$work/tagged.mp3") ||
    fail "plover's tag differs from the native build's"
  echo "plover: a tag byte for byte as the native build's"
else
  cmp -s "$work/native.mp3" "$work/tagged.mp3" || fail "plover's tagged MP3 differs from the native build's"
  echo "plover: a tagged MP3 byte for byte as the native build's"
fi

# A missing input fails with a message and leaves no MP3 behind.
status=0
wine "$win_bin/plover.exe" "$(winpath "$work/none.wav")" "$(winpath "$work/none.mp3")" \
  2>"$work/err" || status=$?
[ "$status" -ne 0 ] || fail "plover succeeded on a missing input"
grep -q "cannot open" "$work/err" || fail "plover said: $(cat "$work/err")"
ls "$work"/none.mp3* >/dev/null 2>&1 && fail "plover left an output behind"
echo "plover: fails cleanly on a missing input"

# The decoders name the reason when a file cannot be opened, in the system's
# words (wine's or Windows').
out=$(wine "$win_bin/kestrel.exe" "$(winpath "$work/none.sbs")" "$(winpath "$work/none.wav")") &&
  fail "kestrel succeeded on a missing input"
echo "$out" | grep -qE "Error opening file .*none.sbs !! \((File not found|The system cannot find the file specified)\.\)" ||
  fail "kestrel said: $out"
echo "kestrel: names the reason of a failed open"
echo "tools: all passed"
