/*
 * Builds and removes folder trees through std::filesystem, passing its error_code values on as the
 * platform's last error code.
 */
#include <filesystem>
#include <system_error>

#include "platform/file_ops.h"
#include "platform/system_info.h"

namespace platform {

bool RemoveFolderTree(const std::string& path) {
  std::error_code error;
  std::filesystem::remove_all(std::filesystem::u8path(path), error);
  if (error) SetLastErrorCode(static_cast<std::uint32_t>(error.value()));
  return !error;
}

bool CreateFolderTree(const std::string& path) {
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::u8path(path), error);
  if (error) {
    SetLastErrorCode(static_cast<std::uint32_t>(error.value()));
    return false;
  }
  FileKind kind = FileKind::kMissing;
  // Success of create_directories alone is not taken as proof; GetFileKind has to confirm that a
  // folder is there.
  if (!GetFileKind(path, &kind)) return false;
  return kind == FileKind::kFolder;
}

}  // namespace platform
