#!/usr/bin/env bash
# Formats images of every size the player's disks come in with every format
# type through formatter-cli, and has fsck.fat and mtools judge the result.
# Usage: cli_oracle.sh PATH/TO/formatter-cli
set -euo pipefail
cli_built=$1
export MTOOLS_SKIP_CHECK=1 LANG=C LC_ALL=C

# Images live in memory where there is room: the low-level passes flush every
# chunk, which on a real disk turns this test into a disk benchmark.
base=/dev/shm
[ -d "$base" ] && [ -w "$base" ] || base=${TMPDIR:-/tmp}
work=$(mktemp -d "$base/fmt-oracle.XXXXXX")
loop=
trap '[ -z "$loop" ] || losetup -d "$loop"; rm -rf "$work"' EXIT

# The program with a sys folder beside it, as it is installed.
mkdir -p "$work/prog/sys"
cp "$cli_built" "$work/prog/formatter-cli"
cli=$work/prog/formatter-cli
head -c 70000 /dev/urandom > "$work/prog/sys/io.sys"
head -c 30000 /dev/urandom > "$work/prog/sys/msdos.sys"
head -c 93890 /dev/urandom > "$work/prog/sys/command.com"
head -c 300001 /dev/urandom > "$work/payload.bin"

failures=0  # failed checks
checks=0    # finished checks
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

u16() { od -An -tu2 -j "$2" -N2 "$1" | tr -d ' '; }

# fsck.fat -n must find nothing to say beyond its banner and summary.
check_fsck() {
  local img=$1 what=$2 out
  if ! out=$(fsck.fat -n "$img" 2>&1); then fail "$what: fsck.fat: $out"; return; fi
  if [ "$(printf '%s\n' "$out" | wc -l)" -ne 2 ]; then fail "$what: fsck.fat says: $out"; fi
}

check_fats_equal() {
  local img=$1 what=$2 f
  f=$(u16 "$img" 22)
  if ! cmp -s <(dd if="$img" bs=512 skip=1 count="$f" status=none) \
              <(dd if="$img" bs=512 skip=$((1 + f)) count="$f" status=none); then
    fail "$what: the two FATs differ"
  fi
}

format_and_check() {
  local bytes=$1 type=$2 label=$3 bootable=$4 what img listing
  what="$bytes bytes, $type${bootable:+, bootable}, label '$label'"
  checks=$((checks + 1))
  img=$work/disk.img
  rm -f "$img"
  local args=(--yes "--$type" --create "$bytes")
  [ -n "$label" ] && args+=(--label "$label")
  [ -n "$bootable" ] && args+=(--bootable)
  if ! "$cli" "${args[@]}" "$img" > "$work/report.txt" 2> "$work/err.txt"; then
    fail "$what: formatter-cli failed: $(cat "$work/err.txt")"
    return
  fi
  grep -q "total allocation units:" "$work/report.txt" || fail "$what: no report"
  check_fsck "$img" "$what"
  check_fats_equal "$img" "$what"
  listing=$(mdir -i "$img" :: 2>&1) || fail "$what: mdir: $listing"
  # The report's free space is what the disk's own listing shows free.
  local free available
  free=$(sed -n 's/ bytes free$//p' <<<"$listing" | tr -d ' ')
  available=$(sed -n 's/^available on disk: \([0-9]*\) bytes$/\1/p' "$work/report.txt")
  [ -n "$free" ] && [ "$free" = "$available" ] || fail "$what: mdir shows $free bytes free, the report $available"
  if [ -n "$label" ]; then
    grep -q "Volume in drive : is ${label^^}" <<<"$listing" || fail "$what: label not listed: $listing"
  else
    grep -q "has no label" <<<"$listing" || fail "$what: unexpected label: $listing"
  fi
  if [ -n "$bootable" ]; then
    for f in io.sys msdos.sys command.com; do
      local base=${f%.*} ext=${f#*.}
      grep -Eq "^${base^^} +${ext^^} " <<<"$listing" || fail "$what: mdir does not list $f"
      mcopy -n -i "$img" "::${f^^}" "$work/back" 2>/dev/null || { fail "$what: $f not on the disk"; continue; }
      cmp -s "$work/back" "$work/prog/sys/$f" || fail "$what: $f differs"
      rm -f "$work/back"
    done
    # io.sys is copied first: it takes the first root entry after the label
    # and the first data cluster.
    local root=$(( (1 + 2 * $(u16 "$img" 22)) * 512 ))
    local entry=$(( root + ( ${#label} > 0 ? 32 : 0 ) ))
    [ "$(dd if="$img" bs=1 skip="$entry" count=11 status=none)" = "IO      SYS" ] ||
      fail "$what: io.sys is not the first file"
    [ "$(u16 "$img" $((entry + 26)))" = 2 ] || fail "$what: io.sys does not start at cluster 2"
  fi
  mcopy -i "$img" "$work/payload.bin" ::PAYLOAD.BIN || fail "$what: mcopy in"
  mcopy -n -i "$img" ::PAYLOAD.BIN "$work/back" || fail "$what: mcopy out"
  cmp -s "$work/back" "$work/payload.bin" || fail "$what: the copied file reads back differently"
  rm -f "$work/back"
  check_fsck "$img" "$what, after a copy"
  check_fats_equal "$img" "$what, after a copy"
}

MiB=1048576
fixed_sizes=()
for m in 30 31 62 63 94 95 126 127 286; do fixed_sizes+=($((m * MiB))); done
exact_sizes=()
for s in 60669 125181 254205 512127 249921 507717; do exact_sizes+=($((s * 512))); done
computed_sizes=($((100 * MiB)) $((200 * MiB)) $((1024 * MiB)))

for bytes in "${fixed_sizes[@]}"; do
  format_and_check "$bytes" quick MUSIC ""
  format_and_check "$bytes" full "" ""
  format_and_check "$bytes" low voice ""
done
for bytes in "${exact_sizes[@]}" "${computed_sizes[@]}"; do
  format_and_check "$bytes" quick "" bootable
  format_and_check "$bytes" full REC bootable
  format_and_check "$bytes" low "" ""
done

# Small computed disks stay FAT16 (fsck.fat judges the type by cluster count).
format_and_check $((8 * MiB)) full "" ""

# Refusals: each says why in one line, ends with its status, shows no report
# and leaves the image as it was. The image is a 60669-sector disk, which a
# bootable run may take, full of random bytes.
keep=$work/keep.img
head -c $((60669 * 512)) /dev/urandom > "$work/keep.orig"
cp "$work/keep.orig" "$keep"
refuse() {  # STATUS TEXT COMMAND...
  local status=$1 text=$2 got=0
  shift 2
  checks=$((checks + 1))
  "$@" > "$work/out.txt" 2> "$work/err.txt" || got=$?
  [ "$got" = "$status" ] || fail "$*: exit status $got, expected $status"
  grep -qF -- "$text" "$work/err.txt" || fail "$*: says '$(cat "$work/err.txt")', not '$text'"
  [ ! -s "$work/out.txt" ] || fail "$*: printed $(cat "$work/out.txt")"
  cmp -s "$keep" "$work/keep.orig" || fail "$*: the image changed"
}
answer_no() { echo n | "$@"; }
answer_nothing() { printf '' | "$@"; }
# The program beside a sys folder made by SETUP, run in that folder.
with_sys() {  # NAME SETUP
  mkdir -p "$work/$1/sys"
  cp "$cli_built" "$work/$1/formatter-cli"
  (cd "$work/$1/sys" && eval "$2")
  echo "$work/$1/formatter-cli"
}

refuse 1 "nothing was written" answer_no "$cli" --full "$keep"
refuse 1 "nothing was written" answer_nothing "$cli" --full "$keep"
# A refused label says which characters a label may hold.
for label in 'WHAT?' 'é' '中文'; do
  refuse 2 "each an English letter (A to Z), a digit or one of" "$cli" --yes --label "$label" "$keep"
done
# Only y/yes and n/no (or 是/否) answer the question; anything else asks again.
answer_yo() { printf 'yo\nyes please\n' | "$@"; }
refuse 1 "nothing was written" answer_yo "$cli" --full "$keep"
grep -q "Please answer y (yes) or n (no):" "$work/err.txt" || fail "'yo' was not asked again: $(cat "$work/err.txt")"
checks=$((checks + 1))
cp "$keep" "$work/answered.img"
printf 'maybe\n是\n' | "$cli" --full "$work/answered.img" > /dev/null 2> "$work/err.txt" ||
  fail "是 did not answer yes: $(cat "$work/err.txt")"
check_fsck "$work/answered.img" "answered 是"
rm -f "$work/answered.img"
refuse 2 "--version is given alone" "$cli" --version --yes "$keep"
# A Chinese user reads the program's own words in Chinese too.
LANG=zh_CN.UTF-8 refuse 1 "未写入任何内容" answer_no "$cli" --full "$keep"

# Disks too small say so, naming the disk.
: > "$work/empty.img"
refuse 1 "$work/empty.img: the disk is empty, or its size cannot be read" "$cli" --yes "$work/empty.img"
LANG=zh_TW.UTF-8 refuse 1 "$work/empty.img: 磁碟是空的" "$cli" --yes "$work/empty.img"
head -c 512 /dev/zero > "$work/sector.img"
refuse 1 "$work/sector.img: the disk is 512 bytes, too small; the smallest size the formatter supports is 2076 KiB" \
  "$cli" --yes "$work/sector.img"
rm -f "$work/empty.img" "$work/sector.img"
refuse 2 "at most 11 characters" "$cli" --yes --label 'A|B' "$keep"
refuse 2 "at most 11 characters" "$cli" --yes --label TWELVECHARS1 "$keep"
refuse 2 "at most 11 characters" "$cli" --yes --label 'MY DISK' "$keep"
# --help shows the options and formats nothing, whatever else is named.
checks=$((checks + 1))
"$cli" --help --yes "$keep" > "$work/out.txt" || fail "--help: exit status $?"
grep -qF -- "--create SIZE" "$work/out.txt" || fail "--help does not describe the options"
cmp -s "$keep" "$work/keep.orig" || fail "--help changed the image"
nosys=$(with_sys nosys "true")
rmdir "$work/nosys/sys"
refuse 1 "sys: no such folder" "$nosys" --yes --bootable "$keep"
refuse 1 "sys: holds no system files" "$(with_sys empty "true")" --yes --bootable "$keep"
# Only regular files are copied: a folder, a FIFO (which would hang the copy)
# or a link to a device is refused by name before anything is written.
refuse 1 "sys/sub: not a regular file" "$(with_sys folder "echo x > io.sys; mkdir sub")" --yes --bootable "$keep"
refuse 1 "sys/command.com: not a regular file" \
  "$(with_sys fifo "echo x > io.sys; mkfifo command.com")" --yes --bootable "$keep"
refuse 1 "sys/command.com: not a regular file" \
  "$(with_sys zero "echo x > io.sys; ln -s /dev/zero command.com")" --yes --bootable "$keep"
refuse 1 "sys: holds no io.sys" "$(with_sys noio "echo x > command.com")" --yes --bootable "$keep"
refuse 1 "longname.text: not a short (8.3) name" \
  "$(with_sys long "echo x > io.sys; echo x > longname.text")" --yes --bootable "$keep"
refuse 1 "its files do not fit on this disk" \
  "$(with_sys big "echo x > io.sys; truncate -s 40M command.com")" --yes --bootable "$keep"
refuse 1 "a disk of this size cannot be made bootable" "$cli" --yes --bootable --create 30M "$work/b.img"
[ ! -e "$work/b.img" ] || fail "an image made for a refused format was left behind"
refuse 1 "in use by another format" flock "$keep" "$cli" --yes --full "$keep"
if [ "$(id -u)" = 0 ]; then
  mknod "$work/null" c 1 3
  refuse 1 "neither a disk image file nor a block device" "$cli" --yes "$work/null"
  # A read-only image, for someone who may not write it.
  chmod a+rx "$work" "$work/prog"
  chmod a-w "$keep"
  refuse 1 "cannot open $keep for writing: Permission denied" \
    setpriv --reuid=65534 --regid=65534 --clear-groups "$cli" --yes "$keep"
  chmod u+w "$keep"
else
  chmod a-w "$keep"
  refuse 1 "cannot open $keep for writing: Permission denied" "$cli" --yes "$keep"
  chmod u+w "$keep"
fi
# A read-only file system: the test's folder mounted read-only over itself, in
# a mount namespace of its own that nothing else sees.
if [ "$(id -u)" = 0 ] && unshare -m true 2> /dev/null; then
  refuse 1 "cannot open $keep for writing: Read-only file system" \
    unshare -m sh -c 'mount --bind "$1" "$1" && mount -o remount,bind,ro "$1" && exec "$2" --yes "$3"' \
    sh "$work" "$cli" "$keep"
fi
refuse 1 "$work/none/x.img: cannot create the image file: No such file or directory" \
  "$cli" --yes --create 30M "$work/none/x.img"
refuse 2 "bad --create size" "$cli" --yes --create 2X "$work/x.img"
# Usage errors: conflicting format types and an empty --create size.
for types in "--quick --low" "--low --full" "--full --quick"; do
  refuse 2 "choose one format type" "$cli" --yes $types "$keep"
done
refuse 2 "--create needs a SIZE" "$cli" --yes --create '' "$work/x.img"
[ ! -e "$work/x.img" ] || fail "a refused command line made an image"
# A refused --create size says why and which sizes there are, in one line.
refuse 1 "more than 1024 MiB, the largest size the formatter supports; the formatter supports 2076K to 1G (see --help)" \
  "$cli" --yes --create 4G "$work/x.img"
[ "$(wc -l < "$work/err.txt")" = 1 ] || fail "--create 4G: more than one line: $(cat "$work/err.txt")"
[ ! -e "$work/x.img" ] || fail "--create 4G made an image"
# --create makes a new file at the path itself, never where a link leads.
ln -s "$work/elsewhere.img" "$work/link.img"
refuse 1 "already exists" "$cli" --yes --create 30M "$work/link.img"
[ ! -e "$work/elsewhere.img" ] || fail "--create followed a dangling link"
rm -f "$work/link.img"
# Suffixes as users type them; "--" ends the options before a TARGET with a dash.
checks=$((checks + 1))
(cd "$work" && "$cli" --yes --full --create 64MB -- -dash.img > /dev/null 2> "$work/err.txt") ||
  fail "--create 64MB -- -dash.img: $(cat "$work/err.txt")"
[ "$(stat -c %s "$work/-dash.img" 2> /dev/null)" = $((64 * MiB)) ] || fail "-dash.img is not 64 MiB"
rm -f "$work/-dash.img"
# A whole disk whose first sectors hold a partition table is refused by name.
for table in MBR GPT; do
  cp "$work/keep.orig" "$work/table.orig"
  if [ "$table" = MBR ]; then
    printf '\x00\x00\x00\x00\x0e\x00\x00\x00\x3f\x00\x00\x00\x00\x10\x00\x00' |
      dd of="$work/table.orig" bs=1 seek=446 conv=notrunc status=none
    printf '\x55\xaa' | dd of="$work/table.orig" bs=1 seek=510 conv=notrunc status=none
    dd if=/dev/zero of="$work/table.orig" bs=1 seek=462 count=48 conv=notrunc status=none
    printf '\x33' | dd of="$work/table.orig" bs=1 seek=0 conv=notrunc status=none
  else
    printf 'EFI PART' | dd of="$work/table.orig" bs=1 seek=512 conv=notrunc status=none
  fi
  cp "$keep" "$work/keep.saved"
  cp "$work/table.orig" "$keep"
  cp "$work/table.orig" "$work/keep.orig"
  refuse 1 "keep.img: holds a partition table ($table); format one of its partitions instead" \
    "$cli" --yes --full "$keep"
  cp "$work/keep.saved" "$keep"
  cp "$work/keep.saved" "$work/keep.orig"
done
refuse 1 "already exists" "$cli" --yes --create 30M "$keep"
refuse 1 "the disk is 1024 KiB; the smallest size the formatter supports is 2076 KiB" \
  "$cli" --yes --create 1M "$work/tiny.img"
[ ! -e "$work/tiny.img" ] || fail "an image made for a refused format was left behind"
refuse 1 "more than 1024 MiB, the largest size the formatter supports" "$cli" --yes --create 1025M "$work/huge.img"

# A results report that cannot be written fails the run (a full device of
# the test's own stands for a full disk or a closed pipe).
if [ "$(id -u)" = 0 ] && mknod "$work/full" c 1 7 2> /dev/null; then
  checks=$((checks + 1))
  status=0
  "$cli" --yes --create 30M "$work/unreported.img" > "$work/full" 2> "$work/err.txt" || status=$?
  [ "$status" = 1 ] || fail "unwritable report: exit status $status, expected 1"
  grep -q "is formatted, but the results report could not be written" "$work/err.txt" ||
    fail "unwritable report: $(cat "$work/err.txt")"
  rm -f "$work/full" "$work/unreported.img"
else
  echo "skipped: an unwritable report (needs root for a device node)"
fi
# A report into a pipe whose reader has gone is such a failure too, told,
# not a silent end by SIGPIPE.
checks=$((checks + 1))
if "$cli" --yes --create 30M "$work/unread.img" 2> "$work/err.txt" | true; then status=0; else status=${PIPESTATUS[0]}; fi
[ "$status" = 1 ] || fail "report into a closed pipe: exit status $status, expected 1"
grep -q "is formatted, but the results report could not be written" "$work/err.txt" ||
  fail "report into a closed pipe: $(cat "$work/err.txt")"
rm -f "$work/unread.img"

# A block device the test attached itself: a loop device is no removable disk.
if [ "$(id -u)" = 0 ] && loop=$(losetup -f --show "$keep" 2> /dev/null); then
  refuse 1 "$loop: not a removable disk; refusing to format it" "$cli" --yes "$loop"
  losetup -d "$loop"
  loop=
else
  echo "skipped: a loop device (needs root and a free loop device)"
fi

# An image that backs a mounted loop file system is refused as a mounted disk
# is: an ext2 image of the test's own on a loop device it attaches, mounted in
# a mount namespace of its own that nothing else sees.
truncate -s 30M "$work/mounted.img"
if [ "$(id -u)" = 0 ] && unshare -m true 2> /dev/null && mkfs.ext2 -q -F "$work/mounted.img" 2> /dev/null &&
   loop=$(losetup -f --show "$work/mounted.img" 2> /dev/null); then
  mkdir -p "$work/mnt"
  status=0
  unshare -m sh -c 'mount -t ext2 "$1" "$2" 2> /dev/null || exit 99; exec "$3" --yes --full "$4"' \
    sh "$loop" "$work/mnt" "$cli" "$work/mounted.img" > /dev/null 2> "$work/err.txt" || status=$?
  if [ "$status" = 99 ]; then
    echo "skipped: an image under a mounted loop file system (cannot mount ext2 here)"
  else
    checks=$((checks + 1))
    [ "$status" = 1 ] && grep -q "backs the mounted file system of $loop; unmount it first" "$work/err.txt" ||
      fail "an image under a mounted loop file system: status $status, $(cat "$work/err.txt")"
  fi
  losetup -d "$loop"
  loop=
else
  echo "skipped: an image under a mounted loop file system (needs root, mkfs.ext2 and a free loop device)"
fi
rm -f "$work/mounted.img"

# A 286 MiB disk gets the 30 MiB layout; the report describes those 30 MiB,
# and the note before the question says so.
checks=$((checks + 1))
"$cli" --yes --full --create 286M "$work/big.img" > "$work/report.txt" 2> "$work/err.txt" ||
  fail "286 MiB: $(cat "$work/err.txt")"
grep -q "gets the player's 30 MiB layout; 256 MiB stay unused" "$work/err.txt" ||
  fail "286 MiB: no note before the question: $(cat "$work/err.txt")"
grep -q "total disk space: 31377408 bytes" "$work/report.txt" ||
  fail "286 MiB: the report describes the disk, not the file system: $(cat "$work/report.txt")"
rm -f "$work/big.img"

# A low-level run whose writes fail half-way (the image's own disk is full:
# a file size limit stands in) shows "Format fail!" and no report, and still
# leaves a file system.
checks=$((checks + 1))
truncate -s 30M "$work/full.img"
status=0
(trap '' XFSZ; ulimit -f $((20 * 1024)); exec "$cli" --yes --low "$work/full.img") \
  > "$work/out.txt" 2> "$work/err.txt" || status=$?
[ "$status" = 1 ] || fail "failed low-level run: exit status $status, expected 1"
grep -q "Format fail! File too large" "$work/err.txt" || fail "failed low-level run: $(cat "$work/err.txt")"
[ ! -s "$work/out.txt" ] || fail "failed low-level run: a report: $(cat "$work/out.txt")"
check_fsck "$work/full.img" "failed low-level run"

# Stage texts from fmt.ini may hold a colon of their own: a log still gets
# the start of every stage.
checks=$((checks + 1))
printf '[409]\nMsgSystemAreaWrite=Write: system area\nMsgDataAreaWrite=Write: data area\n' \
  > "$work/prog/fmt.ini"
"$cli" --yes --low --create 30M "$work/colon.img" > /dev/null 2> "$work/err.txt" ||
  fail "translated stage texts: $(cat "$work/err.txt")"
grep -qx 'Write: system area: 0 of 153 sectors (0%)' "$work/err.txt" &&
  grep -qx 'Write: data area: 0 of 61287 sectors (0%)' "$work/err.txt" ||
  fail "translated stage texts: a stage is missing: $(cat "$work/err.txt")"
rm -f "$work/prog/fmt.ini" "$work/colon.img"

# A low-level run of a 1 GiB image on a real disk takes minutes; Ctrl-C, and
# the end of the terminal or of the service, stop it like Stop: the system
# area is written, the report shown, and the status tells the signal. While
# it runs, a second run on the same image is refused before it writes.
for stop in INT:130 TERM:143 HUP:129; do
  signal=${stop%:*} expected=${stop#*:}
  checks=$((checks + 1))
  slow=$(mktemp -d "${TMPDIR:-/tmp}/fmt-stop.XXXXXX")
  "$cli" --yes --low --create 1G "$slow/disk.img" > "$slow/out.txt" 2> "$slow/err.txt" &
  pid=$!
  for _ in $(seq 200); do grep -q "Write data area" "$slow/err.txt" && break; sleep 0.1; done
  if [ "$signal" = INT ]; then
    status=0
    "$cli" --yes --full "$slow/disk.img" > /dev/null 2> "$slow/second.txt" || status=$?
    [ "$status" = 1 ] && grep -q "in use by another format" "$slow/second.txt" ||
      fail "second run during a low-level run: status $status, $(cat "$slow/second.txt")"
  fi
  kill -"$signal" "$pid"
  status=0
  wait "$pid" || status=$?
  [ "$status" = "$expected" ] || fail "SIG$signal: exit status $status, expected $expected"
  grep -q "total allocation units:" "$slow/out.txt" || fail "SIG$signal: no report"
  # Stopped in the erase pass: no figure for bad sectors it never verified.
  grep -q "bad sectors: not known, the run was stopped before the verify" "$slow/out.txt" ||
    fail "SIG$signal: the report does not say the verify did not run: $(cat "$slow/out.txt")"
  check_fsck "$slow/disk.img" "low-level run stopped by SIG$signal"
  rm -rf "$slow"
done

# An image that --create made and that was not formatted goes: Ctrl-C (and
# its kin) at the question, and a run that fails on a full disk (a small
# file system of the test's own, in a mount namespace nothing else sees).
for stop in INT:130 TERM:143 HUP:129; do
  signal=${stop%:*} expected=${stop#*:}
  checks=$((checks + 1))
  rm -f "$work/asked.img" "$work/answer"
  mkfifo "$work/answer"
  "$cli" --full --create 64M "$work/asked.img" < "$work/answer" > /dev/null 2> "$work/err.txt" &
  pid=$!
  exec 3> "$work/answer"
  for _ in $(seq 100); do grep -q "ARE YOU SURE" "$work/err.txt" && break; sleep 0.1; done
  kill -"$signal" "$pid"
  status=0
  wait "$pid" || status=$?
  exec 3>&-
  [ "$status" = "$expected" ] || fail "SIG$signal at the question: exit status $status, expected $expected"
  [ ! -e "$work/asked.img" ] || fail "SIG$signal at the question left the image it created"
done
refuse 1 "nothing was written" answer_no "$cli" --full --create 64M "$work/asked.img"
[ ! -e "$work/asked.img" ] || fail "No at --create's question left the image"
rm -f "$work/answer"
if [ "$(id -u)" = 0 ] && unshare -m true 2> /dev/null; then
  checks=$((checks + 1))
  mkdir -p "$work/small"
  status=0
  unshare -m sh -c 'mount -t tmpfs -o size=64k tmpfs "$1" || exit 99
                    "$2" --yes --full --create 30M "$1/x.img"; status=$?; ls -A "$1"; exit $status' \
    sh "$work/small" "$cli" > "$work/out.txt" 2> "$work/err.txt" || status=$?
  if [ "$status" = 99 ]; then
    echo "skipped: a full disk (cannot mount a tmpfs here)"
  else
    [ "$status" = 1 ] && grep -q "Format fail!" "$work/err.txt" ||
      fail "--create on a full disk: status $status, $(cat "$work/err.txt")"
    [ ! -s "$work/out.txt" ] || fail "--create on a full disk left: $(cat "$work/out.txt")"
  fi
else
  echo "skipped: a full disk (needs root and a mount namespace)"
fi

# Each failed check says FAIL above; the count of checks that passed is approximate
# when one check fails more than once.
passed=$((checks - failures < 0 ? 0 : checks - failures))
echo "$passed passed, $failures failed"
[ "$failures" = 0 ]
