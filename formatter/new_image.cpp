/*
 * Creates a new disk image file through the platform layer and turns a failure into one line that
 * names the path, with a name already taken reported apart from any other error.
 */
#include "formatter/new_image.h"

#include "platform/system_info.h"
#include "platform/volume.h"

namespace formatter {

platform::Outcome CreateImage(const std::string& path, std::uint64_t bytes) {
  if (platform::CreateImageFile(path, bytes)) return platform::Outcome::Done();
  const std::uint32_t code = platform::LastErrorCode();
  if (platform::IsNameTakenError(code))
    return platform::Outcome::Failed(path + " already exists; --create makes a new image only");
  return platform::Outcome::Failed(path + ": cannot create the image file: " + platform::ErrorMessageText(code));
}

}  // namespace formatter
