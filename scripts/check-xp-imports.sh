#!/usr/bin/env bash
# Checks that every program of the i686 Windows kit can load on Windows XP:
# its PE header asks for at most Windows 5.1, and every function it imports
# is on scripts/xp-imports.txt, the functions of XP's DLLs that the kit uses.
# That list is kept by hand: a function not on it fails the check until someone
# has made sure XP has it (Vista and later functions must be loaded at run time
# with GetProcAddress, with a fallback). Prints every offending program with
# the header field or the function.
# Usage: scripts/check-xp-imports.sh [BUILD_DIR]   (default build/win-i686)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/win-i686}
known=scripts/xp-imports.txt
programs=$build/kit-programs.txt
[ -s "$programs" ] || { echo "$programs is missing: configure and build $build first" >&2; exit 2; }

problems=0
checked=0
while IFS= read -r program; do
  name=$(basename "$program")
  if [ ! -f "$program" ]; then
    echo "$name: not built ($program)" >&2
    problems=$((problems + 1))
    continue
  fi
  found=$(i686-w64-mingw32-objdump -p "$program" | awk -v program="$name" '
    FNR == NR {  # the list of known functions: [DLL] headers, one function a line
      sub(/#.*/, ""); gsub(/[ \t]+/, "")
      if ($0 ~ /^\[.*\]$/) dll = toupper(substr($0, 2, length($0) - 2))
      else if ($0 != "") known[dll " " $0] = 1
      next
    }
    /^(Major|Minor)(OSystem|Subsystem)Version/ { version[$1] = $2 }
    /^[^ \t]/ { dll = "" }  # a new section of the dump ends the import table
    /DLL Name:/ { dll = toupper($3) }
    dll != "" && /^\t[0-9a-f]+\t +[0-9]+ +[^ ]+/ {
      imports++
      function_name = ($3 == "<none>") ? "ordinal " $2 : $3
      if (!((dll " " function_name) in known))
        print program ": imports " dll " " function_name " (not on the list of functions Windows XP has)"
    }
    END {
      if (imports == 0) print program ": no imports found in the objdump output"
      split("OSystem Subsystem", kinds, " ")
      for (i = 1; i <= 2; i++) {
        major = version["Major" kinds[i] "Version"]; minor = version["Minor" kinds[i] "Version"]
        if (major == "" || major + 0 > 5 || (major + 0 == 5 && minor + 0 > 1))
          print program ": " (kinds[i] == "OSystem" ? "OS" : "subsystem") " version " major "." minor \
                " in the PE header, above the 5.1 of Windows XP"
      }
    }' "$known" -)
  if [ -n "$found" ]; then
    echo "$found" >&2
    problems=$((problems + $(wc -l <<<"$found")))
  fi
  checked=$((checked + 1))
done <"$programs"

if [ "$problems" -gt 0 ]; then
  echo "XP check: $problems problem(s) in $build. A function XP has goes into $known;" \
       "a later one is loaded at run time with a fallback." >&2
  exit 1
fi
echo "XP check: $checked programs of $build load on Windows XP"
