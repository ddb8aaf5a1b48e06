#include "setup/installer_choice.h"

namespace setup {

std::string BootstrapProgramFor(OsName os_name) {
  switch (os_name) {
    case OsName::kWindows95:
    case OsName::kWindows98:
    case OsName::kWindowsMe:
      return "InstMsiA.exe";
    case OsName::kWindowsNt4:
    case OsName::kWindows2K:
      return "InstMsiW.exe";
    default:
      return "";
  }
}

std::string PackageArgumentFor(std::uint16_t language_id) {
  switch (language_id) {
    case 0x0404:
    case 0x0C04:
    case 0x1004:
      return "/i MSItw.msi";
    case 0x0804:
      return "/i MSIcn.msi";
    default:
      return "/i MSIen.msi";
  }
}

std::string InstallerCommandLine(OsName os_name, std::uint16_t language_id) {
  std::string line = "msiexec.exe ";
  // Only Windows 98 is told to restart after the installation.
  if (os_name == OsName::kWindows98) line += "REBOOT=Force ";
  return line + PackageArgumentFor(language_id);
}

}  // namespace setup
