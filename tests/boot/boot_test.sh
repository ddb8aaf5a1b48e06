#!/usr/bin/env bash
# Boots a disk image in qemu and checks what the boot loader does with it.
#
#   boot_test.sh CASE BOOT_SECTOR IO_SYS NO_EDD_MBR FORMATTER_CLI WORK_DIR
#
# BOOT_SECTOR is the assembled boot sector, IO_SYS the stand-in IO.SYS,
# NO_EDD_MBR a master boot record that takes the BIOS's extended read away,
# FORMATTER_CLI the program that formats the test volumes.
# The disks are a master boot record with one active FAT16 partition at sector
# 63, the partitioned kind that may be made bootable (one case boots a volume
# of the kind without a partition table as it is). All screen output goes
# to the serial console (no video card: the BIOS then writes int 10h text to
# the serial port), which the test reads.
set -euo pipefail

case_name=$1
boot_sector=$(realpath "$2")
io_sys=$(realpath "$3")
no_edd_mbr=$(realpath "$4")
formatter_cli=$(realpath "$5")
work=$(realpath -m "$6")

mbr=/usr/lib/syslinux/mbr/mbr.bin
hidden=63
# How long one expected text may take. An emulated boot on a loaded machine
# (ctest runs the cases side by side) is slow; a passing case never waits this long.
wait_seconds=45

fail() { echo "FAIL: $*" >&2; exit 1; }

for tool in qemu-system-i386 mkfs.fat mcopy; do
  command -v "$tool" >/dev/null || fail "$tool is missing (deps/tests/boot.txt lists its package)"
done
[ -r "$mbr" ] || fail "$mbr is missing (package syslinux-common)"

rm -rf "$work"
mkdir -p "$work/bin/sys"
cd "$work"
program_dir=$work/bin
cp "$formatter_cli" "$program_dir/"

u8() { od -An -tu1 -j "$2" -N1 "$1" | tr -d ' '; }
le16() { od -An -tu2 -j "$2" -N2 "$1" | tr -d ' '; }
put_le16() {  # file offset value
  printf "$(printf '\\x%02x\\x%02x' $(($3 & 255)) $(($3 >> 8)))" |
    dd of="$1" bs=1 seek="$2" conv=notrunc status=none
}
put_le32() {
  put_le16 "$1" "$2" $(($3 & 0xFFFF))
  put_le16 "$1" $(($2 + 2)) $(($3 >> 16))
}

# format_volume BYTES [FORMATTER_CLI_OPTIONS...]: vol.img, a volume of BYTES
# formatted by formatter-cli (full format). With --bootable it copies the
# files of sys/ beside the program, which holds what the test put there.
format_volume() {
  local bytes=$1
  shift
  rm -f vol.img
  "$program_dir/formatter-cli" --full --yes --create "$bytes" "$@" vol.img >format.log 2>&1 ||
    { cat format.log >&2; fail "formatter-cli could not format the volume"; }
}

# foreign_volume SECTORS SECTORS_PER_CLUSTER: vol.img, a FAT16 volume made by
# mkfs.fat with the loader's code and texts in its boot sector. mkfs.fat adds
# reserved sectors to align the data area, which the loader must take from
# the BPB.
foreign_volume() {
  rm -f vol.img
  truncate -s $(($1 * 512)) vol.img
  mkfs.fat -F 16 -s "$2" -S 512 -R 1 -f 2 -r 512 -h "$hidden" -g 32/63 -M 0xF8 \
    -D 0x80 -n "TESTDISK" vol.img >/dev/null
  dd if="$boot_sector" of=vol.img bs=1 skip=62 seek=62 count=$((0x1FE - 0x3E)) \
    conv=notrunc status=none
}

# Places of the volume's parts, in sectors from the start of the volume.
root_sector() { echo $(($(le16 vol.img 14) + 2 * $(le16 vol.img 22))); }
data_sector() { echo $(($(root_sector) + 32)); }

# Offset in vol.img of the root entry named NAME (11 bytes, as on disk).
entry_offset() {
  local base=$(($(root_sector) * 512)) i
  for ((i = 0; i < 512; i++)); do
    if [ "$(dd if=vol.img bs=1 skip=$((base + i * 32)) count=11 status=none)" = "$1" ]; then
      echo $((base + i * 32))
      return
    fi
  done
  fail "no root entry $1"
}

# make_disk [MBR]: disk.img, a master boot record (syslinux's by default) with
# one active partition holding vol.img from sector 63.
make_disk() {
  local sectors=$(($(stat -c %s vol.img) / 512))
  rm -f disk.img
  truncate -s $(((hidden + sectors) * 512)) disk.img
  dd if="${1:-$mbr}" of=disk.img bs=440 count=1 conv=notrunc status=none
  # Partition entry 1: active, first sector CHS 0/1/1, type 06 (FAT16), last
  # CHS at the limit (the loader and the boot record use LBA), LBA start, size.
  printf '\x80\x01\x01\x00\x06\xfe\xff\xff' | dd of=disk.img bs=1 seek=446 conv=notrunc status=none
  put_le32 disk.img 454 "$hidden"
  put_le32 disk.img 458 "$sectors"
  printf '\x55\xaa' | dd of=disk.img bs=1 seek=510 conv=notrunc status=none
  # Only the system area and the first clusters hold data; the rest of the
  # volume is zero, as the fresh disk image already is.
  dd if=vol.img of=disk.img bs=512 seek="$hidden" count=$(($(data_sector) + 64 * $(u8 vol.img 13))) \
    conv=notrunc status=none
}

qemu_pid=
cleanup() {
  if [ -n "$qemu_pid" ]; then
    kill "$qemu_pid" 2>/dev/null || true
    wait "$qemu_pid" 2>/dev/null || true
    qemu_pid=
  fi
}
trap cleanup EXIT

# boot QEMU_DISK_ARGS...: starts qemu on the disk; keys go in through fd 3.
boot() {
  rm -f serial.out keys
  mkfifo keys
  timeout 60 qemu-system-i386 -nographic -vga none -net none -no-reboot -m 16 \
    "$@" -serial stdio -monitor none <keys >serial.out 2>&1 &
  qemu_pid=$!
  exec 3>keys
}

# expect TEXT [COUNT]: waits until TEXT has appeared COUNT times (default 1).
# Line ends are dropped first: the BIOS's serial console wraps at 80 columns,
# so a text that starts late on a line arrives split in two.
expect() {
  local want=${2:-1} deadline=$((SECONDS + wait_seconds))
  while [ "$(tr -d '\r\n' <serial.out | grep -aoF -- "$1" | wc -l)" -lt "$want" ]; do
    if [ $SECONDS -ge $deadline ] || ! kill -0 "$qemu_pid" 2>/dev/null; then
      echo "--- serial output:" >&2
      cat -v serial.out >&2
      fail "waited for \"$1\" (x$want)"
    fi
    sleep 0.1
  done
}

# refuse REASON: the loader shows REASON and the "Replace the disk" line,
# waits for a key and boots again, showing them once more.
refuse() {
  expect "$1"
  expect "Replace the disk, and then press any key"
  printf ' ' >&3
  expect "$1" 2
  expect "Replace the disk, and then press any key" 2
}

# started DATA_SECTOR CLUSTER [HIDDEN]: the stand-in IO.SYS reports what it
# was handed.
started() {
  expect "$(printf 'IO.SYS started: drive=80 cluster=%04X bpb=0000:7C00 data=%08X sectors=1234' \
    "$2" $((${3:-$hidden} + $1)))"
}

disk_drive=(-drive file=disk.img,format=raw,if=ide)

# boot_disk [MBR]: make_disk, then boots the disk.
boot_disk() {
  make_disk "$@"
  boot "${disk_drive[@]}"
}
# boot_damaged_io_sys CLUSTER: copies IO.SYS to the volume, damages its root
# entry to start at CLUSTER, and boots the disk.
boot_damaged_io_sys() {
  mcopy -i vol.img "$io_sys" ::IO.SYS
  put_le16 vol.img $(($(entry_offset "IO      SYS") + 26)) "$1"
  boot_disk
}

case $case_name in
  boots)
    # The fixed layout of 60669 sectors (16-bit total sector count), made
    # bootable by the formatter: IO.SYS goes first, after the label.
    cp "$io_sys" bin/sys/IO.SYS
    cp "$io_sys" bin/sys/MSDOS.SYS
    format_volume $((60669 * 512)) --bootable --label boot
    boot_disk
    started "$(data_sector)" 2
    ;;
  boots_eight_sector_clusters)
    # A fixed layout with 8 sectors per cluster and a 32-bit total.
    cp "$io_sys" bin/sys/IO.SYS
    format_volume $((507717 * 512)) --bootable
    boot_disk
    started "$(data_sector)" 2
    ;;
  boots_computed)
    # A computed layout near the 1 GiB limit: 32 sectors per cluster.
    cp "$io_sys" bin/sys/IO.SYS
    format_volume 1000M --bootable
    boot_disk
    started "$(data_sector)" 2
    ;;
  boots_second_root_sector)
    # IO.SYS in the second root sector and far from cluster 2.
    format_volume $((125181 * 512)) --label many
    for i in $(seq 1 20); do
      echo "$i" >"f$i.txt"
      mcopy -i vol.img "f$i.txt" "::F$i.TXT"
    done
    mcopy -i vol.img "$io_sys" ::IO.SYS
    boot_disk
    started "$(data_sector)" 22
    ;;
  boots_foreign_layout)
    # A volume of another maker: more reserved sectors, 16 per cluster.
    foreign_volume 300000 16
    mcopy -i vol.img "$io_sys" ::IO.SYS
    boot_disk
    started "$(data_sector)" 2
    ;;
  unpartitioned_layout)
    # The layouts without a partition table jump to 0x040 and are never made
    # bootable by the formatter; booted as they are, with IO.SYS put there
    # by hand, the loader still runs from that entry and finds it.
    format_volume 30M
    mcopy -i vol.img "$io_sys" ::IO.SYS
    boot -drive file=vol.img,format=raw,if=ide
    started "$(data_sector)" 2 0
    ;;
  chs_route)
    # A BIOS without extended reads: the loader reads by CHS with the BPB's
    # geometry (32 heads of 63 sectors), which the stand-in BIOS shares.
    format_volume $((60669 * 512))
    mcopy -i vol.img "$io_sys" ::IO.SYS
    boot_disk "$no_edd_mbr"
    started "$(data_sector)" 2
    ;;
  no_io_sys)
    # Formatted without system files: only the label in the root.
    format_volume $((60669 * 512)) --label empty
    boot_disk
    refuse "Invalid system disk"
    ;;
  no_such_cluster)
    # A damaged entry: IO.SYS starting at cluster 0 or 1 names no data.
    for cluster in 0 1; do
      format_volume $((60669 * 512))
      boot_damaged_io_sys "$cluster"
      refuse "Invalid system disk"
      cleanup
    done
    ;;
  not_a_loader)
    # A damaged entry pointing at another file's data: not started.
    format_volume $((60669 * 512))
    echo "just text" >readme.txt
    mcopy -i vol.img readme.txt ::README.TXT
    boot_damaged_io_sys 2
    refuse "Invalid system disk"
    ;;
  garbage_root)
    # A root directory of random bytes: no end mark, no IO.SYS.
    format_volume $((60669 * 512))
    head -c 16384 /dev/urandom | tr '\000' '\001' >root.bin
    dd if=root.bin of=vol.img bs=512 seek="$(root_sector)" conv=notrunc status=none
    boot_disk
    refuse "Invalid system disk"
    ;;
  cluster_past_end)
    # A damaged entry pointing past the end of the disk: the read fails.
    format_volume $((60669 * 512))
    boot_damaged_io_sys 0xFFEE
    refuse "Disk I/O error"
    ;;
  read_error)
    # The disk fails to read the first root directory sector.
    format_volume $((60669 * 512))
    mcopy -i vol.img "$io_sys" ::IO.SYS
    make_disk
    cat >errors.conf <<EOF
[inject-error]
event = "read_aio"
errno = "5"
sector = "$((hidden + $(root_sector)))"
EOF
    boot -drive driver=raw,file.driver=blkdebug,file.config=errors.conf,file.image.filename=disk.img,if=ide
    refuse "Disk I/O error"
    ;;
  *)
    fail "unknown case $case_name"
    ;;
esac
echo "PASS: $case_name"
