# 32-bit Windows, cross-built with mingw-w64; tests run under 32-bit wine in a
# 32-bit prefix (scripts/wine-tests.sh i686), where the machine runs 32-bit code.
# This kit serves Windows XP and later, so it uses the win32-thread runtime (the
# posix one imports GetTickCount64, which XP lacks); KIT_WINDOWS_FLOOR below
# gives the headers and the PE header.
# scripts/check-xp-imports.sh checks the programs that result.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER i686-w64-mingw32-gcc-win32)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-win32)
set(CMAKE_RC_COMPILER i686-w64-mingw32-windres)
# The oldest Windows served, as _WIN32_WINNT spells it: XP.
set(KIT_WINDOWS_FLOOR 0x0501)
set(CMAKE_FIND_ROOT_PATH /usr/i686-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
find_program(KIT_WINE NAMES wine)
if(KIT_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${KIT_WINE})
endif()
