#include <windows.h>

#include <share.h>

#include "platform/file_open.h"
#include "platform/win32/wide.h"

namespace platform {

std::FILE* OpenFile(const std::string& utf8_path, const char* mode, Share share) {
  return _wfsopen(Widen(utf8_path).c_str(), Widen(mode).c_str(),
                  share == Share::kNone ? _SH_DENYRW : _SH_DENYNO);
}

}  // namespace platform
