#!/usr/bin/env bash
# The Windows kits as a user unpacks them: each holds its programs (the
# command-line ones too), stripped and carrying the kit's version and a
# description in a version resource, a readme with CRLF line ends and the
# licences (the encoder library's only in the voxconv kit); the
# voxconv kit's voxconv-cli.exe converts a sample with the helpers beside it.
# Usage: bash tests/wine/kits.sh NATIVE_BUILD WINDOWS_BUILD  (WINEPREFIX set)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
win_build=$(cd "$2" && pwd)
work=$(mktemp -d /tmp/kits-wine.XXXXXX)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$win_build/CMakeCache.txt")
objdump=$(sed -n 's/^CMAKE_OBJDUMP:FILEPATH=//p' "$win_build/CMakeCache.txt")
. "$(dirname "$0")/lib/kit_arch.sh"
arch=$(KitArch "$win_build")

check_kit() {  # NAME FILES...
  local name=$1 zip dir file
  shift
  zip="$win_build/$name-kit-$version-$arch.zip"
  [ -f "$zip" ] || { fail "no $(basename "$zip")"; return; }
  unzip -q "$zip" -d "$work"
  dir="$work/$name-kit-$version-$arch"
  for file in "$@" readme.txt LICENSE.txt; do
    [ -s "$dir/$file" ] || fail "$name kit lacks $file"
  done
  grep -q $'\r$' "$dir/readme.txt" || fail "$name kit's readme.txt has no CRLF line ends"
  grep -q "voicekit $version" "$dir/readme.txt" || fail "$name kit's readme.txt names no version"
  for file in "$dir"/*.exe; do
    "$objdump" -t "$file" 2>&1 | grep -q "no symbols" || fail "$(basename "$file") is not stripped"
    # The version resource's strings are UTF-16LE.
    strings -el "$file" | grep -qx "$version" || fail "$(basename "$file") carries no version $version"
    strings -el "$file" | grep -qE "^voicekit .{10}" || fail "$(basename "$file") carries no description"
  done
}

check_kit voxconv voxconv.exe voxconv-cli.exe kestrel.exe osprey.exe merlin.exe plover.exe helpen.htm \
  voxconv.ini LAME-LICENSE.txt
grep -q "third_party/lame" "$work/voxconv-kit-$version-$arch/readme.txt" ||
  fail "the voxconv kit's readme does not say where the encoder library's source is"
strings -el "$work/voxconv-kit-$version-$arch/plover.exe" | grep -q "GNU LGPL" ||
  fail "plover.exe's version resource does not name the encoder library's licence"
check_kit formatter formatter.exe formatter-cli.exe fmt.ini sys-readme.txt
# The formatter kit holds no part of the encoder library.
grep -q "third_party/lame" "$work/formatter-kit-$version-$arch/LICENSE.txt" &&
  fail "the formatter kit's LICENSE.txt speaks of the encoder library"

# The converter from the unpacked kit, its helpers beside it.
kit="$work/voxconv-kit-$version-$arch"
if [ -d "$kit" ]; then
  cp "$root/samples/speech-8k.rec" "$work/A001.rec"
  status=0
  wine "$kit/voxconv-cli.exe" --mp3 "Z:${work//\//\\}\\A001.rec" >"$work/out" 2>"$work/err" || status=$?
  [ $status -eq 0 ] || { fail "voxconv-cli.exe from the kit: status $status"; cat "$work/err"; }
  [ -s "$work/A001.wav" ] && [ -s "$work/A001.mp3" ] || fail "voxconv-cli.exe from the kit made no WAV and MP3"
  shown=$(wine "$kit/voxconv-cli.exe" --version | tr -d '\r')
  [ "$shown" = "voxconv-cli (voicekit) $version" ] || fail "voxconv-cli.exe --version shows '$shown'"
fi

[ $failures -eq 0 ] && echo "kits: all passed"
exit $((failures > 0))
