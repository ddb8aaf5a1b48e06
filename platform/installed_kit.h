#pragma once
#include <string>

namespace platform {

// The kit's private program folder (bin/../lib/voicekit, see kit_config.h)
// for a program in `program_folder`, when the kit is installed there by
// `cmake --install` or the Debian package; empty in a build tree and in the
// Windows kit, which keep everything in the program's own folder. The folder
// is the mark of an installed kit: every install makes it, and neither a
// build tree nor a kit zip has one.
std::string InstalledKitFolder(const std::string& program_folder);

}  // namespace platform
