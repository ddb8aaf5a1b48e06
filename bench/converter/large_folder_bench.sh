#!/usr/bin/env bash
# A large folder: the time from the start of voxconv-cli to its first
# conversion, on folders of 1,000, 10,000 and 50,000 one-block recordings
# (the listing, the check of the outputs for clashes, the start of the
# first job), then the time a Ctrl-C takes to end the run. Median of RUNS
# runs for each size.
#   bench/converter/large_folder_bench.sh [BUILD_DIR] [RUNS] [SIZES...]
#   (default build/native, 3, 1000 10000 50000)
set -euo pipefail
cd "$(dirname "$0")/../.."
bin=$(cd "${1:-build/native}" && pwd)/bin
runs=${2:-3}
shift $(($# < 2 ? $# : 2))
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(1000 10000 50000)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TMPDIR="$work/tmp"
mkdir -p "$TMPDIR"

median() { sort -n | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

echo "processors: $(nproc), load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
for size in "${sizes[@]}"; do
  folder="$work/voice$size"
  mkdir -p "$folder"
  # One block of 4.4 kbit/s frames behind the header: 1024 bytes each.
  perl -e 'print "\x40" . ("\0" x 1023) for 1 .. $ARGV[0]' "$size" |
    split -b 1024 -a 6 -d --additional-suffix=.rec - "$folder/A"
  firsts=() stops=()
  for _ in $(seq "$runs"); do
    start=$(date +%s.%N)
    # The first stage line on standard error is the first conversion's start.
    coproc CLI { exec "$bin/voxconv-cli" -j 1 "$folder" 2>&1 >/dev/null; }
    read -r _ <&"${CLI[0]}"
    first=$(date +%s.%N)
    kill -s INT "$CLI_PID"
    wait "$CLI_PID" || true
    ended=$(date +%s.%N)
    firsts+=("$(awk -v a="$start" -v b="$first" 'BEGIN { print b - a }')")
    stops+=("$(awk -v a="$first" -v b="$ended" 'BEGIN { print b - a }')")
    rm -f "$folder"/*.wav
  done
  printf '%6d recordings: first conversion after %.3f s, stopped %.3f s after the Ctrl-C (medians of %d)\n' \
    "$size" "$(printf '%s\n' "${firsts[@]}" | median)" "$(printf '%s\n' "${stops[@]}" | median)" "$runs"
  rm -rf "$folder"
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
