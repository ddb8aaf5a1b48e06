#!/usr/bin/env bash
# voxconv.exe under wine on a display of our own: type a recording's path
# into the edit box, press Enter, and compare the WAV that appears beside the
# recording with the native conversion of the same recording; Escape leaves
# the dialog open, Alt+F4 ends the program. Screenshots of the main dialog
# and of the wait box go to WINDOWS_BUILD/screenshots/dialogs for a look.
#   bash tests/wine/dialogs.sh NATIVE_BUILD WINDOWS_BUILD   (WINEPREFIX set up)
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
native_bin=$(cd "$1" && pwd)/bin
win_bin=$(cd "$2" && pwd)/bin
shots=$(cd "$2" && pwd)/screenshots/dialogs
work=$(mktemp -d /tmp/dialogs-wine.XXXXXX)
. "$(dirname "$0")/lib/own_run.sh"
. "$(dirname "$0")/lib/wait_for_window.sh"

# A prefix of our own, whose windows wine draws with their captions.
. "$(dirname "$0")/lib/own_prefix.sh"
UseOwnPrefix "$work/prefix"
UndecoratedWindows

# A display of our own.
. "$(dirname "$0")/lib/own_display.sh"
StartOwnDisplay 140 180

# The kit as a user has it: the programs side by side, started from there.
mkdir -p "$work/kit" "$work/recordings" "$work/native" "$shots"
for program in voxconv kestrel osprey merlin plover; do
  [ -e "$win_bin/$program.exe" ] && cp "$win_bin/$program.exe" "$work/kit/"
done
# A recording long enough for the wait box to be seen: the sample's blocks
# several times over behind its header.
sample=$here/samples/steady-voiced-4k4.rec
{
  head -c 512 "$sample"
  for _ in $(seq 12); do tail -c +513 "$sample"; done
} >"$work/recordings/A001.rec"
# A recording of 10-byte records, whose extraction hands messages over.
cp "$here/samples/speech-8k.rec" "$work/recordings/B002.rec"
cp "$work/recordings/A001.rec" "$work/recordings/B002.rec" "$work/native/"
"$native_bin/voxconv-cli" "$work/native/A001.rec" "$work/native/B002.rec" >/dev/null 2>&1 \
  || fail "native conversion failed"

(cd "$work/kit" && LANG=en_US.UTF-8 exec wine voxconv.exe) >"$work/stdout" 2>"$work/stderr" &
program_pid=$!

main=$(wait_for_window '^Dider Uvorezu Tool 2\.0$' 150)
[ -n "$main" ] || fail "the main dialog did not appear"
sleep 1
import -window root "$shots/main.png"
echo "main dialog is up"

# The focus starts on the player's Play button; four Tabs reach the edit box.
recording=$(winepath -w "$work/recordings/A001.rec" 2>/dev/null)
xdotool windowfocus --sync "$main" key Tab Tab Tab Tab
xdotool type --delay 20 "$recording"
sleep 0.5
import -window root "$shots/typed.png"
xdotool key Return

# The caption names the new WAV file once the conversion has ended; until
# then a screenshot every half second shows the progress boxes.
(for i in $(seq 120); do import -window root "$shots/progress-$i.png"; sleep 0.5; done) &
shooter_pid=$!
done_window=$(wait_for_window 'A001\.wav$' 300)
kill "$shooter_pid" 2>/dev/null || true
wait "$shooter_pid" 2>/dev/null || true
[ -n "$done_window" ] || fail "the conversion did not finish (no caption with A001.wav)"
sleep 0.5
import -window root "$shots/converted.png"
[ -f "$work/recordings/A001.wav" ] || fail "no A001.wav beside the recording"
cmp "$work/recordings/A001.wav" "$work/native/A001.wav" || fail "the WAV differs from the native conversion"
echo "Enter converted the recording: the WAV matches the native conversion"

# The second recording, typed over the first path.
recording=$(winepath -w "$work/recordings/B002.rec" 2>/dev/null)
xdotool windowfocus --sync "$done_window" key End shift+Home
xdotool type --delay 20 "$recording"
xdotool key Return
done_window=$(wait_for_window 'B002\.wav$' 300)
[ -n "$done_window" ] || fail "the second conversion did not finish (no caption with B002.wav)"
cmp "$work/recordings/B002.wav" "$work/native/B002.wav" || fail "B002.wav differs from the native conversion"
echo "a recording of 10-byte records converts as natively"

# Open with the file dialog: a WAV file goes to the player, which knows its
# length; Play either plays or says why it cannot (no sound device here).
xdotool windowfocus --sync "$done_window" key shift+Tab space
open_box=$(wait_for_window '^Open$' 50)
[ -n "$open_box" ] || fail "the file-open dialog did not appear"
sleep 1
import -window root "$shots/open.png"
xdotool windowfocus --sync "$open_box" type --delay 20 "$(winepath -w "$work/native/A001.wav" 2>/dev/null)"
xdotool key Return
listen=$(wait_for_window 'native\\A001\.wav$' 50)
[ -n "$listen" ] || fail "opening a WAV file did not put it in the caption"
# From the Open button back to Play: Stop, Pause, Play.
xdotool windowfocus --sync "$listen" key shift+Tab shift+Tab shift+Tab space
sleep 2
import -window root "$shots/listening.png"
done_window=$listen
echo "Open put a WAV file into the player"

# The About command of the system menu (Alt+Space opens it; the last item).
xdotool windowfocus --sync "$done_window" key alt+space
sleep 0.5
xdotool key Up Return
about=$(wait_for_window '^About Dider Uvorezu Tool$' 25)
[ -n "$about" ] || fail "the About box did not appear"
sleep 0.5
import -window root "$shots/about.png"
xdotool windowfocus --sync "$about" key Return
sleep 0.5
echo "About box shown and closed"

# Escape leaves the dialog open; Alt+F4 ends the program.
xdotool windowfocus --sync "$done_window" key Escape
sleep 1
xdotool search --onlyvisible --name 'A001\.wav$' >/dev/null 2>&1 || fail "Escape closed the dialog"
kill -0 "$program_pid" 2>/dev/null || fail "Escape ended the program"
echo "Escape leaves the dialog open"
xdotool windowfocus --sync "$done_window" key alt+F4
wait_for_program_end "Alt+F4 did not end the program"
[ "$program_status" = 0 ] || fail "voxconv ended with status $program_status"
echo "Alt+F4 ends the program"
echo "dialogs: all passed (screenshots in $shots)"
