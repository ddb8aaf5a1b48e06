#!/usr/bin/env bash
# A disk that fills up under wine: voxconv-cli.exe (its extraction and the
# copy of its WAV into place), kestrel.exe and plover.exe say so in the system's own words, not in those of a C
# runtime number read as a Windows error code (28, "out of paper").
# The full disk is a small tmpfs that the test mounts in its own temporary
# folder and reaches through Z:; without the right to mount it says so and
# skips.
# Usage: bash tests/wine/full_disk.sh NATIVE_BUILD WINDOWS_BUILD  (WINEPREFIX set)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
win_bin=$(cd "$2" && pwd)/bin
work=$(mktemp -d /tmp/full-disk-wine.XXXXXX)
small="$work/small"
mkdir "$small"
cleanup() {
  mountpoint -q "$small" && umount "$small"
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
winpath() { echo "Z:${1//\//\\}"; }

if ! mount -t tmpfs -o size=16k,mode=0777 kit-full-disk "$small" 2>/dev/null; then
  echo "full_disk.sh: SKIPPED: cannot mount a small file system in $work (mounting needs root)"
  exit 0
fi

# The system's words for a full disk: Windows says "not enough space", wine
# "disk full".
says_disk_full() { grep -qiE "not enough space|disk full" "$1" && ! grep -qi "paper" "$1"; }

# The extraction into a temporary folder on the small disk: the recording's
# bitstream (22 KB) does not fit. The prefix's registry names the temporary
# folder, so it is set through cmd (the paths here have no blanks).
cp "$root/samples/steady-voiced-4k4.rec" "$work/"
status=0
wine cmd /c "set TMP=$(winpath "$small")&& set TEMP=$(winpath "$small")&& $(winpath "$win_bin/voxconv-cli.exe") \
  $(winpath "$work/steady-voiced-4k4.rec")" >"$work/out" 2>"$work/err" || status=$?
[ $status -ne 0 ] || fail "voxconv-cli.exe: status 0 on a full disk"
grep -q "temp.sbs" "$work/err" && says_disk_full "$work/err" ||
  fail "voxconv-cli.exe on a full disk said: $(cat "$work/err" "$work/out")"
[ ! -e "$work/steady-voiced-4k4.wav" ] || fail "voxconv-cli.exe: a WAV despite the full disk"

# The WAV copied into place on the small disk (-o), the conversion itself in
# the prefix's temporary folder.
status=0
wine "$win_bin/voxconv-cli.exe" -o "$(winpath "$small")" "$(winpath "$work/steady-voiced-4k4.rec")" \
  >"$work/out" 2>"$work/err" || status=$?
[ $status -ne 0 ] || fail "voxconv-cli.exe -o: status 0 on a full disk"
grep -q "steady-voiced-4k4.wav" "$work/err" && says_disk_full "$work/err" ||
  fail "voxconv-cli.exe -o on a full disk said: $(cat "$work/err" "$work/out")"

# The decoder's WAV (of any bytes taken as a bitstream) and the encoder's MP3
# on the small disk.
sample_wav="$root/samples/steady-voiced-4k4.wav"
status=0
wine "$win_bin/kestrel.exe" "$(winpath "$sample_wav")" "$(winpath "$small/out.wav")" \
  >"$work/out" 2>&1 || status=$?
[ $status -eq 1 ] || fail "kestrel.exe: status $status on a full disk"
grep -q "Error writing file" "$work/out" && says_disk_full "$work/out" ||
  fail "kestrel.exe on a full disk said: $(tail -c 300 "$work/out")"

status=0
wine "$win_bin/plover.exe" --quiet "$(winpath "$sample_wav")" \
  "$(winpath "$small/out.mp3")" >"$work/out" 2>&1 || status=$?
[ $status -eq 1 ] || fail "plover.exe: status $status on a full disk"
grep -q "cannot write" "$work/out" && says_disk_full "$work/out" ||
  fail "plover.exe on a full disk said: $(cat "$work/out")"

[ -z "$(ls -A "$small")" ] || fail "files left on the full disk: $(ls -A "$small")"
[ $failures -eq 0 ] || exit 1
echo "full_disk.sh: a full disk is named in the system's words"
