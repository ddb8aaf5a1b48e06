#pragma once
#include <cstdint>
#include <string>

#include "platform/outcome.h"

namespace formatter {

// Makes `path` a new disk image file of `bytes` bytes, all zero, for a run
// to format; when it cannot, why, in a line that names the file. Nothing
// that is there already is touched.
platform::Outcome CreateImage(const std::string& path, std::uint64_t bytes);

}  // namespace formatter
