#include "converter/helper_folder.h"

#include "kit_config.h"
#include "platform/file_ops.h"
#include "platform/path.h"

namespace converter {

std::string HelperFolder(const std::string& program_folder) {
  const std::string installed = platform::JoinPath(program_folder, KIT_HELPER_FOLDER);
  platform::FileKind kind;
  return platform::GetFileKind(installed, &kind) && kind == platform::FileKind::kFolder ? installed : program_folder;
}

}  // namespace converter
