#include "setup/installer_choice.h"

#include "platform/text_table.h"

namespace setup {

std::string BootstrapProgramFor(const std::string& os_name) {
  if (os_name == "Windows95" || os_name == "Windows98" || os_name == "WindowsME") {
    return "InstMsiA.exe";
  }
  if (os_name == "Windows2K" || os_name == "WindowsNT4") return "InstMsiW.exe";
  return "";
}

std::string PackageArgumentFor(std::uint16_t language_id) {
  switch (platform::BuiltInLanguage(language_id)) {
    case platform::TextLanguage::kTraditionalChinese: return "/i MSItw.msi";
    case platform::TextLanguage::kSimplifiedChinese: return "/i MSIcn.msi";
    case platform::TextLanguage::kEnglish: break;
  }
  return "/i MSIen.msi";
}

std::string InstallerCommandLine(const std::string& os_name, std::uint16_t language_id) {
  std::string line = "msiexec.exe ";
  // Only Windows 98 is told to restart after the installation.
  if (os_name == "Windows98") line += "REBOOT=Force ";
  return line + PackageArgumentFor(language_id);
}

}  // namespace setup
