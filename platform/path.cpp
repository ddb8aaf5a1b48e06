/*
 * Splits and joins paths around their last separator, which LastSeparator finds among '/' and the
 * platform's own separator, so both kinds count where they differ.
 */
#include "platform/path.h"

#include "platform/system_info.h"
#include "platform/text.h"

namespace platform {

namespace {

std::string::size_type LastSeparator(const std::string& path) {
  return path.find_last_of(std::string("/") + PathSeparator());
}

// The last dot of the file name, npos when it has none.
std::string::size_type ExtensionDot(const std::string& path) {
  std::string::size_type separator = LastSeparator(path);
  std::string::size_type dot = path.rfind('.');
  // The last dot counts only when it lies after the last separator: in "a.b/c" the dot at 1 comes
  // before the separator at 3, so the result is npos.
  if (dot == std::string::npos || (separator != std::string::npos && dot < separator)) {
    return std::string::npos;
  }
  return dot;
}

}  // namespace

std::string FolderOf(const std::string& path) {
  std::string::size_type separator = LastSeparator(path);
  if (separator == std::string::npos) return ".";
  // A separator at position 0 is the root, so "/x" gives "/" rather than an empty folder, while
  // "a/b" gives "a".
  return separator == 0 ? path.substr(0, 1) : path.substr(0, separator);
}

std::string FileNameOf(const std::string& path) {
  std::string::size_type separator = LastSeparator(path);
  return separator == std::string::npos ? path : path.substr(separator + 1);
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  const bool ends_with_separator =
      !folder.empty() && (folder.back() == '/' || folder.back() == PathSeparator());
  return ends_with_separator ? folder + name : folder + PathSeparator() + name;
}

std::string ExtensionOf(const std::string& path) {
  std::string::size_type dot = ExtensionDot(path);
  return dot == std::string::npos ? std::string() : path.substr(dot + 1);
}

std::string WithoutExtension(const std::string& path) {
  // With no dot, substr up to npos keeps the whole path.
  return path.substr(0, ExtensionDot(path));
}

bool SameFileName(const std::string& a, const std::string& b) {
#ifdef _WIN32
  return EqualNoCase(a, b);
#else
  return a == b;
#endif
}

}  // namespace platform
