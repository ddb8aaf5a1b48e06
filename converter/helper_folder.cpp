/*
 * Returns the installed kit folder when the platform reports one, otherwise the converter's own
 * folder.
 */
#include "converter/helper_folder.h"

#include "platform/installed_kit.h"

namespace converter {

std::string HelperFolder(const std::string& program_folder) {
  const std::string installed = platform::InstalledKitFolder(program_folder);
  return installed.empty() ? program_folder : installed;
}

}  // namespace converter
