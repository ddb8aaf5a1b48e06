#!/usr/bin/env bash
# The README's first command on a fresh minimal Debian 12: makes one with
# debootstrap in WORK (kept as WORK/base.tar for the next run), unpacks it
# anew, puts this tree's committed sources (git archive HEAD) in its /root,
# and runs scripts/demo.sh there, timed. Reports the wall time, the packages
# it installed with their installed size, and any package that a first run
# must not bring (wine, mingw, qemu, a media framework or its codecs).
#   bench/first_run.sh WORK     (as root; needs debootstrap and the network
#                                to Debian's mirror)
# It mounts only /proc inside WORK's system, and unmounts it at its end.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mkdir -p "$1" && cd "$1" && pwd)
mirror=${KIT_DEBIAN_MIRROR:-http://deb.debian.org/debian}
system=$work/system

if [ ! -f "$work/base.tar" ]; then
  debootstrap --variant=minbase bookworm "$work/base" "$mirror"
  tar -C "$work/base" -cf "$work/base.tar" .
  rm -rf "$work/base"
fi
rm -rf "$system"
mkdir "$system"
tar -C "$system" -xf "$work/base.tar"
cp /etc/resolv.conf "$system/etc/resolv.conf"
mkdir "$system/root/voicekit"
git -C "$root" archive HEAD | tar -C "$system/root/voicekit" -x

mount -t proc proc "$system/proc"
trap 'umount "$system/proc"' EXIT
in_system() { chroot "$system" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root bash -c "$1"; }
installed() { in_system "dpkg-query -W -f='\${Package} \${Installed-Size}\n'" | sort; }

installed >"$work/before.txt"
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
start=$(date +%s.%N)
in_system 'cd /root/voicekit && scripts/demo.sh' 2>&1 | tee "$work/demo.log"
end=$(date +%s.%N)
load_after=$(cut -d' ' -f1-3 /proc/loadavg)
installed >"$work/after.txt"

comm -13 "$work/before.txt" "$work/after.txt" >"$work/new.txt"
echo "== first run on a fresh Debian 12"
echo "wall time: $(awk -v a="$start" -v b="$end" 'BEGIN {printf "%.1f", b - a}') s" \
     "(load average of the machine before: $load_before; after: $load_after)"
echo "packages installed: $(wc -l <"$work/new.txt"), $(awk '{kib += $2} END {printf "%.1f", kib / 1024}' "$work/new.txt") MiB installed size"
ls "$system/root/voicekit/build/demo"
if grep -E '^(wine|libwine|mingw|g\+\+-mingw|gcc-mingw|qemu|gstreamer|libgstreamer|libav(codec|format|util|filter)|ffmpeg)' "$work/new.txt"; then
  echo "FAIL: the first run brought the packages above"
  exit 1
fi
echo "none of wine, mingw, qemu, gstreamer or libav*"
