#!/usr/bin/env bash
# voxconv-cli with the real child programs, on the bundled samples and on bad
# input, in folders whose names have blanks, quotes and non-ASCII characters.
#   cli_test.sh BIN_DIR SAMPLES_DIR
set -uo pipefail
# The programs in a folder of their own, so that one can be taken away.
. "$(dirname "$0")/cli_run.sh" "$1" "$2" "programs 程序"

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
"$cli" --help | grep -q -- "voxconv-cli --mp3 -r -o " || fail "--help has no example of copying a player's folder"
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
head -c 1500 "$samples/steady-voiced-4k4.rec" > "$rec/short.rec"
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
  grep -qF "error: $rec/$name: " "$work/err" || fail "bad input: $name not named as failed"
done
# merlin's own reason, not the dialog's guess at a full disk, naming merlin
# by its name and the recording once.
grep -qxF "voxconv-cli: error: $rec/whole.rcd: merlin: this kind of recording is not supported" "$work/err" ||
  fail "bad input: merlin's reason not shown: $(cat "$work/err")"
grep -q "Failed to convert file" "$work/err" && fail "bad input: the dialog's text shown instead of the reason"
grep -qF "$rec/short.rec: the last 476 bytes make no whole block" "$work/err" ||
  fail "bad input: the skipped bytes of a cut recording are not told"
[ -s "$rec/B002.wav" ] || fail "bad input: the good recording after them was not converted"
grep -qF "$rec/short.wav	0:00:00" "$work/out" || fail "bad input: the whole block of a cut recording not converted"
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

# Folders: the recordings inside them (and below them with -r) in the order
# of their names, other files skipped, each recording converted once however
# often it is named, and the same lines whatever the number of jobs.
voice="$work/voice 声音"
mkdir -p "$voice/sub dir" "$voice/.hidden" "$work/empty"
cp "$samples/steady-voiced-4k4.rec" "$voice/-dash 一.rec"
cp "$samples/speech-8k.rec" "$voice/b two.ACT"
cp "$samples/speech-8k.rec" "$voice/sub dir/c.Rcd"
cp "$samples/speech-8k.rec" "$voice/.hidden/d.rec"
cp "$samples/speech-8k.rec" "$voice/._b two.ACT"
echo "not a recording" > "$voice/readme.txt"
for jobs in 1 2; do
  "$cli" -j $jobs "$voice" "$work/empty" "$voice/b two.ACT" "$voice/" >"$work/out$jobs" 2>"$work/err$jobs"
  status=$?
  [ $status -eq 0 ] || fail "folder -j $jobs: status $status: $(cat "$work/err$jobs")"
done
printf '%s\t0:00:40\n%s\t0:00:05\n' "$voice/-dash 一.wav" "$voice/b two.wav" > "$work/expected"
cmp -s "$work/out1" "$work/expected" || fail "folder: outputs not listed once each in name order: $(cat "$work/out1")"
cmp -s "$work/out1" "$work/out2" || fail "folder: -j 2 lists other outputs than -j 1: $(cat "$work/out2")"
cmp -s "$work/err1" "$work/err2" || fail "folder: -j 2 tells other things than -j 1: $(diff "$work/err1" "$work/err2")"
grep -qF "voxconv-cli: $work/empty: no recordings in it" "$work/err1" || fail "folder: the empty folder not told"
grep -q $'\r' "$work/err2" && fail "folder: a live line without a terminal"
grep -qi "readme\|hidden\|\._b" "$work/err1" && fail "folder: other files not skipped: $(cat "$work/err1")"
[ ! -e "$voice/sub dir/c.wav" ] || fail "folder: converted below the folder without -r"
"$cli" -r "$voice" >"$work/out" 2>"$work/err" || fail "folder -r: $(cat "$work/err")"
[ -s "$voice/sub dir/c.wav" ] || fail "folder -r: the folder below not converted"
[ "$(tail -n 1 "$work/out")" = "$voice/sub dir/c.wav	0:00:05" ] || fail "folder -r: order: $(cat "$work/out")"
[ ! -e "$voice/.hidden/d.wav" ] || fail "folder -r: a hidden folder converted"
[ -z "$(ls -A "$TMPDIR")" ] || fail "folder: temporary files left: $(ls -A "$TMPDIR")"
# The same outputs from two recordings are refused before any work, also
# between a folder and a file and between two folders.
cp "$samples/speech-8k.rec" "$voice/b two.rec"
rm -f "$voice/b two.wav"
"$cli" -j 2 "$voice/b two.rec" "$voice" >"$work/out" 2>"$work/err"
[ $? -eq 1 ] || fail "folder clash: not a failure"
grep -qF "error: $voice/b two.ACT: $voice/b two.wav is made from an earlier recording" "$work/err" ||
  fail "folder clash: not refused: $(cat "$work/err")"
[ "$(grep -c "b two.wav" "$work/out")" -eq 1 ] || fail "folder clash: b two.wav made twice"
rm -f "$voice/b two.rec"
# Wrong numbers of jobs.
for jobs in 0 abc -1 257 ""; do
  "$cli" -j "$jobs" "$voice" >/dev/null 2>"$work/err"
  [ $? -eq 2 ] || fail "-j '$jobs': not a usage error"
done
grep -q "from 1 to 256" "$work/err" || fail "-j: the range not told: $(cat "$work/err")"
"$cli" -j 64 "$voice/b two.ACT" >"$work/out" 2>"$work/err" || fail "-j 64 fails: $(cat "$work/err")"
rm -rf "$voice" "$work/empty"

# An archive of memos: a player's folder of two levels with both recording
# kinds, read-only (a read-only tmpfs for root, whom permissions do not
# bind), copied with -o into a folder of its own: the structure kept, nothing
# written beside the recordings, each output with its recording's time, each
# MP3 tagged with its name and date.
player="$work/player"
mkdir -p "$player"
mounted=0
if [ "$(id -u)" -eq 0 ] && mount -t tmpfs -o size=2m tmpfs "$player" 2>/dev/null; then mounted=1; fi
mkdir -p "$player/VOICE/FOLDER_A"
cp "$samples/speech-8k.rec" "$player/VOICE/A001.REC"
cp "$samples/steady-voiced-4k4.rec" "$player/VOICE/FOLDER_A/B001.rec"
touch -d '2024-05-06 07:08:09.5' "$player/VOICE/A001.REC"
touch -d '2025-12-31 23:59:01' "$player/VOICE/FOLDER_A/B001.rec"
if [ $mounted -eq 1 ]; then mount -o remount,ro "$player"; else chmod -R a-w "$player"; fi
listing() { (cd "$player" && find . | sort); }
player_before=$(listing)
archive="$work/archive 档案"
"$cli" --mp3 -b 32 -r -o "$archive" "$player/VOICE" >"$work/out" 2>"$work/err"
status=$?
[ $status -eq 0 ] || fail "archive: status $status: $(cat "$work/err")"
[ "$(listing)" = "$player_before" ] || fail "archive: the player's folder changed: $(listing)"
printf '%s\t0:00:05\n%s\t0:00:05\n%s\t0:00:40\n%s\t0:00:40\n' "$archive/A001.wav" "$archive/A001.mp3" \
  "$archive/FOLDER_A/B001.wav" "$archive/FOLDER_A/B001.mp3" > "$work/expected"
cmp -s "$work/out" "$work/expected" || fail "archive: outputs: $(cat "$work/out")"
for pair in "A001.REC A001" "FOLDER_A/B001.rec FOLDER_A/B001"; do
  set -- $pair
  for extension in wav mp3; do
    [ "$(stat -c %y "$archive/$2.$extension")" = "$(stat -c %y "$player/VOICE/$1")" ] ||
      fail "archive: $2.$extension has not the recording's time: $(stat -c %y "$archive/$2.$extension")"
  done
  if command -v mediainfo >/dev/null; then
    expected_tag="$(basename "$2")|$(date -d "@$(stat -c %Y "$player/VOICE/$1")" '+%Y-%m-%d %H:%M')"
    tag=$(mediainfo --Inform='General;%Title%|%Recorded_Date%' "$archive/$2.mp3")
    [ "$tag" = "$expected_tag" ] || fail "archive: $2.mp3 tagged '$tag', not '$expected_tag'"
  fi
done
grep -qxF "$player/VOICE/FOLDER_A/B001.rec: Encoding WAV to MP3..." "$work/err" ||
  fail "archive: the stage lines do not name the recording: $(cat "$work/err")"
[ "$(tail -n 1 "$work/err")" = "voxconv-cli: 2 recordings converted" ] || fail "archive: summary: $(tail -n 1 "$work/err")"
# Quiet: nothing at all on success.
"$cli" -q --mp3 -r -o "$archive" "$player/VOICE" >"$work/out" 2>"$work/err"
[ $? -eq 0 ] && [ ! -s "$work/out" ] && [ ! -s "$work/err" ] ||
  fail "archive -q: not silent: $(cat "$work/out" "$work/err")"
[ $mounted -eq 1 ] && umount "$player"
chmod -R u+w "$player" && rm -rf "$player" "$archive"

ln -s "$work/gone" "$work/dangling"
# The options as behaviour: each command line, its status, and a line its
# standard error must hold (the last line: the summary).
memos="$work/memos"
mkdir -p "$memos/x" "$memos/y"
cp "$samples/speech-8k.rec" "$memos/x/A001.rec"
cp "$samples/speech-8k.rec" "$memos/y/A001.rec"
: > "$memos/x/bad.rec"
allowed="one of 8, 16, 24, 32, 40, 48, 56 or 64 (kbit/s)"
while IFS='|' read -r name status expected args; do
  eval "set -- $args"
  rm -rf "$work/o"
  "$cli" "$@" >"$work/out" 2>"$work/err"
  got=$?
  [ $got -eq "$status" ] || fail "options, $name: status $got, not $status: $(cat "$work/err")"
  grep -qF -- "$expected" "$work/err" || fail "options, $name: '$expected' not said: $(cat "$work/err")"
done <<CASES
bit rate 8|0|voxconv-cli: 1 recording converted|--mp3 -b 8 -o "$work/o" "$memos/x/A001.rec"
bit rate 64, long form|0|voxconv-cli: 1 recording converted|--mp3 --bitrate=64 -o "$work/o" "$memos/x/A001.rec"
bit rate 128|2|-b 128: the MP3 bit rate is $allowed|--mp3 -b 128 "$memos/x/A001.rec"
bit rate 0|2|-b 0: the MP3 bit rate is $allowed|--mp3 -b 0 "$memos/x/A001.rec"
bit rate 32.0|2|-b 32.0: the MP3 bit rate is $allowed|--mp3 -b 32.0 "$memos/x/A001.rec"
bit rate without a value|2|-b needs a value|--mp3 "$memos/x/A001.rec" -b
bit rate without --mp3|2|-b needs --mp3|-b 32 "$memos/x/A001.rec"
output folder without a value|2|--output-dir needs a folder|--output-dir= "$memos/x/A001.rec"
one fails, one converts|1|voxconv-cli: 1 recording converted, 1 failed|-o "$work/o" "$memos/x"
same name from two folders|1|voxconv-cli: 1 recording converted, 1 skipped: their outputs clash|-o "$work/o" "$memos/x/A001.rec" "$memos/y/A001.rec"
the clash named|1|$memos/y/A001.rec: $work/o/A001.wav is made from an earlier recording|-o "$work/o" "$memos/x/A001.rec" "$memos/y/A001.rec"
two folders, structure kept|1|voxconv-cli: 2 recordings converted, 1 failed|-r -o "$work/o" "$memos"
output folder is a file|1|cannot create the folder $memos/x/A001.rec|-o "$memos/x/A001.rec" "$memos/y/A001.rec"
output folder a dangling link|1|cannot create the folder $work/dangling: it is a link to $work/gone, which does not exist|-o "$work/dangling" "$memos/y/A001.rec"
quiet failure|1|voxconv-cli: error: $memos/x/bad.rec: Unsupport Format|-q "$memos/x/bad.rec"
--version with more|2|voxconv-cli: --version is given alone|--version "$memos/x/A001.rec"
output folder twice|2|voxconv-cli: -o is given once|-o "$work/o" -o "$work/p" "$memos/x/A001.rec"
empty name|2|voxconv-cli: an empty name ('') names no recording|"" "$memos/x/A001.rec"
CASES
# A wrong command line: its one line and where to learn more, no more.
"$cli" --bogus "$memos/x/A001.rec" >"$work/out" 2>"$work/err"
printf "voxconv-cli: unknown option --bogus\nTry 'voxconv-cli --help'.\n" | cmp -s - "$work/err" ||
  fail "usage error: $(cat "$work/err")"
[ ! -s "$work/out" ] || fail "usage error: standard output: $(cat "$work/out")"
"$cli" -r -o "$work/o" "$memos" >/dev/null 2>&1
[ -s "$work/o/x/A001.wav" ] && [ -s "$work/o/y/A001.wav" ] || fail "options: the folders below not kept: $(find "$work/o")"
"$cli" -q "$memos/x/bad.rec" >"$work/out" 2>"$work/err"
[ "$(wc -l <"$work/err")" -eq 1 ] || fail "quiet failure: more than the problem: $(cat "$work/err")"

# An output name with a line break or a tab stays one line of the list.
cp "$samples/speech-8k.rec" "$memos/new"$'\n'"line.rec"
cp "$samples/speech-8k.rec" "$memos/a"$'\t'"tab's.rec"
"$cli" --mp3 --no-wav -o "$work/o" "$memos/new"$'\n'"line.rec" "$memos/a"$'\t'"tab's.rec" >"$work/out" 2>"$work/err" ||
  fail "odd names: $(cat "$work/err")"
sed "s|WORK|$work|" > "$work/expected" <<'LIST'
'WORK/o/new'$'\n''line.mp3'	0:00:05
'WORK/o/a'$'\t''tab'\''s.mp3'	0:00:05
LIST
cmp -s "$work/out" "$work/expected" || fail "odd names: listed as $(cat "$work/out"), not $(cat "$work/expected")"
# Standard error quotes them alike: no raw control character reaches it.
grep -qF "'$memos/new'\$'\\n''line.rec': Converting" "$work/err" || fail "odd names: stage line: $(cat "$work/err")"
LC_ALL=C grep -q $'[\x01-\x09\x0b-\x1f]' "$work/err" && fail "odd names: control characters on standard error"
grep -v "^voxconv-cli: \|^'" "$work/err" && fail "odd names: a name broke a line of standard error"
rm -rf "$memos" "$work/o"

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

# Outputs that are the recording itself, or that an earlier recording of the
# run makes, are refused; the rest of the run goes on.
cp "$rec/A001 语音.rec" "$rec/memo.mp3"
cp "$rec/A001 语音.rec" "$rec/dup.rec"; cp "$rec/A001 语音.rec" "$rec/dup.act"
"$cli" --mp3 --no-wav "$rec/memo.mp3" "$rec/dup.rec" "$rec/dup.act" >"$work/out" 2>"$work/err"
status=$?
[ $status -eq 1 ] || fail "same outputs: status $status"
cmp -s "$rec/memo.mp3" "$rec/A001 语音.rec" || fail "same outputs: the recording memo.mp3 was overwritten"
grep -qF "$rec/memo.mp3: is the recording itself" "$work/err" || fail "same outputs: memo.mp3 not refused: $(cat "$work/err")"
grep -qF "error: $rec/dup.act: $rec/dup.mp3 is made from an earlier recording" "$work/err" ||
  fail "same outputs: the second recording for dup.mp3 not refused: $(cat "$work/err")"
[ "$(grep -c "dup.mp3" "$work/out")" -eq 1 ] || fail "same outputs: dup.mp3 reported twice"
# memo.rec's MP3 would overwrite memo.mp3, named as a recording of the same run,
# whichever comes first and however many run at once.
cp "$rec/A001 语音.rec" "$rec/memo.rec"
for order in "memo.rec memo.mp3" "memo.mp3 memo.rec"; do
  (cd "$rec" && "$cli" -j 2 --mp3 --no-wav $order >"$work/out" 2>"$work/err")
  [ $? -eq 1 ] || fail "output over another recording ($order): not a failure"
  cmp -s "$rec/memo.mp3" "$rec/A001 语音.rec" || fail "output over another recording ($order): memo.mp3 overwritten"
  grep -qF "memo.rec: memo.mp3 is another recording of this run" "$work/err" ||
    fail "output over another recording ($order): not refused: $(cat "$work/err")"
done
rm -f "$rec/memo.mp3" "$rec/memo.rec" "$rec/memo.wav" "$rec/dup.rec" "$rec/dup.act" "$rec/dup.mp3"

# Names starting with a dash reach every child as names, never as options.
cp "$rec/A001 语音.rec" "$rec/-short.rec"
(cd "$rec" && "$cli" --mp3 -- -short.rec >"$work/out" 2>"$work/err")
status=$?
[ $status -eq 0 ] || fail "dash name: status $status: $(cat "$work/err")"
[ -s "$rec/-short.mp3" ] && [ -s "$rec/-short.wav" ] || fail "dash name: outputs missing"
rm -f "$rec/-short.rec" "$rec/-short.wav" "$rec/-short.mp3"

# A FIFO as a recording is refused up front instead of blocking.
mkfifo "$rec/pipe.rec"
"$cli" "$rec/pipe.rec" >"$work/out" 2>"$work/err"
[ $? -eq 1 ] || fail "fifo: not a failure"
grep -qF "$rec/pipe.rec: not a regular file" "$work/err" || fail "fifo: reason not given: $(cat "$work/err")"
rm -f "$rec/pipe.rec"

# plover's failure is this recording's failure, with plover's reason.
mv "$programs/plover" "$work/plover.away"
printf '#!/bin/sh\necho "plover: cannot write: Disk quota exceeded" >&2\nexit 1\n' > "$programs/plover"
chmod +x "$programs/plover"
echo "stale" > "$rec/B002.mp3"
"$cli" --mp3 "$rec/B002.ACT" >"$work/out" 2>"$work/err"
[ $? -eq 1 ] || fail "plover fails: not a failure"
grep -qF "$rec/B002.ACT: no MP3 file was made: plover: cannot write: Disk quota exceeded" "$work/err" ||
  fail "plover fails: reason not given: $(cat "$work/err")"
grep -q "B002.mp3" "$work/out" && fail "plover fails: the stale MP3 reported"
[ "$(cat "$rec/B002.mp3")" = stale ] || fail "plover fails: the older MP3 changed"
rm -f "$rec/B002.mp3"
mv "$work/plover.away" "$programs/plover"

# A child that cannot be started is named with the reason.
chmod a-x "$programs/kestrel"
"$cli" "$rec/A001 语音.rec" >"$work/out" 2>"$work/err"
[ $? -eq 1 ] || fail "kestrel not executable: not a failure"
grep -qF "error: $rec/A001 语音.rec: cannot start kestrel: Permission denied" "$work/err" ||
  fail "kestrel not executable: not named with the reason: $(cat "$work/err")"
chmod a+x "$programs/kestrel"

# With --mp3 a missing plover is found before anything is converted.
mv "$programs/plover" "$work/plover.away"
"$cli" --mp3 "$rec/B002.ACT" >"$work/out" 2>"$work/err"
[ $? -eq 1 ] || fail "missing plover: not a failure"
grep -q "^voxconv-cli: plover$" "$work/err" || fail "missing plover: not named: $(cat "$work/err")"
mv "$work/plover.away" "$programs/plover"

# Devices and a full disk: a node made here, a small tmpfs mounted here (root only).
if [ "$(id -u)" -eq 0 ]; then
  mknod "$work/full" c 1 7
  "$cli" "$rec/B002.ACT" >"$work/full" 2>"$work/err"
  [ $? -eq 1 ] || fail "full standard output: not a failure"
  grep -q "No space left on device" "$work/err" || fail "full standard output: reason not given: $(cat "$work/err")"
  rm -f "$work/full"

  small="$work/small"
  mkdir -p "$small"
  if mount -t tmpfs -o size=400k tmpfs "$small" 2>/dev/null; then
    # 60 kB of speech that makes a WAV of 1.7 MB.
    { printf '\x40'; head -c 60000 /dev/zero | tr '\0' '\125'; } > "$small/C.rec"
    echo "older complete output" > "$small/C.wav"
    "$cli" "$small/C.rec" >"$work/out" 2>"$work/err"
    status=$?
    [ $status -eq 1 ] || fail "full disk: status $status"
    grep -q "No space left on device" "$work/err" || fail "full disk: reason not given: $(cat "$work/err")"
    [ "$(cat "$small/C.wav")" = "older complete output" ] || fail "full disk: the older output was damaged"
    [ "$(ls -A "$small" | sort | tr '\n' ' ')" = "C.rec C.wav " ] || fail "full disk: files left: $(ls -A "$small")"
    # The same disk read-only: the reason is the system's own for the output.
    mount -o remount,ro "$small"
    "$cli" "$small/C.rec" >"$work/out" 2>"$work/err"
    [ $? -eq 1 ] || fail "read-only disk: not a failure"
    grep -q "Read-only file system" "$work/err" || fail "read-only disk: reason not given: $(cat "$work/err")"
    umount "$small"
  else
    echo "skipped: cannot mount a tmpfs for the full-disk case"
  fi
else
  echo "skipped: device nodes and full disks need root"
fi

# Stopped by a signal: the child ends, the scratch folder goes, no temporary
# output is left, and the status tells the signal.
{ printf '\x40'; head -c 511 /dev/zero; head -c 6000000 /dev/urandom; } > "$rec/long.rec"
echo "older long output" > "$rec/long.wav"
for signal in INT TERM HUP; do
  "$cli" "$rec/long.rec" >"$work/out" 2>"$work/err" & run=$!
  sleep 1
  kill -s $signal $run
  wait $run
  status=$?
  expected=$((128 + $(kill -l $signal)))
  [ $status -eq $expected ] || fail "SIG$signal: status $status, not $expected"
  [ -z "$(ls -A "$TMPDIR")" ] || fail "SIG$signal: scratch files left: $(ls -A "$TMPDIR")"
  [ "$(cat "$rec/long.wav")" = "older long output" ] || fail "SIG$signal: the older output changed"
  ls -A "$rec" | grep -q '\.part$' && fail "SIG$signal: temporary output left: $(ls -A "$rec")"
  pgrep -f "$programs/kestrel" >/dev/null && fail "SIG$signal: the child still runs"
done
rm -f "$rec/long.rec" "$rec/long.wav"

# Stopped while two conversions run: both children end, nothing is left.
mkdir -p "$work/long"
for name in L1 L2 L3; do
  { printf '\x40'; head -c 511 /dev/zero; head -c 6000000 /dev/urandom; } > "$work/long/$name.rec"
  echo "older $name" > "$work/long/$name.wav"
done
"$cli" -j 2 --mp3 "$work/long" >"$work/out" 2>"$work/err" & run=$!
sleep 1
kill -s INT $run
wait $run
status=$?
[ $status -eq 130 ] || fail "-j 2 SIGINT: status $status, not 130"
[ -z "$(ls -A "$TMPDIR")" ] || fail "-j 2 SIGINT: scratch files left: $(ls -A "$TMPDIR")"
for name in L1 L2 L3; do
  [ "$(cat "$work/long/$name.wav")" = "older $name" ] || fail "-j 2 SIGINT: the older $name.wav changed"
done
ls -A "$work/long" | grep -q '\.part$' && fail "-j 2 SIGINT: temporary output left: $(ls -A "$work/long")"
pgrep -f "$programs/kestrel" >/dev/null && fail "-j 2 SIGINT: a child still runs"
rm -rf "$work/long"

[ "$(snapshot | grep -v -e empty.rec -e short.rec -e notes.act -e whole.rcd)" = "$before" ] ||
  fail "the recording's folder changed beyond the named outputs"
end_run "voxconv-cli checks"
