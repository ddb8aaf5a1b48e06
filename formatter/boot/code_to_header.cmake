# cmake -DINPUT=sector.bin -DOUTPUT=header.h -P code_to_header.cmake
# Writes the loader's code area of the assembled boot sector (offsets 0x03E up
# to the texts at 0x183) as a C++ array.
set(code_offset 62)    # 0x03E
set(code_length 325)   # 0x183 - 0x03E

file(SIZE ${INPUT} sector_size)
if(NOT sector_size EQUAL 512)
  message(FATAL_ERROR "${INPUT}: ${sector_size} bytes, expected one 512-byte sector")
endif()
file(READ ${INPUT} hex OFFSET ${code_offset} LIMIT ${code_length} HEX)
# Twelve bytes to a line.
set(bytes "")
string(LENGTH "${hex}" hex_length)
foreach(line_start RANGE 0 ${hex_length} 24)
  string(SUBSTRING "${hex}" ${line_start} 24 line)
  if(line STREQUAL "")
    break()
  endif()
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" " 0x\\1," line "${line}")
  string(APPEND bytes "   ${line}\n")
endforeach()

file(WRITE ${OUTPUT} "// Generated at build time from formatter/boot/boot_loader.asm; do not edit.
#pragma once
#include <cstdint>

namespace formatter {

// The FAT16 boot loader: machine code for boot-sector offsets 0x03E to 0x182.
// It prints the texts and looks for the file names that the boot sector
// holds at their fixed offsets from 0x183 on.
inline constexpr std::uint8_t kBootLoaderCode[${code_length}] = {
${bytes}};

}  // namespace formatter
")
