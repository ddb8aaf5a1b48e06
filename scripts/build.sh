#!/usr/bin/env bash
# Builds the native, Windows x86_64 and Windows i686 targets into build/,
# with the Windows kit zips and the installation media.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
cmake -S . -B build/native -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/native -j "$jobs"
for arch in x86_64 i686; do
  cmake -S . -B "build/win-$arch" -DCMAKE_TOOLCHAIN_FILE="cmake/mingw-$arch.cmake" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "build/win-$arch" -j "$jobs"
  # The Windows kits: voxconv with its child programs, help pages and ini;
  # formatter with its ini and sys folder; the installation medium with
  # setup.exe and the kit's Windows Installer packages.
  cmake --build "build/win-$arch" --target voxconv_kit formatter_kit medium
done
