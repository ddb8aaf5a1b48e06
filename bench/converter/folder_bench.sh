#!/usr/bin/env bash
# A folder of recordings one at a time against several at once: voxconv-cli
# -j 1 and voxconv-cli with its default (one job a processor) on the same
# eight 10-minute recordings with --mp3, in interleaved pairs (the order
# within a pair alternates), wall time; prints each pair's ratio (at once /
# one at a time) and the median with its spread. Then the peak memory of
# voxconv-cli -j 2 on the folder: the largest process of the run, children
# included (GNU time's maximum resident set).
#   bench/converter/folder_bench.sh [BUILD_DIR] [PAIRS]   (default build/native, 7)
# Needs sox and the build's samplegen, voxconv-cli and its child programs.
set -euo pipefail
cd "$(dirname "$0")/../.."
bin=$(cd "${1:-build/native}" && pwd)/bin
pairs=${2:-7}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
folder="$work/voice"
mkdir -p "$folder"

# Four recordings of each decoder: 8 kbit/s speech-like noise encoded by
# samplegen, and the 4.4 kbit/s test bitstream repeated to 10 minutes.
sox -D -n -r 8000 -c 1 -b 16 -e signed-integer -t raw "$work/speech.raw" \
  synth 600 pinknoise tremolo 3 80 gain -n -6
"$bin/samplegen" speech "$work/speech.raw" "$work/speech.rec" >/dev/null
for i in $(seq 15); do cat tests/decoder/vectors/steady_voiced.sbs; done > "$work/long.sbs"
"$bin/samplegen" sbs "$work/long.sbs" "$work/voiced.rec" >/dev/null
for i in 1 2 3 4; do
  cp "$work/speech.rec" "$folder/S$i.rec"
  cp "$work/voiced.rec" "$folder/V$i.rec"
done

# Wall seconds of one run over the folder; its outputs are removed after.
run() {
  local start end
  start=$(date +%s.%N)
  "$bin/voxconv-cli" --mp3 "$@" "$folder" >"$work/out" 2>"$work/err" ||
    { echo "voxconv-cli $* failed:" >&2; cat "$work/err" >&2; exit 1; }
  end=$(date +%s.%N)
  [ "$(wc -l <"$work/out")" -eq 16 ] || { echo "voxconv-cli $*: not 16 outputs" >&2; exit 1; }
  rm -f "$folder"/*.wav "$folder"/*.mp3
  awk -v start="$start" -v end="$end" 'BEGIN { print end - start }'
}

echo "processors: $(nproc), load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
ratios=()
for pair in $(seq "$pairs"); do
  if [ $((pair % 2)) -eq 1 ]; then
    one=$(run -j 1); many=$(run)
  else
    many=$(run); one=$(run -j 1)
  fi
  ratio=$(awk -v many="$many" -v one="$one" 'BEGIN { print many / one }')
  ratios+=("$ratio")
  printf 'pair %d: -j 1 %.2f s, default -j %.2f s, ratio %.3f\n' "$pair" "$one" "$many" "$ratio"
done
printf '%s\n' "${ratios[@]}" | sort -n | awk '{ r[NR] = $1 } END {
  median = NR % 2 ? r[(NR + 1) / 2] : (r[NR / 2] + r[NR / 2 + 1]) / 2
  printf "ratio (default -j / -j 1), median of %d pairs: %.3f (min %.3f, max %.3f)\n", NR, median, r[1], r[NR] }'
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"

/usr/bin/time -f '%M' -o "$work/rss" "$bin/voxconv-cli" -j 2 --mp3 "$folder" >/dev/null 2>&1
echo "peak resident memory of voxconv-cli -j 2 --mp3 on the folder (largest process): $(cat "$work/rss") KiB"
