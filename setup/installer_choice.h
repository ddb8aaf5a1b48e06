#pragma once
#include <cstdint>
#include <string>

namespace setup {

// The Windows Installer bootstrap for an OS name: "InstMsiA.exe" for the
// 95/98/ME family, "InstMsiW.exe" for NT 4 and 2000, "" where there is none.
std::string BootstrapProgramFor(const std::string& os_name);

// "/i MSItw.msi" for the traditional-Chinese languages (Taiwan, Hong Kong,
// Singapore), "/i MSIcn.msi" for the PRC, "/i MSIen.msi" for all others.
// The package name stays relative: the installer finds it in the current
// folder it inherits from us.
std::string PackageArgumentFor(std::uint16_t language_id);

// "msiexec.exe " + "REBOOT=Force " (Windows 98 only) + the package argument.
std::string InstallerCommandLine(const std::string& os_name, std::uint16_t language_id);

}  // namespace setup
