#!/usr/bin/env bash
# The installation medium of one Windows build as a Windows user meets it,
# under wine, each case in a fresh prefix of its own. The x86_64 medium runs on
# wine's own Windows version (one after XP), the i686 one in a 32-bit prefix
# set to Windows XP, the floor of its kit. In English, simplified and
# traditional Chinese, setup.exe run from the unpacked medium installs the
# package of the system's language: the files, the Start-menu entries named in
# that language, the Programs and Features entry; the installed voxconv-cli.exe
# converts a sample byte for byte as the native one; uninstalling by the
# product code leaves nothing of the kit but the user's own files.
# The x86_64 run also checks: a recording opened through its file type starts
# voxconv.exe with it in its box (screenshots in WINDOWS_BUILD/screenshots/
# install) and converts nothing; a newer version installed over an older one
# leaves one entry and the newer files; the i686 packages, read with msiinfo
# (so that they are checked where no 32-bit program runs too): Windows
# Installer 2.0, their code pages, the same files as the x86_64 packages.
# Usage: bash tests/wine/install.sh NATIVE_BUILD WINDOWS_BUILD  (WINEPREFIX set,
# a 32-bit one for the i686 build)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
native=$(cd "$1" && pwd)
win_build=$(cd "$2" && pwd)
shots=$win_build/screenshots/install
work=$(mktemp -d /tmp/install-wine.XXXXXX)
. "$(dirname "$0")/lib/own_run.sh"
. "$(dirname "$0")/lib/wait_for_window.sh"
. "$(dirname "$0")/lib/own_prefix.sh"
. "$(dirname "$0")/lib/own_locales.sh"
. "$(dirname "$0")/lib/own_display.sh"
. "$(dirname "$0")/lib/kit_arch.sh"
arch=$(KitArch "$win_build")
base_prefix=$WINEPREFIX
[ "$arch" != i686 ] || [ ! -d "$base_prefix/drive_c/windows/syswow64" ] ||
  fail "the i686 medium is tested in a 32-bit prefix (WINEARCH=win32), $base_prefix is a 64-bit one"
BuildOwnLocales "$work/locales" zh_CN zh_TW
StartOwnDisplay 231 270
mkdir -p "$shots"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$win_build/CMakeCache.txt")
medium_zip=$win_build/voicekit-$version-windows-$arch.zip
[ -f "$medium_zip" ] || fail "no $(basename "$medium_zip"): build the target medium"
medium=$work/medium
unzip -q "$medium_zip" -d "$medium"
for file in setup.exe MSIen.msi MSIcn.msi MSItw.msi readme.txt LICENSE.txt LAME-LICENSE.txt lame-source.zip; do
  [ -s "$medium/$file" ] || fail "the medium lacks $file at its root"
done
grep -q $'\r$' "$medium/readme.txt" || fail "the medium's readme.txt has no CRLF line ends"
# grep reads the whole listing: with -q it could end unzip early, a failure
# under pipefail.
unzip -l "$medium/lame-source.zip" | grep 'third_party/lame/libmp3lame/lame.c' >/dev/null ||
  fail "lame-source.zip does not hold the encoder library's source"

voxconv_kit=$win_build/voxconv-kit-$version-$arch
formatter_kit=$win_build/formatter-kit-$version-$arch
# Everything a package installs, from the two kits, by its place in the folder.
kit_files=(voxconv.exe voxconv-cli.exe kestrel.exe osprey.exe merlin.exe plover.exe helpen.htm helpch.htm
  helpfan.htm voxconv.ini LICENSE.txt LAME-LICENSE.txt lame-source.zip)
formatter_files=(formatter.exe formatter-cli.exe fmt.ini sys-readme.txt)

uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
product_code() { msiinfo export "$1" Property | sed -n 's/^ProductCode\t\(.*\)\r$/\1/p'; }
program_files() { echo "$WINEPREFIX/drive_c/Program Files/voicekit"; }
# The Start-menu entries of the kit, as FOLDER/NAME.lnk, wherever wine put them.
start_menu_entries() {
  find "$WINEPREFIX/drive_c" -path '*/Start Menu/Programs/*' -name '*.lnk' 2>/dev/null |
    sed 's|.*/Start Menu/Programs/||' | sort
}
# reg_export KEY FILE: the key as UTF-8 text in FILE; false when there is none.
# Both look at the 64-bit registry, where the x86_64 package writes (a 32-bit
# prefix has only the one registry and ignores /reg:64).
reg_export() {
  rm -f "$work/export.reg"
  wine reg export "$1" "$(winepath -w "$work/export.reg" 2>/dev/null)" /y /reg:64 >/dev/null 2>&1 || return 1
  iconv -f UTF-16 -t UTF-8 "$work/export.reg" | tr -d '\r' >"$2"
}
reg_exists() { wine reg query "$1" /reg:64 >/dev/null 2>&1; }

# A prefix of the case's own, made from the shared one; the previous case's
# goes first, with its wine server.
new_prefix() {
  if [ -d "$work/prefix" ]; then
    WINEPREFIX=$work/prefix wineserver -k >/dev/null 2>&1 || true
    rm -rf "$work/prefix"
  fi
  export WINEPREFIX=$base_prefix
  UseOwnPrefix "$work/prefix"
  UndecoratedWindows
  if [ "$arch" = i686 ]; then
    wine reg add 'HKCU\Software\Wine' /v Version /d winxp /f >/dev/null 2>&1
    local windows
    windows=$(wine cmd /c ver 2>/dev/null | tr -d '\r\n')
    case $windows in
      *" 5.1."*) ;;
      *) fail "the i686 medium's prefix says '$windows', not Windows XP (5.1): is it a 32-bit one?" ;;
    esac
  fi
}

# wait_for_prefix WHAT: waits for every program of the prefix to end.
wait_for_prefix() {
  timeout 300 wineserver -w || fail "$1 did not end within 5 minutes"
}

# open_through_file_type TAG: a recording opened through its file type, as a
# double-click does, starts the installed voxconv.exe with it in its box.
open_through_file_type() {
  local tag=$1 main
  cp "$root/samples/speech-8k.rec" "$work/$tag/recordings/M001.act"
  wine start /unix "$work/$tag/recordings/M001.act" >/dev/null 2>&1 &
  program_pid=$!
  main=$(wait_for_window 'voxconv\.exe' 150 --class)
  [ -n "$main" ] || fail "$tag: the .act file type started no voxconv.exe"
  sleep 2
  import -window root "$shots/$tag-opened-act.png"
  [ ! -e "$work/$tag/recordings/M001.wav" ] || fail "$tag: voxconv converted before Start"
  xdotool windowfocus --sync "$main" key alt+F4 >/dev/null 2>&1 || true
  wait_for_prefix "$tag: voxconv.exe after Alt+F4"
  program_pid=
  echo "   M001.act opens in voxconv.exe ($shots/$tag-opened-act.png)"
}

# install_case LOCALE PACKAGE FOLDER CONVERTER FORMATTER HELP PRODUCT HELP_PAGE
install_case() {
  local locale=$1 package=$2 folder=$3 converter=$4 formatter=$5 help=$6 product=$7 help_page=$8
  local tag=${locale%%.*} code dir file status expected shown
  echo "== $tag: setup.exe installs $package"
  new_prefix
  export LANG=$locale LC_ALL=
  code=$(product_code "$medium/$package")
  [ -n "$code" ] || fail "$package has no product code"

  status=0
  (cd "$medium" && exec timeout 120 wine setup.exe) >"$work/setup.out" 2>&1 || status=$?
  [ "$status" = 0 ] || fail "$tag: setup.exe ended with $status"
  # setup does not wait for the installer it started.
  wait_for_prefix "$tag: the installer"
  import -window root "$shots/$tag-after-setup.png"

  dir=$(program_files)
  for file in "${kit_files[@]}"; do
    cmp -s "$voxconv_kit/$file" "$dir/$file" || fail "$tag: $file is not installed as the kit has it"
  done
  for file in "${formatter_files[@]}"; do
    cmp -s "$formatter_kit/$file" "$dir/$file" || fail "$tag: $file is not installed as the kit has it"
  done
  [ -d "$dir/sys" ] || fail "$tag: no sys folder"

  expected=$(printf '%s\n' "$folder/$converter.lnk" "$folder/$formatter.lnk" "$folder/$help.lnk" | sort)
  shown=$(start_menu_entries)
  [ "$shown" = "$expected" ] || fail "$tag: Start-menu entries"$'\n'"$shown"$'\n'"expected"$'\n'"$expected"

  reg_export "$uninstall_key\\$code" "$work/arp.txt" || fail "$tag: no Programs and Features entry"
  for line in "\"DisplayName\"=\"$product\"" "\"DisplayVersion\"=\"$version\"" '"Publisher"="voicekit"' \
    "\"HelpLink\"=\"C:\\\\Program Files\\\\voicekit\\\\$help_page\"" ; do
    grep -qxF "$line" "$work/arp.txt" || fail "$tag: the Programs and Features entry lacks $line"
  done
  wine reg query "$uninstall_key\\$code" /v UninstallString /reg:64 2>/dev/null | grep -qF "/X$code" ||
    fail "$tag: no uninstall command"
  echo "   files, Start menu ($folder), Programs and Features ($product) in place"

  # The installed converter, byte for byte as the native one.
  mkdir -p "$work/$tag/native" "$work/$tag/recordings"
  cp "$root/samples/speech-8k.rec" "$work/$tag/native/A001.rec"
  cp "$root/samples/speech-8k.rec" "$work/$tag/recordings/A001.rec"
  "$native/bin/voxconv-cli" -q "$work/$tag/native/A001.rec" || fail "$tag: the native converter failed"
  wine "$dir/voxconv-cli.exe" -q "$(winepath -w "$work/$tag/recordings/A001.rec" 2>/dev/null)" \
    >"$work/convert.out" 2>&1 || fail "$tag: the installed voxconv-cli.exe failed: $(cat "$work/convert.out")"
  cmp -s "$work/$tag/native/A001.wav" "$work/$tag/recordings/A001.wav" ||
    fail "$tag: the installed voxconv-cli.exe's WAV differs from the native one"

  echo "   converts as the native converter"
  if [ "$arch" = x86_64 ]; then open_through_file_type "$tag"; fi

  # Uninstalling: the kit goes, the user's own files stay.
  echo "own" >"$dir/sys/IO.SYS"
  wine msiexec /x "$code" /qn || fail "$tag: uninstalling failed"
  wait_for_prefix "$tag: the uninstallation"
  shown=$(cd "$dir" && find . | sort | tr '\n' ' ')
  [ "$shown" = ". ./sys ./sys/IO.SYS " ] || fail "$tag: the uninstallation left: $shown"
  rm -r "$dir"
  [ -z "$(start_menu_entries)" ] || fail "$tag: Start-menu entries left: $(start_menu_entries)"
  find "$WINEPREFIX/drive_c" -path "*/Start Menu/Programs/$folder" | grep -q . &&
    fail "$tag: the Start-menu folder is left"
  for key in "$uninstall_key\\$code" 'HKLM\Software\Classes\.act' 'HKLM\Software\Classes\.rcd' \
    'HKLM\Software\Classes\.rec' 'HKLM\Software\Classes\voicekit.Recording' 'HKLM\Software\voicekit'; do
    reg_exists "$key" && fail "$tag: the uninstallation left the registry key $key"
  done
  [ -s "$work/$tag/recordings/A001.wav" ] || fail "$tag: the uninstallation took an output with it"
  echo "   uninstalled: only the user's own files are left"
}

# upgrade_case: a newer version installed over an older one leaves one entry
# and the newer files.
upgrade_case() {
  local newer entries
  echo "== a newer version over an older one"
  new_prefix
  newer=${version%.*}.$((${version##*.} + 1))
  mkdir -p "$work/newer"
  cp -r "$voxconv_kit" "$work/newer/voxconv"
  cp -r "$formatter_kit" "$work/newer/formatter"
  printf 'newer\r\n' >>"$work/newer/voxconv/LICENSE.txt"
  cmake -DLANGUAGE=en -DARCH=x64 -DVERSION="$newer" -DVOXCONV_KIT="$work/newer/voxconv" \
    -DFORMATTER_KIT="$work/newer/formatter" -DOUTPUT="$work/newer/MSIen.msi" \
    -P "$root/installer/build_package.cmake" >/dev/null || fail "cannot build the newer package"
  wine msiexec /i "$(winepath -w "$medium/MSIen.msi" 2>/dev/null)" /qn || fail "installing $version failed"
  wait_for_prefix "installing $version"
  wine msiexec /i "$(winepath -w "$work/newer/MSIen.msi" 2>/dev/null)" /qn || fail "installing $newer failed"
  wait_for_prefix "installing $newer"
  reg_export "$uninstall_key" "$work/all.txt" || fail "no Programs and Features entries at all"
  entries=$(grep -c '^"DisplayName"="voicekit voice recorder kit"$' "$work/all.txt" || true)
  [ "$entries" = 1 ] || fail "$entries Programs and Features entries of the kit after the upgrade"
  grep -qx "\"DisplayVersion\"=\"$newer\"" "$work/all.txt" || fail "the entry is not of version $newer"
  cmp -s "$work/newer/voxconv/LICENSE.txt" "$(program_files)/LICENSE.txt" || fail "the older files stayed"
  reg_exists "$uninstall_key\\$(product_code "$medium/MSIen.msi")" && fail "the older version's entry stayed"
  wine msiexec /x "$(product_code "$work/newer/MSIen.msi")" /qn || fail "uninstalling $newer failed"
  wait_for_prefix "uninstalling $newer"
  [ ! -e "$(program_files)" ] || fail "uninstalling $newer left: $(cd "$(program_files)" && find . | tr "\n" " ")"
  echo "   $version then $newer: one entry, version $newer, the newer files; uninstalled"
}

files_of() { msiinfo export "$1" File | tail -n +4 | cut -f3 | sort; }
# check_i686_packages: what can be told of the i686 packages without running
# them: Windows Installer 2.0, Intel, their language and code page, the files
# of the x86_64 packages.
check_i686_packages() {
  local i686_zip case language codepage language_id package summary schema
  echo "== the i686 packages"
  i686_zip=$(dirname "$win_build")/win-i686/voicekit-$version-windows-i686.zip
  [ -f "$i686_zip" ] || fail "no $i686_zip: build the i686 target medium"
  unzip -q "$i686_zip" -d "$work/i686"
  for case in en:1252:1033 cn:936:2052 tw:950:1028; do
    IFS=: read -r language codepage language_id <<<"$case"
    package=$work/i686/MSI$language.msi
    summary=$(msiinfo suminfo "$package")
    schema=$(sed -n 's/^Version: \([0-9]*\).*/\1/p' <<<"$summary")
    [ -n "$schema" ] && [ "$schema" -le 200 ] || fail "i686 MSI$language.msi needs Windows Installer schema '$schema'"
    grep -qx "Template: Intel;$language_id" <<<"$summary" ||
      fail "i686 MSI$language.msi is not for Intel in language $language_id: $summary"
    if [ "$language" != en ]; then
      msiinfo export "$package" _ForceCodepage | grep -q "^$codepage"$'\t_ForceCodepage' ||
        fail "i686 MSI$language.msi is not in code page $codepage"
    fi
    [ "$(files_of "$package")" = "$(files_of "$medium/MSI$language.msi")" ] ||
      fail "i686 MSI$language.msi installs other files than the x86_64 one"
    echo "   i686 MSI$language.msi: schema $schema, language $language_id, code page $codepage, the x86_64 package's files"
  done
}

install_case C.UTF-8 MSIen.msi voicekit "Recording Converter" "Disk Formatter" "Recording Converter Help" \
  "voicekit voice recorder kit" helpen.htm
install_case zh_CN.UTF-8 MSIcn.msi 录音机工具 录音转换工具 磁盘格式化工具 录音转换工具帮助 录音机工具 helpch.htm
install_case zh_TW.UTF-8 MSItw.msi 錄音機工具 錄音轉換工具 磁碟格式化工具 錄音轉換工具幫助 錄音機工具 helpfan.htm
export LANG=C.UTF-8

if [ "$arch" = x86_64 ]; then
  upgrade_case
  check_i686_packages
fi
echo "install: all passed (screenshots in $shots)"
