#include <errno.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "platform/file_open.h"
#include "platform/file_ops.h"

namespace platform {

bool IsReadableFile(const std::string& path) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) return false;
  if (S_ISDIR(info.st_mode)) {
    errno = EISDIR;
    return false;
  }
  return access(path.c_str(), R_OK) == 0;
}

bool FileSize(const std::string& path, std::uint64_t* size) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) return false;
  *size = static_cast<std::uint64_t>(info.st_size);
  return true;
}

bool RemoveFile(const std::string& path) { return unlink(path.c_str()) == 0; }

bool CopyFileReplacing(const std::string& from, const std::string& to) {
  std::FILE* in = OpenFile(from, "rb");
  if (!in) return false;
  std::FILE* out = OpenFile(to, "wb");
  if (!out) {
    int saved = errno;
    std::fclose(in);
    errno = saved;
    return false;
  }
  std::vector<char> buffer(1 << 16);
  bool ok = true;
  while (ok) {
    std::size_t got = std::fread(buffer.data(), 1, buffer.size(), in);
    if (got > 0 && std::fwrite(buffer.data(), 1, got, out) != got) ok = false;
    if (got < buffer.size()) {
      if (std::ferror(in)) ok = false;
      break;
    }
  }
  int saved = errno;
  std::fclose(in);
  if (std::fclose(out) != 0 && ok) {
    ok = false;
    saved = errno;
  }
  if (!ok) {
    unlink(to.c_str());
    errno = saved != 0 ? saved : EIO;
  }
  return ok;
}

bool CreateUniqueFolder(const std::string& parent, const std::string& prefix,
                        std::string* created) {
  std::string pattern = parent + prefix + "XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (!mkdtemp(name.data())) return false;
  *created = std::string(name.data()) + "/";
  return true;
}

bool RemoveFolder(const std::string& path) { return rmdir(path.c_str()) == 0; }

}  // namespace platform
