#!/usr/bin/env bash
# formatter.exe under wine on a display of our own, with disk image files
# named on its command line standing for the player's disk:
# - Enter (Format Now, the default button; Quick, the default type), Y at
#   the Warning (No is its default button) and the report: the image passes fsck.fat and equals what formatter-cli
#   --quick makes of the same image, byte for byte but the volume serial;
# - a low-level run stopped with Escape and Yes leaves an fsck-clean image;
# - two images of one name in two folders: the open list shows both names
#   whole, and with the second chosen a device change that adds no disk keeps
#   it chosen with its own details, and Enter formats it; Tab reaches every
#   control once and the arrow keys the format types;
# - with no drive and no image the no-disk box appears, and Cancel ends the
#   program without a window;
# - screenshots of the main dialog in English and in both Chinese languages
#   (texts from the kit's fmt.ini) go to WINDOWS_BUILD/screenshots/formatter.
#   bash tests/wine/formatter_dialog.sh NATIVE_BUILD WINDOWS_BUILD   (WINEPREFIX set up)
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
native_bin=$(cd "$1" && pwd)/bin
win_build=$(cd "$2" && pwd)
shots=$win_build/screenshots/formatter
work=$(mktemp -d /tmp/formatter-wine.XXXXXX)
. "$(dirname "$0")/lib/own_run.sh"
. "$(dirname "$0")/lib/wait_for_window.sh"
export MTOOLS_SKIP_CHECK=1

# A prefix of our own, whose windows wine draws with their captions.
. "$(dirname "$0")/lib/own_prefix.sh"
UseOwnPrefix "$work/prefix"
UndecoratedWindows

. "$(dirname "$0")/lib/own_display.sh"
StartOwnDisplay 240 280

# The kit as a user unpacks it.
rm -rf "$shots"
mkdir -p "$shots"
. "$(dirname "$0")/lib/kit_arch.sh"
zip=$(ls "$win_build"/formatter-kit-*-"$(KitArch "$win_build")".zip | tail -1)
unzip -q "$zip" -d "$work"
kit=$work/$(basename "$zip" .zip)
[ -x "$kit/formatter.exe" ] && [ -f "$kit/fmt.ini" ] && [ -d "$kit/sys" ] || fail "the kit zip lacks a part"

start() {  # LANG image...
  local lang=$1
  shift
  (cd "$kit" && LANG=$lang exec wine formatter.exe "$@") >"$work/stdout" 2>"$work/stderr" &
  program_pid=$!
}
# Clicks a control of the main dialog at its place in dialog units: 1.5
# pixels a unit for its 8-point font here, inside the window's frame and
# below its caption.
click_at() {  # window x y (dialog units, the control's inside)
  xdotool mousemove --window "$1" $(( $2 * 3 / 2 + 3 )) $(( $3 * 3 / 2 + 21 )) click 1
}

# 1. Quick format by Enter, Yes and the report.
head -c $((30 * 1024 * 1024)) /dev/zero >"$work/disk.img"
cp "$work/disk.img" "$work/cli.img"
"$native_bin/formatter-cli" --quick --yes "$work/cli.img" >/dev/null || fail "formatter-cli failed"
start en_US.UTF-8 "$(winepath -w "$work/disk.img" 2>/dev/null)"
main=$(wait_for_window '^RE3 Ridoru Zarazu V2\.0$' 150)
[ -n "$main" ] || fail "the main dialog did not appear with its title"
sleep 1
import -window root "$shots/main-en.png"
echo "main dialog is up with its title"
xdotool windowfocus --sync "$main" key Return
warning=$(wait_for_window '^Warning - Removable Disk\(disk\.img\)$')
[ -n "$warning" ] || fail "Enter did not ask before formatting"
import -window root "$shots/warning.png"
xdotool windowfocus --sync "$warning" key y
report=$(wait_for_window '^Format Results - Removable Disk\(disk\.img\)$' 300)
[ -n "$report" ] || fail "no report after the quick format"
sleep 0.5
import -window root "$shots/report.png"
xdotool windowfocus --sync "$report" key Return
sleep 0.5
out=$(fsck.fat -n "$work/disk.img" 2>&1) || fail "fsck.fat: $out"
# The volume serial number (boot sector bytes 0x27..0x2A) is the only
# difference allowed.
differences=$(cmp -l "$work/disk.img" "$work/cli.img" | awk '$1 < 40 || $1 > 43' | wc -l)
[ "$differences" = 0 ] || fail "the image differs from formatter-cli's in $differences bytes"
echo "Enter, Yes: the quick format equals formatter-cli's, fsck-clean"

# 1b. A double Enter: the second one answers the Warning with its default,
# No, and the disk stays as it was.
cp "$work/disk.img" "$work/before.img"
xdotool windowfocus --sync "$main" key Return
warning=$(wait_for_window '^Warning - Removable Disk\(disk\.img\)$')
[ -n "$warning" ] || fail "Enter did not ask before formatting"
xdotool windowfocus --sync "$warning" key Return
sleep 1
[ -z "$(xdotool search --onlyvisible --name '^Format Results' 2>/dev/null)" ] || fail "a double Enter formatted the disk"
cmp -s "$work/disk.img" "$work/before.img" || fail "a double Enter changed the disk"
echo "a double Enter answers the Warning with No"

# 2. A low-level run stopped with Escape and Yes.
click_at "$main" 137 66  # the Low radio button
sleep 0.3
import -window root "$shots/low-chosen.png"
xdotool windowfocus --sync "$main" key Return
warning=$(wait_for_window '^Warning - Removable Disk\(disk\.img\)$')
[ -n "$warning" ] || fail "no question before the low-level run"
xdotool windowfocus --sync "$warning" key y
sleep 1
import -window root "$shots/low-running.png"
xdotool windowfocus --sync "$main" key Escape
ask=$(wait_for_window '^Format$')
[ -n "$ask" ] || fail "Escape during the low-level run did not ask (was Low chosen?)"
import -window root "$shots/stop-question.png"
xdotool windowfocus --sync "$ask" key Return
report=$(wait_for_window '^Format Results - Removable Disk\(disk\.img\)$' 300)
[ -n "$report" ] || fail "no report after the stopped run"
xdotool windowfocus --sync "$report" key Return
sleep 0.5
out=$(fsck.fat -n "$work/disk.img" 2>&1) || fail "fsck.fat after the stopped run: $out"
echo "a low-level run stopped with Escape and Yes leaves an fsck-clean image"
xdotool windowfocus --sync "$main" key Escape
wait_for_program_end "Escape did not end the idle program"

# 2b. Two images of one name in two folders, the second chosen, then a
# device change that adds no disk (formatter_dialog_probe.exe sends it and
# reads back what the dialog shows: entry|size|total|open list width|width).
mkdir -p "$work/one" "$work/two"
head -c $((30 * 1024 * 1024)) /dev/zero >"$work/one/player.img"
head -c $((62 * 1024 * 1024)) /dev/zero >"$work/two/player.img"
one=$(winepath -w "$work/one/player.img" 2>/dev/null)
two=$(winepath -w "$work/two/player.img" 2>/dev/null)
start en_US.UTF-8 "$one" "$two"
main=$(wait_for_window '^RE3 Ridoru Zarazu V2\.0$' 150)
[ -n "$main" ] || fail "the main dialog did not appear with two images"
sleep 1
xdotool windowfocus --sync "$main" key Down  # the list has the focus: the second image
sleep 0.5
shown=$(wine "$win_build/bin/formatter_dialog_probe.exe" 'RE3 Ridoru Zarazu V2.0' 2>/dev/null | tr -d '\r') ||
  fail "the probe found no dialog"
IFS='|' read -r entry size total dropped width <<<"$shown"
[ "$entry" = "$two" ] && [ "$size" = 62.00M ] && [ "$total" = "Total Sectors:126976" ] ||
  fail "after a device change the list shows '$entry' with $size, $total"
[ "$dropped" -gt $((2 * width)) ] || fail "the open list is $dropped pixels wide for '$entry' ($width closed)"
import -window root "$shots/two-images.png"
# Tab goes drive, label, format type (one stop), then the buttons (Bootable
# is off for this size); the arrow keys choose the type, and Tab comes back
# to the type chosen.
focused() { wine "$win_build/bin/formatter_dialog_probe.exe" 'RE3 Ridoru Zarazu V2.0' focus 2>/dev/null | tr -d '\r'; }
press() { xdotool windowfocus --sync "$main" key "$1"; sleep 0.3; focused; }
order=""
for key in Tab Tab Down Tab Tab Tab shift+Tab shift+Tab shift+Tab; do order="$order $(press "$key")"; done
[ "$order" = " 1008 1006 1007 1009 1 1003 1 1009 1007" ] || fail "Tab and the arrow keys went:$order"
xdotool windowfocus --sync "$main" key Return
warning=$(wait_for_window '^Warning - Removable Disk\(.*two.player\.img\)$')
[ -n "$warning" ] || fail "Enter did not ask about the disk shown"
xdotool windowfocus --sync "$warning" key y
report=$(wait_for_window '^Format Results - Removable Disk\(.*two.player\.img\)$' 300)
[ -n "$report" ] || fail "no report for the disk shown"
xdotool windowfocus --sync "$report" key Return
sleep 0.5
out=$(fsck.fat -n "$work/two/player.img" 2>&1) || fail "fsck.fat of the disk shown: $out"
[ -z "$(tr -d '\0' <"$work/one/player.img" | head -c 1)" ] || fail "the other disk was written"
xdotool windowfocus --sync "$main" key Escape
wait_for_program_end "Escape did not end the idle program"
echo "two images: a device change keeps the chosen one and its details; Enter formats it"

# 3. Screenshots in both Chinese languages, texts from the kit's fmt.ini.
. "$(dirname "$0")/lib/own_locales.sh"
BuildOwnLocales "$work/locales" zh_CN zh_TW
for lang in zh_CN.UTF-8:磁盘 zh_TW.UTF-8:磁碟; do
  start "${lang%%:*}" "$(winepath -w "$work/disk.img" 2>/dev/null)"
  main=$(wait_for_window "${lang#*:}" 150)
  [ -n "$main" ] || fail "no main dialog with the ${lang%%.*} title"
  sleep 1
  import -window root "$shots/main-${lang%%.*}.png"
  xdotool windowfocus --sync "$main" key Escape
  wait_for_program_end "Escape did not end the program"
done
echo "main dialog shown in both Chinese languages"

# 4. No drive and no image: the no-disk box; Cancel ends the program.
start en_US.UTF-8
box=$(wait_for_window '^Format$' 150)
[ -n "$box" ] || fail "no box without a drive"
import -window root "$shots/no-disk.png"
xdotool windowfocus --sync "$box" key Escape
wait_for_program_end "Cancel did not end the program"
[ -z "$(xdotool search --onlyvisible --name 'RE3' 2>/dev/null)" ] || fail "a window is left"
echo "without a drive: the no-disk box, and Cancel ends the program"
echo "formatter dialog: all passed (screenshots in $shots)"
