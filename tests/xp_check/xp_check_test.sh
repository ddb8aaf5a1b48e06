#!/usr/bin/env bash
# Builds three tiny i686 programs and runs the XP import check over each.
# Usage: xp_check_test.sh PATH/TO/i686-w64-mingw32-g++-win32 PATH/TO/check-xp-imports.sh
set -euo pipefail
cxx=$1
check=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# name|compiler and linker options|source|expected output line ("" = passes)
cases=(
  "plain|-D_WIN32_WINNT=0x0501|int main() { return 0; }|"
  "tick64|-D_WIN32_WINNT=0x0600|#include <windows.h>
int main() { return GetTickCount64() == 0; }|tick64.exe: imports KERNEL32.DLL GetTickCount64 (not on the list of functions Windows XP has)"
  "vista header|-Wl,--major-subsystem-version,6,--minor-subsystem-version,0|int main() { return 0; }|vista header.exe: subsystem version 6.0 in the PE header, above the 5.1 of Windows XP"
)

failures=0
for entry in "${cases[@]}"; do
  IFS='|' read -r -d '' name options source expected <<<"$entry" || true
  expected=${expected%$'\n'}
  dir=$work/$name
  mkdir -p "$dir"
  printf '%s\n' "$source" >"$dir/main.cpp"
  # shellcheck disable=SC2086  # the options are several words
  "$cxx" -static -Wl,--major-os-version,5,--minor-os-version,1 $options "$dir/main.cpp" -o "$dir/$name.exe"
  printf '%s\n' "$dir/$name.exe" >"$dir/kit-programs.txt"
  if output=$("$check" "$dir" 2>&1); then status=0; else status=$?; fi
  if [ -z "$expected" ]; then
    [ "$status" -eq 0 ] || { echo "FAIL: $name: check failed: $output"; failures=$((failures + 1)); }
  elif [ "$status" -ne 1 ] || ! grep -qxF "$expected" <<<"$output"; then
    echo "FAIL: $name: expected status 1 and \"$expected\", got $status: $output"
    failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ] && echo "XP import check: all cases as expected"
