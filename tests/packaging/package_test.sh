#!/usr/bin/env bash
# The kit as a user installs it: the manual pages render cleanly and name
# every option that --help shows, every program answers --version, and the
# Debian package that CPack makes holds the expected files, depends on the
# encoder library, and its voxconv-cli converts a sample from the unpacked tree.
#   package_test.sh BUILD_DIR SOURCE_DIR VERSION
set -uo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
version=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Manual pages: no warning from groff, and every option of --help in the page
# (the page's source with its hyphens and fonts plain).
for program in voxconv-cli formatter-cli; do
  page="$source/man/$program.1"
  warnings=$(groff -man -ww -z "$page" 2>&1)
  [ -z "$warnings" ] || fail "$program.1 renders with warnings: $warnings"
  plain=$(sed -e 's/\\-/-/g' -e 's/\\f[BIRP]//g' "$page")
  options=$("$build/bin/$program" --help | grep -oE '(^|[][ |(])--?[a-zA-Z][-a-zA-Z0-9]*' | sed 's/^[^-]*//' | sort -u)
  [ -n "$options" ] || fail "$program --help shows no options"
  for option in $options; do
    grep -qE -- "(^|[^-a-zA-Z0-9])$option([^-a-zA-Z0-9]|$)" <<<"$plain" ||
      fail "$program --help shows $option, which $program.1 does not describe"
  done
done

for program in voxconv-cli formatter-cli kestrel osprey merlin plover; do
  shown=$("$build/bin/$program" --version)
  [ "$shown" = "$program (voicekit) $version" ] || fail "$program --version shows '$shown'"
done

# The package.
cpack --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
  { fail "cpack failed"; cat "$work/cpack.log"; }
deb="$work/package/voicekit_${version}_$(dpkg --print-architecture).deb"
if [ ! -f "$deb" ]; then
  fail "no package $(basename "$deb")"
else
  dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $NF}' | sort >"$work/files"
  cat >"$work/expected" <<LIST
./usr/bin/formatter-cli
./usr/bin/voxconv-cli
./usr/lib/voicekit/kestrel
./usr/lib/voicekit/merlin
./usr/lib/voicekit/osprey
./usr/lib/voicekit/plover
./usr/share/doc/voicekit/copyright
./usr/share/man/man1/formatter-cli.1
./usr/share/man/man1/voxconv-cli.1
LIST
  diff -u "$work/expected" "$work/files" || fail "the package holds other files than these"
  depends=$(dpkg-deb -f "$deb" Depends)
  for library in libmp3lame0 libc6 libstdc++6; do
    grep -qw "$library" <<<"$depends" || fail "the package does not depend on $library: $depends"
  done
  for program in usr/bin/voxconv-cli usr/lib/voicekit/kestrel; do
    dpkg-deb --fsys-tarfile "$deb" | tar -xOf - "./$program" | file - | grep -q "not stripped" &&
      fail "$program is not stripped"
  done

  # The unpacked tree as installed: voxconv-cli in bin/ finds its helpers in
  # lib/voicekit/ and converts a sample.
  dpkg-deb -x "$deb" "$work/root"
  mkdir "$work/rec"
  cp "$source/samples/speech-8k.rec" "$work/rec/A001.rec"
  if ! TMPDIR="$work" "$work/root/usr/bin/voxconv-cli" --mp3 "$work/rec/A001.rec" >"$work/out" 2>"$work/err"; then
    fail "the installed voxconv-cli failed"
    cat "$work/err"
  fi
  for output in A001.wav A001.mp3; do
    [ -s "$work/rec/$output" ] || fail "the installed voxconv-cli made no $output"
    grep -q "$output" "$work/out" || fail "the installed voxconv-cli did not list $output"
  done
  # Without its helper folder it says which program it misses.
  mv "$work/root/usr/lib/voicekit" "$work/root/usr/lib/elsewhere"
  "$work/root/usr/bin/voxconv-cli" "$work/rec/A001.rec" >"$work/out" 2>&1 && fail "voxconv-cli ran without its helpers"
  grep -qi "kestrel\|osprey\|merlin" "$work/out" || fail "a missing helper is not named: $(cat "$work/out")"
fi

[ $failures -eq 0 ] && echo "packaging: all checks passed"
exit $((failures > 0))
