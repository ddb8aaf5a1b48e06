#!/usr/bin/env bash
# End-to-end runs of setup.exe under wine. Stand-ins of ours take the place of
# the Windows Installer: msiexec.exe and msi.dll in the system folder, and the
# bootstraps InstMsiA.exe and InstMsiW.exe beside setup.exe. The stand-in
# programs log how they were started; each case sets the Windows version and
# the system language, runs setup.exe, answers its message boxes and checks
# what was shown, what was started in which order and with which command line,
# that setup did not wait for the installer, and that it ended with 0. Decoys
# of the same names in setup's current folder (and an msiexec.exe beside it)
# must never run: setup takes each program from its one rightful folder.
# Usage: bash tests/wine/setup.sh NATIVE_BUILD WINDOWS_BUILD  (WINEPREFIX set)
set -euo pipefail
win_bin=$(cd "$2" && pwd)/bin
work=$(mktemp -d /tmp/setup-wine.XXXXXX)
xvfb_pid=

finish() {
  WINEPREFIX=$work/prefix wineserver -k >/dev/null 2>&1 || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap finish EXIT

# A prefix of our own, since the cases change its Windows version and system
# folder (the files the cases replace are removed first, never written through
# the hard links).
. "$(dirname "$0")/lib/own_prefix.sh"
UseOwnPrefix "$work/prefix"
# Every message box call goes to standard error, with its text, caption and style.
export WINEDEBUG=-all,+relay
wine reg add 'HKCU\Software\Wine\Debug' /v RelayInclude /d user32.MessageBoxW /f >/dev/null 2>&1
# Our stand-ins, not wine's own Windows Installer.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:+$WINEDLLOVERRIDES;}msi,msiexec.exe=n"
system32=$WINEPREFIX/drive_c/windows/system32

# A display of our own for the message boxes.
. "$(dirname "$0")/lib/own_display.sh"
StartOwnDisplay 90 130

# The system languages of the cases.
. "$(dirname "$0")/lib/own_locales.sh"
BuildOwnLocales "$work/locales" zh_TW zh_CN zh_SG

mkdir -p "$work/media" "$work/cwd" "$work/redist"
cp "$win_bin/setup.exe" "$win_bin/msi_standin.dll" "$win_bin/msi_standin_unversioned.dll" "$work/media/"
cp "$win_bin/msi_standin.dll" "$work/redist/msi.dll"
win_cwd=$(winepath -w "$work/cwd" 2>/dev/null)
win_media=$(winepath -w "$work/media" 2>/dev/null)
win_system32='C:\windows\system32'
for decoy in "$work/cwd/msiexec.exe" "$work/cwd/InstMsiA.exe" "$work/cwd/InstMsiW.exe" \
  "$work/media/msiexec.exe"; do
  cp "$win_bin/installer_standin.exe" "$decoy"
done
export STANDIN_LOG=$(winepath -w "$work/log" 2>/dev/null)
export STANDIN_GATE=$(winepath -w "$work/gate" 2>/dev/null)
wineserver -w

notice='Windows Installer is not present or version is too low on this computer.\nSetup will install Windows Installer 2.0 now.\nAfter install Windows Installer 2.0, please run setup again.'
failures=0
case_name=

fail() {
  echo "FAIL ($case_name): $*" >&2
  failures=$((failures + 1))
}

# prepare NAME LIBRARY BOOTSTRAPS INSTALLER: LIBRARY is the file to put as the
# system's msi.dll (msi_standin.dll, msi_standin_unversioned.dll) or "none";
# BOOTSTRAPS and INSTALLER are "yes" or "no".
prepare() {
  case_name=$1
  echo "== $case_name"
  rm -f "$work/log" "$work/gate" "$system32/msi.dll" "$system32/msiexec.exe" \
    "$work/media/InstMsiA.exe" "$work/media/InstMsiW.exe"
  [ "$2" = none ] || cp "$work/media/$2" "$system32/msi.dll"
  if [ "$3" = yes ]; then
    cp "$win_bin/installer_standin.exe" "$work/media/InstMsiA.exe"
    cp "$win_bin/installer_standin.exe" "$work/media/InstMsiW.exe"
  fi
  [ "$4" = no ] || cp "$win_bin/installer_standin.exe" "$system32/msiexec.exe"
}

# run_setup WINDOWS_VERSION LOCALE: runs setup.exe from its own current folder
# and answers every box it shows; the boxes' texts land in $work/boxes.
run_setup() {
  wine reg add 'HKCU\Software\Wine' /v Version /d "$1" /f >/dev/null 2>&1
  (cd "$work/cwd" && LANG=$2 LC_ALL='' exec timeout 120 wine "$work/media/setup.exe") \
    >/dev/null 2>"$work/stderr" &
  local pid=$! id
  while kill -0 "$pid" 2>/dev/null; do
    for id in $(xdotool search --onlyvisible --name '^setup$' 2>/dev/null); do
      xdotool windowfocus --sync "$id" key Return >/dev/null 2>&1 || true
    done
    sleep 0.3
  done
  local rc=0
  wait "$pid" || rc=$?
  [ "$rc" = 0 ] || fail "exit code $rc"
  # Each box as "caption|style|text".
  sed -n 's/.*Call user32\.MessageBoxW([0-9a-f]*,[0-9a-f]* L"\(.*\)",[0-9a-f]* L"\(.*\)",\([0-9a-f]*\)) ret=.*/\2|\3|\1/p' \
    "$work/stderr" >"$work/boxes"
}

# expect_boxes TEXT...: the boxes shown, in order; a TEXT starting with ~ is
# an extended regular expression for the system's text of an error.
expect_boxes() {
  local shown=()
  mapfile -t shown <"$work/boxes"
  if [ "${#shown[@]}" != "$#" ]; then
    fail "expected $# message boxes, saw ${#shown[@]}: $(cat "$work/boxes")"
    return
  fi
  local i=0 want box
  for box in "${shown[@]}"; do
    # Our name as caption; one OK button and the warning icon (0x30).
    [ "${box%%|*}" = setup ] || fail "caption of '$box'"
    box=${box#*|}
    [ "${box%%|*}" = 00000030 ] || fail "style of '$box'"
    shown[$i]=${box#*|}
    i=$((i + 1))
  done
  i=0
  for want in "$@"; do
    if [ "${want:0:1}" = '~' ]; then
      grep -Eqi -- "${want:1}" <<<"${shown[$i]}" || fail "box $((i + 1)): '${shown[$i]}' is not ${want:1}"
      echo "    error shown: ${shown[$i]}"
    else
      [ "${shown[$i]}" = "$want" ] || fail "box $((i + 1)): '${shown[$i]}'"
    fi
    i=$((i + 1))
  done
}

# Called when the installer should have been started: its stand-in must be
# running still (setup did not wait for it); then it is let go.
expect_installer_left_running() {
  for _ in $(seq 150); do
    grep -qi '^start.*msiexec.exe|' "$work/log" 2>/dev/null && break
    sleep 0.2
  done
  grep -qi '^start.*msiexec.exe|' "$work/log" 2>/dev/null || fail "the installer was not started"
  ! grep -qi '^end.*msiexec.exe' "$work/log" || fail "setup waited for the installer"
}

# expect_log LINE...: everything the stand-ins logged, once all have ended.
expect_log() {
  touch "$work/gate"
  wineserver -w
  local want
  want=$(printf '%s\n' "$@")
  [ "$(cat "$work/log" 2>/dev/null)" = "$want" ] ||
    fail "started:"$'\n'"$(cat "$work/log" 2>/dev/null)"$'\n'"expected:"$'\n'"$want"
}

installer() {  # the log lines of the installer started with arguments $1
  printf '%s\n' "start $win_system32\\msiexec.exe|msiexec.exe $1|$win_cwd" \
    "end $win_system32\\msiexec.exe"
}
bootstrap() {  # the log lines of one bootstrap run of program $1
  printf '%s\n' "start $win_media\\$1|$1|$win_cwd" "end $win_media\\$1"
}

prepare "98, English, installer 2.0 present" msi_standin.dll yes yes
run_setup win98 C.UTF-8
expect_boxes
expect_installer_left_running
expect_log "$(installer 'REBOOT=Force /i MSIen.msi')"

prepare "ME, English" msi_standin.dll yes yes
run_setup winme C.UTF-8
expect_boxes
expect_installer_left_running
expect_log "$(installer '/i MSIen.msi')"

prepare "XP, Taiwan" msi_standin.dll no yes
run_setup winxp zh_TW.UTF-8
expect_boxes
expect_installer_left_running
expect_log "$(installer '/i MSItw.msi')"

prepare "XP, Singapore" msi_standin.dll no yes
run_setup winxp zh_SG.UTF-8
expect_boxes
expect_installer_left_running
expect_log "$(installer '/i MSItw.msi')"

prepare "2000, PRC" msi_standin.dll no yes
run_setup win2k zh_CN.UTF-8
expect_boxes
expect_installer_left_running
expect_log "$(installer '/i MSIcn.msi')"

prepare "2000, installer 1.x" msi_standin.dll yes yes
STANDIN_MSI_VERSION=1 run_setup win2k C.UTF-8
expect_boxes "$notice"
expect_installer_left_running
expect_log "$(bootstrap InstMsiW.exe)" "$(installer '/i MSIen.msi')"

prepare "95, library without a version" msi_standin_unversioned.dll yes yes
run_setup win95 C.UTF-8
expect_boxes "$notice"
expect_installer_left_running
expect_log "$(bootstrap InstMsiA.exe)" "$(installer '/i MSIen.msi')"

prepare "NT 4, failing version query" msi_standin.dll yes yes
STANDIN_MSI_VERSION=fail run_setup nt40 C.UTF-8
expect_boxes "$notice"
expect_installer_left_running
expect_log "$(bootstrap InstMsiW.exe)" "$(installer '/i MSIen.msi')"

prepare "NT 4, installer missing, installed by the bootstrap" none yes yes
STANDIN_INSTALL=$(winepath -w "$work/redist/msi.dll" 2>/dev/null) run_setup nt40 C.UTF-8
expect_boxes "$notice"
expect_installer_left_running
expect_log "$(bootstrap InstMsiW.exe)" "$(installer '/i MSIen.msi')"

prepare "98, installer missing, still 1.x after the bootstrap" none yes yes
STANDIN_MSI_VERSION=1 STANDIN_INSTALL=$(winepath -w "$work/redist/msi.dll" 2>/dev/null) \
  run_setup win98 C.UTF-8
expect_boxes "$notice" "$notice"
expect_installer_left_running
expect_log "$(bootstrap InstMsiA.exe)" "$(bootstrap InstMsiA.exe)" \
  "$(installer 'REBOOT=Force /i MSIen.msi')"

prepare "2000, installer and bootstrap missing" none no yes
run_setup win2k C.UTF-8
expect_boxes "$notice" '~not found|cannot find'
expect_log

prepare "XP, msiexec.exe missing" msi_standin.dll no no
run_setup winxp C.UTF-8
expect_boxes '~not found|cannot find'
expect_log

prepare "XP, installer missing: no bootstrap for XP" none yes yes
run_setup winxp C.UTF-8
expect_boxes
expect_log

prepare "Server 2003 / XP x64: no name, but goes on as XP" msi_standin.dll yes yes
run_setup winxp64 C.UTF-8
expect_boxes
expect_installer_left_running
expect_log "$(installer '/i MSIen.msi')"

if [ "$failures" != 0 ]; then
  echo "setup under wine: $failures failure(s)" >&2
  exit 1
fi
echo "setup under wine: all cases passed"
