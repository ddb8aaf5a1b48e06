// The launcher on Windows: no window of its own, every outcome ends with exit
// code 0 (failures have been shown in message boxes by then).
#include <windows.h>

#include "platform/file_ops.h"
#include "platform/path.h"
#include "platform/process.h"
#include "platform/system_info.h"
#include "platform/ui/message_box.h"
#include "setup/launcher.h"

namespace {

// The caption of every box: our file name without its extension.
std::string ProgramName() {
  // The caption comes from the running program's path, so a program at "...\setup.exe" would show
  // "setup".
  return platform::WithoutExtension(platform::FileNameOf(platform::ProgramPath()));
}

// Forwards each call to the platform layer and keeps no state of its own, so every call reads the
// system afresh.
class WindowsLauncherSystem : public setup::LauncherSystem {
 public:
  platform::OsVersionNumbers Version() override { return platform::ReadOsVersion(); }
  std::uint16_t DefaultLanguageId() override { return platform::DefaultLanguageId(); }
  std::string SystemFolder() override { return platform::SystemFolder(); }
  std::string ProgramFolder() override { return platform::ProgramFolder(); }

  bool CanOpenForReading(const std::string& path) override {
    return platform::IsReadableFile(path);
  }
  int GetMsiMajorVersion(const std::string& library_path) override {
    return platform::LibraryMajorVersion(library_path);
  }

  void ShowMessage(const std::string& text) override {
    // A null owner leaves the box without a parent window, since the launcher has no window of its
    // own.
    platform::ui::ShowMessageBox(nullptr, text, ProgramName(), platform::ui::MessageButtons::kOk,
                                 platform::MessageIcon::kWarning);
  }
  void ShowLastError() override {
    // Zero means no error was recorded, so nothing is shown; otherwise the system text goes
    // through ShowMessage and gets the same caption and icon.
    const std::uint32_t code = platform::LastErrorCode();
    if (code != 0) ShowMessage(platform::ErrorMessageText(code));
  }

  bool RunToEnd(const std::string& program_path, const platform::Command& command) override {
    // The only difference from StartAndLeave is ChildEnd: kWait blocks until the child ends, while
    // kLeave returns once the child has started.
    return platform::RunProgram(program_path, command, platform::ChildEnd::kWait);
  }
  bool StartAndLeave(const std::string& program_path, const platform::Command& command) override {
    return platform::RunProgram(program_path, command, platform::ChildEnd::kLeave);
  }
};

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  WindowsLauncherSystem system;
  // InitInstance shows its own failures, so nothing is checked here and the exit code stays 0.
  setup::InitInstance(system);
  return 0;
}
