/*
 * Keeps a test override for the default language identifier and derives the program's folder from
 * its path.
 */
#include "platform/system_info.h"

namespace platform {

std::uint16_t SystemDefaultLanguageId();  // the backend's answer

static std::optional<std::uint16_t>& SimulatedLanguageId() {
  static std::optional<std::uint16_t> id;
  return id;
}

std::uint16_t DefaultLanguageId() {
  return SimulatedLanguageId() ? *SimulatedLanguageId() : SystemDefaultLanguageId();
}

void SimulateDefaultLanguageId(std::optional<std::uint16_t> id) { SimulatedLanguageId() = id; }

std::string ProgramFolder() {
  std::string path = ProgramPath();
  std::string::size_type slash = path.rfind(PathSeparator());
  // Everything before the last separator: "/opt/kit/tool" gives "/opt/kit", and a path without one
  // gives empty.
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace platform
