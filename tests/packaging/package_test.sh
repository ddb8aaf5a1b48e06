#!/usr/bin/env bash
# The kit as a user installs it: the manual pages render cleanly and name
# every option and exit status that --help shows, every program answers
# --version; `cmake --install --strip` and the Debian package that CPack makes
# hold the expected files, stripped, the package passes lintian and depends on
# the encoder library, and from both trees voxconv-cli converts a sample and
# formatter-cli makes a bootable image from the user's own sys folder.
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
  page="$build/man/$program.1"
  warnings=$(groff -man -ww -z "$page" 2>&1)
  [ -z "$warnings" ] || fail "$program.1 renders with warnings: $warnings"
  plain=$(sed -e 's/\\-/-/g' -e 's/\\f[BIRP]//g' "$page")
  options=$("$build/bin/$program" --help | grep -oE '(^|[][ |(])--?[a-zA-Z][-a-zA-Z0-9]*' | sed 's/^[^-]*//' | sort -u)
  [ -n "$options" ] || fail "$program --help shows no options"
  for option in $options; do
    grep -qE -- "(^|[^-a-zA-Z0-9])$option([^-a-zA-Z0-9]|$)" <<<"$plain" ||
      fail "$program --help shows $option, which $program.1 does not describe"
  done
  # Exit statuses: each one the page lists is in --help's paragraph, and every
  # number of that paragraph is in the page's section.
  page_statuses=$(sed -n '/^\.SH EXIT STATUS/,/^\.SH [^E]/p' <<<"$plain")
  help_statuses=$("$build/bin/$program" --help | sed -n '/^Exit status/,/^$/p')
  [ -n "$help_statuses" ] || fail "$program --help lists no exit status"
  for status in $(grep -A1 '^\.TP' <<<"$page_statuses" | grep -oE '^\.B [0-9]+' | grep -oE '[0-9]+'); do
    grep -qw "$status" <<<"$help_statuses" || fail "$program --help lacks the exit status $status of its page"
  done
  for status in $(grep -oE '\b[0-9]+\b' <<<"$help_statuses"); do
    grep -qw "$status" <<<"$page_statuses" || fail "$program.1 lacks the exit status $status of --help"
  done
done

for program in voxconv-cli formatter-cli kestrel osprey merlin plover; do
  shown=$("$build/bin/$program" --version)
  [ "$shown" = "$program (voicekit) $version" ] || fail "$program --version shows '$shown'"
done

# check_stripped ROOT: every program of an installed tree ROOT (bin/ and
# lib/voicekit/ below it) is stripped of its symbols.
check_stripped() {
  local program
  for program in "$1"/bin/* "$1"/lib/voicekit/*; do
    file "$program" | grep -q "not stripped" && fail "${program#"$work"/} is not stripped"
  done
}

# check_installed ROOT: the programs of an installed tree ROOT (bin/ and
# lib/voicekit/ below it) at work, as a user without any setup of their own
# runs them: voxconv-cli converts a sample with its helpers, bash completes
# its options, and formatter-cli takes its system files and texts from the
# user's folders.
check_installed() {
  local root=$1 name
  name=$(basename "$(dirname "$root")")
  local home="$work/home-$name"
  mkdir -p "$home/rec"
  cp "$source/samples/speech-8k.rec" "$home/rec/A001.rec"
  # Only HOME and PATH, as a fresh login has them.
  local run=(env -i HOME="$home" PATH="$root/bin:/usr/bin:/bin" TMPDIR="$work")
  if ! "${run[@]}" voxconv-cli --mp3 "$home/rec/A001.rec" >"$work/out" 2>"$work/err"; then
    fail "$name: voxconv-cli failed: $(cat "$work/err")"
  fi
  local output
  for output in A001.wav A001.mp3; do
    [ -s "$home/rec/$output" ] || fail "$name: voxconv-cli made no $output"
    grep -q "$output" "$work/out" || fail "$name: voxconv-cli did not list $output"
  done
  completed=$("${run[@]}" bash -c '
    source "$1/share/bash-completion/completions/voxconv-cli"
    COMP_WORDS=(voxconv-cli --no); COMP_CWORD=1
    _voicekit_complete voxconv-cli; echo "${COMPREPLY[*]}"' - "$root")
  [ "$completed" = "--no-wav" ] || fail "$name: bash completes voxconv-cli --no to '$completed'"

  # Bootable: the user's sys folder, missing at first, must be named.
  local sys="$home/.local/share/voicekit/sys" image="$home/boot.img"
  "${run[@]}" formatter-cli --create 31062528 --bootable --yes "$image" >"$work/out" 2>&1 &&
    fail "$name: formatter-cli made a bootable disk without system files"
  grep -qF "$sys" "$work/out" || fail "$name: a missing sys folder is not named: $(cat "$work/out")"
  [ -e "$image" ] && fail "$name: a refused run left its new image behind"
  mkdir -p "$sys"
  echo "the system's first file" >"$sys/IO.SYS"
  echo "another" >"$sys/COMMAND.COM"
  "${run[@]}" formatter-cli --create 31062528 --bootable --label boot --yes "$image" >"$work/out" 2>&1 ||
    fail "$name: formatter-cli --bootable failed: $(cat "$work/out")"
  [ "$(mtype -i "$image" ::IO.SYS 2>&1)" = "the system's first file" ] ||
    fail "$name: the bootable image lacks IO.SYS: $(mdir -i "$image" :: 2>&1)"
  mdir -i "$image" ::COMMAND.COM >/dev/null 2>&1 || fail "$name: the bootable image lacks COMMAND.COM"
  # The boot sector carries the kit's loader, which names IO.SYS.
  head -c 512 "$image" | grep -qa "IO      SYS" || fail "$name: the boot sector holds no boot loader"

  # A folder named on the command line, and XDG_DATA_HOME, take its place.
  rm "$image"
  mkdir -p "$home/other/voicekit/sys"
  echo "elsewhere" >"$home/other/voicekit/sys/IO.SYS"
  "${run[@]}" XDG_DATA_HOME="$home/other" formatter-cli --create 31062528 --bootable --yes "$image" >/dev/null 2>&1 ||
    fail "$name: formatter-cli did not take XDG_DATA_HOME's sys folder"
  [ "$(mtype -i "$image" ::IO.SYS 2>&1)" = "elsewhere" ] || fail "$name: XDG_DATA_HOME's IO.SYS is not on the disk"
  rm "$image"
  "${run[@]}" formatter-cli --create 31062528 --bootable --sys-folder "$sys" --yes "$image" >/dev/null 2>&1 ||
    fail "$name: formatter-cli --sys-folder failed"
  [ "$(mtype -i "$image" ::IO.SYS 2>&1)" = "the system's first file" ] || fail "$name: --sys-folder's IO.SYS is not on the disk"

  # The texts: the user's fmt.ini, in the configuration folder.
  mkdir -p "$home/.config/voicekit"
  printf '[409]\nMsgSysMissing=%%1: the user'"'"'s text\n' >"$home/.config/voicekit/fmt.ini"
  rm -rf "$sys" "$image"
  "${run[@]}" formatter-cli --create 31062528 --bootable --yes "$image" >"$work/out" 2>&1
  grep -qF "$sys: the user's text" "$work/out" || fail "$name: formatter-cli did not read ~/.config/voicekit/fmt.ini: $(cat "$work/out")"
}

# cmake --install --strip into a prefix of the test's own.
if cmake --install "$build" --prefix "$work/plain/usr" --strip >"$work/install.log" 2>&1; then
  check_stripped "$work/plain/usr"
  check_installed "$work/plain/usr"
else
  fail "cmake --install failed: $(cat "$work/install.log")"
fi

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
./usr/share/bash-completion/completions/formatter-cli
./usr/share/bash-completion/completions/voxconv-cli
./usr/share/doc/voicekit/changelog.gz
./usr/share/doc/voicekit/copyright
./usr/share/man/man1/formatter-cli.1.gz
./usr/share/man/man1/voxconv-cli.1.gz
LIST
  diff -u "$work/expected" "$work/files" || fail "the package holds other files than these"
  depends=$(dpkg-deb -f "$deb" Depends)
  for library in libmp3lame0 libc6 libstdc++6; do
    grep -qw "$library" <<<"$depends" || fail "the package does not depend on $library: $depends"
  done

  # lintian: no error and no warning; of the informational tags only those
  # listed here, each with the reason it stays.
  # None at present: the programs are hardened and stripped as Debian's are.
  kept_tags=()
  lintian --display-info --fail-on error,warning "$deb" >"$work/lintian" 2>&1 ||
    fail "lintian finds errors or warnings: $(cat "$work/lintian")"
  while read -r tag; do
    printf '%s\n' "${kept_tags[@]}" | grep -qx "$tag" || fail "lintian: $tag"
  done < <(grep -E '^I: ' "$work/lintian" | awk '{print $3}' | sort -u)

  # The unpacked tree as installed.
  dpkg-deb -x "$deb" "$work/root"
  check_stripped "$work/root/usr"
  check_installed "$work/root/usr"
  # Without its helper folder voxconv-cli says which program it misses.
  mv "$work/root/usr/lib/voicekit" "$work/root/usr/lib/elsewhere"
  "$work/root/usr/bin/voxconv-cli" "$work/home-root/rec/A001.rec" >"$work/out" 2>&1 && fail "voxconv-cli ran without its helpers"
  grep -qi "kestrel\|osprey\|merlin" "$work/out" || fail "a missing helper is not named: $(cat "$work/out")"
fi

[ $failures -eq 0 ] && echo "packaging: all checks passed"
exit $((failures > 0))
