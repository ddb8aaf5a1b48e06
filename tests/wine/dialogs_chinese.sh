#!/usr/bin/env bash
# voxconv.exe under wine on Chinese systems: with the kit's sample voxconv.ini
# (UTF-16LE) beside it, the main window's title is the simplified Chinese one
# in zh_CN and the traditional one in zh_TW; an ini file that a user saved in
# the system's code page (GBK) is read as well. A screenshot of each run goes
# to WINDOWS_BUILD/screenshots/chinese for a look.
#   bash tests/wine/dialogs_chinese.sh NATIVE_BUILD WINDOWS_BUILD   (WINEPREFIX set up)
set -euo pipefail
win_build=$(cd "$2" && pwd)
shots=$win_build/screenshots/chinese
work=$(mktemp -d /tmp/chinese-wine.XXXXXX)
. "$(dirname "$0")/lib/own_run.sh"
. "$(dirname "$0")/lib/wait_for_window.sh"

. "$(dirname "$0")/lib/own_prefix.sh"
UseOwnPrefix "$work/prefix"
UndecoratedWindows
# The window captions in a font with Chinese glyphs, as on a Chinese system
# (the prefix was made in another language): a LOGFONTW of bold 12-pixel
# "WenQuanYi Micro Hei".
caption_font=f4ffffff000000000000000000000000bc020000000000010000000057006500
caption_font+=6e005100750061006e005900690020004d006900630072006f00200048006500
caption_font+=69000000000000000000000000000000000000000000000000000000
wine reg add 'HKCU\Control Panel\Desktop\WindowMetrics' /v CaptionFont /t REG_BINARY /d "$caption_font" /f \
  >/dev/null 2>&1
wineserver -w
. "$(dirname "$0")/lib/own_locales.sh"
BuildOwnLocales "$work/locales" zh_CN zh_TW
. "$(dirname "$0")/lib/own_display.sh"
StartOwnDisplay 190 230

mkdir -p "$work/kit" "$shots"
cp "$win_build/bin/voxconv.exe" "$work/kit/"
sample_ini=$win_build/converter/dialogs/voxconv.ini
[ "$(head -c 2 "$sample_ini" | od -An -tx1 | tr -d ' ')" = fffe ] || fail "the sample ini is not UTF-16LE"

# run LANG INI TITLE SHOT: starts voxconv in LANG with INI beside it, waits for
# a main window titled TITLE, takes the screenshot SHOT and closes the program.
run() {
  local lang=$1 ini=$2 title=$3 shot=$4 main= name=
  cp "$ini" "$work/kit/voxconv.ini"
  (cd "$work/kit" && LANG=$lang LC_ALL=$lang exec wine voxconv.exe) >"$work/stdout" 2>"$work/stderr" &
  program_pid=$!
  main=$(wait_for_window 'voxconv\.exe' 150 --class)
  sleep 1
  import -window root "$shots/$shot.png"
  [ -n "$main" ] || fail "$lang: the main window did not appear"
  name=$(xdotool getwindowname "$main" 2>/dev/null) || true
  [ "$name" = "$title" ] || fail "$lang: the title is '$name', not '$title'"
  xdotool windowfocus --sync "$main" key alt+F4
  wait_for_program_end "$lang: Alt+F4 did not end the program"
  echo "$lang: the title is $title"
}

run zh_CN.UTF-8 "$sample_ini" "录音转换工具2.0" zh_CN
run zh_TW.UTF-8 "$sample_ini" "錄音轉換工具2.0" zh_TW

# A user's own ini file in the system's code page, without a byte-order mark.
printf '[804]\r\nTitle=我的录音转换\r\n' | iconv -f UTF-8 -t GBK >"$work/gbk.ini"
run zh_CN.UTF-8 "$work/gbk.ini" "我的录音转换" zh_CN-gbk-ini
echo "dialogs_chinese: all passed (screenshots in $shots)"
