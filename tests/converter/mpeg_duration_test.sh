#!/usr/bin/env bash
# MP3 durations measured by our frame walk against mediainfo, for files that
# lame makes in MPEG-1, MPEG-2 and MPEG 2.5 at several bit rates.
#   mpeg_duration_test.sh MPEG_DURATION_PROGRAM
set -euo pipefail
measure=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

sox -n -r 44100 -c 1 -b 16 "$work/tone.wav" synth 7 sine 440
failed=0
# sampling rate (kHz), bit rate (kbit/s), MPEG version as mediainfo names it
for case in "44.1 128 1" "32 64 1" "48 320 1" "22.05 32 2" "16 8 2" "24 160 2" \
            "8 32 2.5" "11.025 16 2.5" "12 64 2.5"; do
  set -- $case
  lame --quiet -m m --resample "$1" -b "$2" "$work/tone.wav" "$work/t.mp3"
  read -r version reference_ms < <(mediainfo --Inform='Audio;%Format_Version% %Duration%' "$work/t.mp3" |
                                   sed 's/Version //')
  ours=$("$measure" "$work/t.mp3")
  # Our walk also counts the encoder's information frame at the start: one
  # frame (at most 72 ms at these rates) more than the audio itself.
  if [ "$version" != "$3" ] ||
     ! awk -v a="$ours" -v b="$reference_ms" 'BEGIN { d = a - b / 1000; exit !(d >= -0.03 && d <= 0.1) }'; then
    echo "FAIL ${1} kHz ${2} kbit/s: version $version (want $3), ours ${ours} s, mediainfo ${reference_ms} ms"
    failed=1
  else
    echo "ok   ${1} kHz ${2} kbit/s MPEG-$version: ours ${ours} s, mediainfo ${reference_ms} ms"
  fi
done
exit $failed
