/*
 * Checks FAT volume labels byte by byte and puts them in upper case for the disk.
 */
#include "formatter/volume_label.h"

#include <cstring>

#include "platform/text.h"

namespace formatter {

bool IsValidVolumeLabel(const std::string& label) {
  // The length is counted in bytes.
  if (label.size() > 11) return false;
  for (char c : label) {
    unsigned char u = static_cast<unsigned char>(c);
    // Bytes from 0x80 up (double-byte texts) are not printable ASCII either.
    if (u < 0x21 || u > 0x7E) return false;
    // strchr would also match a NUL byte, but the range test above has already rejected it, so
    // only the listed characters match here.
    if (std::strchr("\"*+,./:;<=>[\\]", c) != nullptr) return false;
  }
  return true;
}

bool IsPortableVolumeLabel(const std::string& label) {
  // '?' and '|' pass the validity test above, so they are refused here.
  return IsValidVolumeLabel(label) && label.find_first_of("?|") == std::string::npos;
}

std::string UpperCaseLabel(const std::string& label) {
  return platform::ToUpperAscii(label);
}

}  // namespace formatter
