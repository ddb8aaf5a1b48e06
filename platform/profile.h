#pragma once
#include <cstddef>
#include <string>

namespace platform {

// Reads one value from an ini file the way the Windows profile reader does:
// sections and keys match without regard to case, the first match wins,
// blanks around the value and one pair of enclosing quotes are dropped, and a
// missing file, section or key gives `default_value`. The result holds at most
// `buffer_size` - 1 characters, like a C buffer of that size. Paths and texts
// are UTF-8. A file with a UTF-16LE byte-order mark is read as Unicode on every
// system language; a file without one is in the system's ANSI code page (on
// Linux, UTF-8) or in UTF-8.
std::string ReadProfileString(const std::string& ini_path, const std::string& section,
                             const std::string& key, const std::string& default_value,
                             std::size_t buffer_size);

// Whether `ini_path` is an ini file to read: a regular file that opens for
// reading. Anything else counts as no file (a FIFO would hold the reader up).
bool IsIniFile(const std::string& ini_path);

}  // namespace platform
