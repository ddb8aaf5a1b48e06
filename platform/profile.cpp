/*
 * Decides whether an ini path is a readable regular file; a failed kind lookup counts as no.
 */
#include "platform/profile.h"

#include "platform/file_ops.h"

namespace platform {

bool IsIniFile(const std::string& ini_path) {
  FileKind kind = FileKind::kMissing;
  return GetFileKind(ini_path, &kind) && kind == FileKind::kRegular && IsReadableFile(ini_path);
}

}  // namespace platform
