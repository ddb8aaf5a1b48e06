/*
 * Returns the kit helper folder under program_folder when it exists as a folder. It returns an
 * empty string when that path is missing, names something else, or cannot be examined.
 */
#include "platform/installed_kit.h"

#include "kit_config.h"
#include "platform/file_ops.h"
#include "platform/path.h"

namespace platform {

std::string InstalledKitFolder(const std::string& program_folder) {
  const std::string folder = JoinPath(program_folder, KIT_HELPER_FOLDER);
  FileKind kind;
  return GetFileKind(folder, &kind) && kind == FileKind::kFolder ? folder : std::string();
}

}  // namespace platform
