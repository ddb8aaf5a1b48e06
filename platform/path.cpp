#include "platform/path.h"

#include "platform/system_info.h"

namespace platform {

namespace {

std::string::size_type LastSeparator(const std::string& path) {
  return path.find_last_of(std::string("/") + PathSeparator());
}

char FoldCase(char c) {
#ifdef _WIN32
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
#else
  return c;
#endif
}

}  // namespace

std::string FolderOf(const std::string& path) {
  std::string::size_type separator = LastSeparator(path);
  if (separator == std::string::npos) return ".";
  return separator == 0 ? path.substr(0, 1) : path.substr(0, separator);
}

std::string FileNameOf(const std::string& path) {
  std::string::size_type separator = LastSeparator(path);
  return separator == std::string::npos ? path : path.substr(separator + 1);
}

bool SameFileName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::string::size_type i = 0; i < a.size(); ++i) {
    if (FoldCase(a[i]) != FoldCase(b[i])) return false;
  }
  return true;
}

}  // namespace platform
