#!/usr/bin/env bash
# Remakes the sample recordings in this folder.
#   samples/make-samples.sh [BUILD_DIR]   (default build/native; needs its bin/samplegen)
# Needs espeak-ng and sox. sox runs without dither so that a run is repeatable;
# espeak-ng's voice differs a little between versions.
set -euo pipefail
cd "$(dirname "$0")/.."
samplegen="${1:-build/native}/bin/samplegen"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# 8 kbit/s speech: a short sentence, 8000 Hz mono 16-bit, encoded with bcg729.
espeak-ng -v en -s 150 -w "$work/speech.wav" \
  "This is a short voice recording. The kit converts it to a wave file."
sox -D "$work/speech.wav" -r 8000 -c 1 -b 16 -e signed-integer -t raw "$work/speech.raw" gain -n -3
"$samplegen" speech "$work/speech.raw" samples/speech-8k.rec

# 4.4 kbit/s: the decoder's steady voiced test bitstream.
"$samplegen" sbs tests/decoder/vectors/steady_voiced.sbs samples/steady-voiced-4k4.rec
