/*
 * Chooses what the launcher runs for a given OS name and language id: the Windows Installer
 * bootstrap program, the package, and the msiexec command that combines them. InstallerCommand
 * gets the package from PackageFor, so the package name always comes last, right after "/i".
 */
#include "setup/installer_choice.h"

#include "platform/text_table.h"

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
    // XP, Windows 3.1 and kNoName land here, and RunInstallerBootstrap reads the empty name as "no
    // bootstrap".
    default:
      return "";
  }
}

std::string PackageFor(std::uint16_t language_id) {
  switch (platform::BuiltInLanguage(language_id)) {
    case platform::TextLanguage::kTraditionalChinese: return "MSItw.msi";
    case platform::TextLanguage::kSimplifiedChinese: return "MSIcn.msi";
    // kEnglish breaks out to the same MSIen.msi fallback as any language value the switch does not
    // list.
    case platform::TextLanguage::kEnglish: break;
  }
  return "MSIen.msi";
}

platform::Command InstallerCommand(OsName os_name, std::uint16_t language_id) {
  // The first element is the name the child sees as its own.
  platform::Command command = {"msiexec.exe"};
  // Only Windows 98 is told to restart after the installation.
  if (os_name == OsName::kWindows98) command.push_back("REBOOT=Force");
  command.push_back("/i");
  command.push_back(PackageFor(language_id));
  return command;
}

}  // namespace setup
