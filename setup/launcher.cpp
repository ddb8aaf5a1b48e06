#include "setup/launcher.h"

#include "platform/path.h"
#include "setup/installer_choice.h"

namespace setup {

const char kBootstrapNotice[] =
    "Windows Installer is not present or version is too low on this computer.\n"
    "Setup will install Windows Installer 2.0 now.\n"
    "After install Windows Installer 2.0, please run setup again.";

namespace {

constexpr int kLeastMsiMajorVersion = 2;

// Every NT after XP (XP x64 and Server 2003 at 5.2, Vista and later) has no
// name of its own, but carries Windows Installer 3 or later, so the launcher
// goes on there as on XP: no bootstrap, then the package.
bool IsNtAfterXp(const platform::OsVersionNumbers& version) {
  return version.platform_id == platform::kPlatformWindowsNt &&
         (version.major > 5 || (version.major == 5 && version.minor >= 2));
}

}  // namespace

bool RunInstallerBootstrap(LauncherSystem& system, OsName os_name) {
  const std::string program = BootstrapProgramFor(os_name);
  if (program.empty()) return false;
  system.ShowMessage(kBootstrapNotice);
  // The bootstrap ships beside us; taking it from our own folder only keeps a
  // stray program of that name in the current folder or on the path from
  // being run in its place.
  if (!system.RunToEnd(platform::JoinPath(system.ProgramFolder(), program), {program})) {
    system.ShowLastError();
    return false;
  }
  return true;
}

void InitInstance(LauncherSystem& system) {
  const platform::OsVersionNumbers version = system.Version();
  const OsName os_name = GetOSName(version);
  if (os_name == OsName::kNoName && !IsNtAfterXp(version)) return;

  const std::string library = platform::JoinPath(system.SystemFolder(), "msi.dll");
  // A successful bootstrap lets each test go on, even though its notice asks
  // the user to run us again: the installer may well work already.
  if (!system.CanOpenForReading(library) && !RunInstallerBootstrap(system, os_name)) return;
  if (system.GetMsiMajorVersion(library) < kLeastMsiMajorVersion &&
      !RunInstallerBootstrap(system, os_name)) {
    return;
  }

  // The installer is the system's own, so it is taken from the system folder
  // by full path rather than found by searching (which would look in our
  // folder and the current one first).
  const platform::Command command = InstallerCommand(os_name, system.DefaultLanguageId());
  if (!system.StartAndLeave(platform::JoinPath(system.SystemFolder(), "msiexec.exe"), command)) {
    system.ShowLastError();
  }
}

}  // namespace setup
