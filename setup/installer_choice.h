#pragma once
#include <cstdint>
#include <string>

#include "setup/os_name.h"

namespace setup {

// The Windows Installer bootstrap for an OS: "InstMsiA.exe" for the 95/98/ME
// family, "InstMsiW.exe" for NT 4 and 2000, "" where there is none.
std::string BootstrapProgramFor(OsName os_name);

// "/i MSItw.msi" for the traditional-Chinese languages (Taiwan, Hong Kong,
// Singapore), "/i MSIcn.msi" for the PRC, "/i MSIen.msi" for all others.
// The package name stays relative: the installer finds it in the current
// folder it inherits from us.
std::string PackageArgumentFor(std::uint16_t language_id);

// "msiexec.exe " + "REBOOT=Force " (Windows 98 only) + the package argument.
std::string InstallerCommandLine(OsName os_name, std::uint16_t language_id);

}  // namespace setup
