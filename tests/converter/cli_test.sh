#!/usr/bin/env bash
# voxconv-cli with the real child programs, on the bundled samples and on bad
# input, in folders whose names have blanks, quotes and non-ASCII characters.
#   cli_test.sh BIN_DIR SAMPLES_DIR
set -uo pipefail
bin_dir=$(cd "$1" && pwd)
samples=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The programs in a folder of their own, so that one can be taken away.
programs="$work/programs 程序"
mkdir -p "$programs"
for program in voxconv-cli kestrel osprey merlin plover; do cp -p "$bin_dir/$program" "$programs/"; done
cli="$programs/voxconv-cli"
export TMPDIR="$work/tmp"
mkdir -p "$TMPDIR"

rec="$work/rec 录音 \"q\" 'x' \$y"
mkdir -p "$rec"
cp "$samples/steady-voiced-4k4.rec" "$rec/A001 语音.rec"
cp "$samples/speech-8k.rec" "$rec/B002.ACT"
echo "not ours" > "$rec/keep.txt"
echo "older output of another name" > "$rec/other.wav"
snapshot() { (cd "$rec" && find . -type f ! -name 'A001 语音.wav' ! -name 'A001 语音.mp3' ! -name 'B002.wav' \
              ! -name 'B002.mp3' ! -name huge.rec -exec sha1sum {} + | sort); }
before=$(snapshot)

# Help and wrong command lines.
"$cli" --help | grep -q -- "--no-wav" || fail "--help does not describe the options"
"$cli" >/dev/null 2>&1; [ $? -eq 2 ] || fail "no recording should give status 2"
"$cli" --bogus x >/dev/null 2>&1; [ $? -eq 2 ] || fail "an unknown option should give status 2"

# Both samples to WAV and MP3.
"$cli" --mp3 "$rec/A001 语音.rec" "$rec/B002.ACT" >"$work/out" 2>"$work/err"
status=$?
[ $status -eq 0 ] || { fail "samples: status $status"; cat "$work/err"; }
for output in "A001 语音.wav" "A001 语音.mp3" "B002.wav" "B002.mp3"; do
  [ -s "$rec/$output" ] || fail "samples: $output missing"
  grep -qF "$rec/$output	0:00:" "$work/out" || fail "samples: $output not printed with its duration"
done
grep -qF "Converting bistream to WAV ..." "$work/err" || fail "samples: stage texts not shown"
grep -q "Encoding WAV to MP3" "$work/err" || fail "samples: MP3 stage not shown"
[ "$(snapshot)" = "$before" ] || fail "samples: other files in the recording's folder changed"
[ -z "$(ls -A "$TMPDIR")" ] || fail "samples: temporary files left: $(ls -A "$TMPDIR")"

# Bad input does not stop the good recording after it.
: > "$rec/empty.rec"
head -c 1000 "$samples/steady-voiced-4k4.rec" > "$rec/short.rec"
echo "plain text" > "$rec/notes.act"
printf '\x05' > "$rec/whole.rcd"; head -c 4000 /dev/zero >> "$rec/whole.rcd"
truncate -s 5G "$rec/huge.rec"
rm "$rec/B002.wav"
"$cli" "$rec/empty.rec" "$rec/missing.rec" "$rec/notes.act" "$rec/whole.rcd" "$rec/huge.rec" \
       "$rec/short.rec" "$rec/B002.ACT" >"$work/out" 2>"$work/err"
status=$?
[ $status -eq 1 ] || fail "bad input: status $status, not 1"
[ "$(grep -c "Unsupport Format" "$work/err")" -eq 3 ] || fail "bad input: empty, text and huge files not all unsupported"
grep -qF "missing.rec" "$work/err" || fail "bad input: the missing recording is not named"
for name in empty.rec notes.act whole.rcd huge.rec; do
  grep -qF "$rec/$name: not converted" "$work/err" || fail "bad input: $name not named as failed"
done
grep -q "Failed to convert file" "$work/err" || fail "bad input: merlin's failure not reported"
[ -s "$rec/B002.wav" ] || fail "bad input: the good recording after them was not converted"
grep -qF "$rec/short.wav	0:00:00" "$work/out" || fail "bad input: a recording without a whole block gives an empty WAV"
for output in empty notes whole huge; do [ ! -e "$rec/$output.wav" ] || fail "bad input: $output.wav made"; done
rm -f "$rec/short.wav"

# Two conversions at once keep to their own temporary files.
cp "$rec/A001 语音.rec" "$rec/C003.rec"
"$cli" "$rec/A001 语音.rec" >"$work/out1" 2>&1 & first=$!
"$cli" "$rec/C003.rec" >"$work/out2" 2>&1 & second=$!
wait $first || fail "parallel: first run failed: $(cat "$work/out1")"
wait $second || fail "parallel: second run failed: $(cat "$work/out2")"
cmp -s "$rec/A001 语音.wav" "$rec/C003.wav" || fail "parallel: the two outputs differ"
rm -f "$rec/C003.rec" "$rec/C003.wav"

# A missing decoder program stops everything and is named.
mv "$programs/osprey" "$work/osprey.away"
rm -f "$rec/B002.wav"
"$cli" "$rec/B002.ACT" >"$work/out" 2>"$work/err"
status=$?
[ $status -eq 1 ] || fail "missing osprey: status $status"
grep -q "^voxconv-cli: osprey$" "$work/err" || fail "missing osprey: not named"
grep -qF "copy it to $programs" "$work/err" || fail "missing osprey: folder not named"
[ ! -e "$rec/B002.wav" ] || fail "missing osprey: converted anyway"
mv "$work/osprey.away" "$programs/osprey"

# A read-only folder (permissions do not bind root, so only for others).
if [ "$(id -u)" -ne 0 ]; then
  chmod a-w "$rec"
  "$cli" "$rec/B002.ACT" >"$work/out" 2>"$work/err"
  [ $? -eq 1 ] || fail "read-only folder: not a failure"
  grep -qi "permission denied" "$work/err" || fail "read-only folder: the system's reason is not shown"
  chmod u+w "$rec"
fi

[ "$(snapshot | grep -v -e empty.rec -e short.rec -e notes.act -e whole.rcd)" = "$before" ] ||
  fail "the recording's folder changed beyond the named outputs"
[ -z "$(ls -A "$TMPDIR")" ] || fail "temporary files left: $(ls -A "$TMPDIR")"
[ $failures -eq 0 ] && echo "all voxconv-cli checks passed"
exit $((failures > 0))
