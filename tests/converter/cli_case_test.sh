#!/usr/bin/env bash
# Names that differ only in case are one file on the player's FAT disk and on
# Windows: recordings whose outputs differ only so are refused as clashes,
# never written over each other. On a FAT image mounted here through FUSE (or
# a loop device), and in an ordinary folder, where the same names are refused
# alike.
#   cli_case_test.sh BIN_DIR SAMPLES_DIR
set -uo pipefail
. "$(dirname "$0")/cli_run.sh" "$1" "$2" programs
run() { timeout -s KILL 120 "$cli" "$@" >"$work/out" 2>"$work/err"; }

# check_clash FOLDER: A001.REC and a001.act beside each other, then A001.rec
# and a001.rec in two named folders with -o: the first converts, the second
# is refused, and the first one's outputs are whole.
check_clash() {
  local folder=$1 where=$2
  mkdir -p "$folder/one" "$folder/two"
  cp "$samples/steady-voiced-4k4.rec" "$folder/A001.REC"
  cp "$samples/speech-8k.rec" "$folder/a001.act"
  run --mp3 "$folder/A001.REC" "$folder/a001.act"
  [ $? -eq 1 ] || fail "$where: case clash: not a failure"
  grep -qF "$folder/a001.act: $folder/a001.wav is made from an earlier recording of this run; not converted" \
    "$work/err" || fail "$where: case clash: not refused: $(cat "$work/err")"
  printf '%s\t0:00:40\n%s\t0:00:40\n' "$folder/A001.wav" "$folder/A001.mp3" | cmp -s - "$work/out" ||
    fail "$where: case clash: outputs listed: $(cat "$work/out")"
  cmp -s "$folder/A001.wav" "$samples/steady-voiced-4k4.wav" ||
    fail "$where: case clash: the first recording's WAV was replaced"

  cp "$samples/steady-voiced-4k4.rec" "$folder/one/A001.rec"
  cp "$samples/speech-8k.rec" "$folder/two/a001.rec"
  run -o "$folder/out" "$folder/one/A001.rec" "$folder/two/a001.rec"
  [ $? -eq 1 ] || fail "$where: -o case clash: not a failure"
  grep -qF "$folder/out/a001.wav is made from an earlier recording of this run" "$work/err" ||
    fail "$where: -o case clash: not refused: $(cat "$work/err")"
  cmp -s "$folder/out/A001.wav" "$samples/steady-voiced-4k4.wav" ||
    fail "$where: -o case clash: the first recording's WAV was replaced"
}

check_clash "$work/plain" "plain folder"

# A FAT16 image, as the player's disk is formatted.
fat="$work/fat"
mkdir -p "$fat"
truncate -s 32M "$work/fat.img"
mounted=
if mkfs.fat -F 16 "$work/fat.img" >/dev/null 2>&1; then
  if fusefat -o rw+ "$work/fat.img" "$fat" >/dev/null 2>&1; then
    mounted=fuse
  elif [ "$(id -u)" -eq 0 ] && mount -o loop "$work/fat.img" "$fat" 2>/dev/null; then
    mounted=loop
  fi
fi
if [ -n "$mounted" ]; then
  touch "$fat/Probe"
  [ -e "$fat/PROBE" ] || fail "the FAT image ($mounted) tells case apart"
  rm -f "$fat/Probe"
  check_clash "$fat" "FAT image"
  sync
  if [ $mounted = fuse ]; then fusermount -u "$fat" || umount "$fat"; else umount "$fat"; fi
else
  echo "skipped: the FAT image could not be mounted (no fusefat or /dev/fuse, no loop device)"
fi

end_run "case clash checks"
