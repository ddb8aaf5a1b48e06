#!/usr/bin/env bash
# The Windows build of one architecture under wine, in a throw-away prefix of
# its own: its ctest, then every end-to-end script of tests/wine/ (each takes
# the native build and the Windows one). The i686 build runs in a 32-bit
# prefix set to Windows XP, the floor of its kit; where this machine runs no
# 32-bit programs, or no 32-bit wine answers, one line says so and the step
# passes. Ends with the step's time.
# Usage: scripts/wine-tests.sh x86_64|i686   (after scripts/build.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
arch=${1:-}
case $arch in
  x86_64) export WINEARCH=win64 ;;
  i686) export WINEARCH=win32 ;;
  *) echo "usage: $0 x86_64|i686" >&2; exit 2 ;;
esac
build=build/win-$arch
[ -f "$build/CTestTestfile.cmake" ] || { echo "$build is not built: run scripts/build.sh first" >&2; exit 1; }

skip() { echo "wine tests of $build: SKIPPED: $*"; exit 0; }
if [ "$arch" = i686 ] && ! why=$(scripts/runs-32-bit-code.sh 2>&1); then skip "$why"; fi
. scripts/wine-env.sh
if [ "$arch" = i686 ]; then
  [ "$(wine cmd /c echo 32-bit wine answers 2>/dev/null | tr -d '\r')" = "32-bit wine answers" ] ||
    skip "no 32-bit wine answers in a 32-bit prefix (is Debian's wine32:i386 installed?)"
  wine reg add 'HKCU\Software\Wine' /v Version /d winxp /f >/dev/null 2>&1
  version=$(wine cmd /c ver 2>/dev/null | tr -d '\r\n')
  case $version in
    *" 5.1."*) ;;
    *) echo "wine tests of $build: the prefix says '$version', not Windows XP (5.1)" >&2; exit 1 ;;
  esac
  wineserver -w
fi

ctest --test-dir "$build" --output-on-failure --no-tests=error
for t in tests/wine/*.sh; do
  [ -e "$t" ] || continue
  echo "== $t ($arch)"
  bash "$t" build/native "$build"
done
echo "wine tests of $build: all passed in $SECONDS s"
