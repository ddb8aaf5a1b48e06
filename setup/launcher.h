#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/process.h"
#include "setup/os_name.h"

namespace setup {

// The world as the launcher sees it. The Windows program implements it with
// system calls; tests implement it with a scripted machine.
class LauncherSystem {
 public:
  virtual ~LauncherSystem() = default;

  virtual platform::OsVersionNumbers Version() = 0;
  virtual std::uint16_t DefaultLanguageId() = 0;
  // Folders without a trailing separator.
  virtual std::string SystemFolder() = 0;
  virtual std::string ProgramFolder() = 0;

  // Whether the file can be opened for reading, for whatever reason not.
  virtual bool CanOpenForReading(const std::string& path) = 0;
  // The major version the library reports, 0 on any failure.
  virtual int GetMsiMajorVersion(const std::string& library_path) = 0;

  // An OK box with the warning icon and the program's name as caption.
  virtual void ShowMessage(const std::string& text) = 0;
  // Shows the system's text for the last error code (nothing when it is 0).
  virtual void ShowLastError() = 0;

  // Start `program_path` with the command's arguments, the first of them
  // being the name the child sees as its own. RunToEnd waits for the child
  // without a time limit; StartAndLeave does not wait. Both return false,
  // with the last error code set, when the program could not be started.
  virtual bool RunToEnd(const std::string& program_path, const platform::Command& command) = 0;
  virtual bool StartAndLeave(const std::string& program_path, const platform::Command& command) = 0;
};

extern const char kBootstrapNotice[];

// Shows the notice and runs the bootstrap for the OS; true when it was
// started and has ended. OSes without a bootstrap get false and no notice.
bool RunInstallerBootstrap(LauncherSystem& system, OsName os_name);

// The whole launcher: name the OS (ending silently where it has no name,
// except on an NT later than XP, which goes on as XP does), make sure Windows
// Installer 2.0 or later is there (bootstrapping it where it is missing or
// older), then start the installer on the package for the system's language
// without waiting for it.
// Every failure has been shown to the user when it returns.
void InitInstance(LauncherSystem& system);

}  // namespace setup
