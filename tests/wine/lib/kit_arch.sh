# Sourced: KitArch BUILD prints the architecture of the Windows build in BUILD
# (x86_64, i686) as its kit zips are named: that of its toolchain file.
KitArch() {
  sed -n 's|^CMAKE_TOOLCHAIN_FILE:[A-Z]*=.*mingw-\(.*\)\.cmake$|\1|p' "$1/CMakeCache.txt"
}
