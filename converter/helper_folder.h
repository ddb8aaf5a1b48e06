#pragma once
#include <string>

namespace converter {

// The folder of the helper programs (kestrel, osprey, merlin, plover) for a
// converter in `program_folder`: the kit's private program folder where the
// kit is installed (bin/../lib/voicekit), otherwise the converter's own
// folder, as in the build tree and the Windows kit.
std::string HelperFolder(const std::string& program_folder);

}  // namespace converter
