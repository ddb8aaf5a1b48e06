#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/process.h"
#include "setup/os_name.h"

namespace setup {

// The Windows Installer bootstrap for an OS: "InstMsiA.exe" for the 95/98/ME
// family, "InstMsiW.exe" for NT 4 and 2000, "" where there is none.
std::string BootstrapProgramFor(OsName os_name);

// "MSItw.msi" for the traditional-Chinese languages (Taiwan, Hong Kong,
// Singapore), "MSIcn.msi" for the PRC, "MSIen.msi" for all others. The
// package name stays relative: the installer finds it in the current folder
// it inherits from us.
std::string PackageFor(std::uint16_t language_id);

// The installer's command: "msiexec.exe", "REBOOT=Force" (Windows 98 only),
// "/i" and the package.
platform::Command InstallerCommand(OsName os_name, std::uint16_t language_id);

}  // namespace setup
