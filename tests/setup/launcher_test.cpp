/*
 * Drives setup::InitInstance against ScriptedMachine, a fake LauncherSystem that reports a chosen
 * OS version, language and Windows Installer library version. The fake records every notice,
 * error, bootstrap run and installer start as a string. Each case compares that event list with
 * the expected one. The cases cover a recent library that lets the installer start at once, a
 * bootstrap run first, cases where the launcher quietly does nothing, and failures to start a
 * program. RunInstallerBootstrap is also tested on its own.
 */
#include "setup/launcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/command_line.h"

namespace setup {
namespace {

using platform::OsVersionNumbers;

// A library entry meaning msi.dll cannot be opened; GetMsiMajorVersion then reports 0.
constexpr int kMissing = -1;

// A machine whose Windows Installer library changes as the bootstrap runs, and
// which records what the launcher shows and starts.
class ScriptedMachine : public LauncherSystem {
 public:
  OsVersionNumbers version{2, 5, 1};
  std::uint16_t language = 0x0409;
  // The library's major version (or kMissing) before any bootstrap run, then
  // after the first run, after the second...; the last entry stays.
  std::vector<int> library = {2};
  // Counts down on each RunToEnd, so with 1 the first bootstrap starts and the second fails.
  int bootstraps_that_start = 99;
  bool installer_starts = true;

  std::vector<std::string> events;

  OsVersionNumbers Version() override { return version; }
  std::uint16_t DefaultLanguageId() override { return language; }
  // Folders as Windows names them; the paths built in them are compared in
  // that form, whatever separator the platform joins with.
  std::string SystemFolder() override { return "C:\\WINDOWS\\SYSTEM"; }
  std::string ProgramFolder() override { return "D:\\SETUP"; }

  bool CanOpenForReading(const std::string& path) override {
    EXPECT_EQ(WindowsStyle(path), "C:\\WINDOWS\\SYSTEM\\msi.dll");
    return Library() != kMissing;
  }
  int GetMsiMajorVersion(const std::string& path) override {
    EXPECT_EQ(WindowsStyle(path), "C:\\WINDOWS\\SYSTEM\\msi.dll");
    return std::max(Library(), 0);
  }

  void ShowMessage(const std::string& text) override {
    EXPECT_EQ(text, kBootstrapNotice);
    events.push_back("notice");
  }
  void ShowLastError() override { events.push_back("error"); }

  bool RunToEnd(const std::string& program, const platform::Command& command) override {
    // Post-decrement tests the old count, so a starting value of 0 makes the very first run fail.
    const bool starts = bootstraps_that_start-- > 0;
    events.push_back("run " + WindowsStyle(program) + " |" + Arguments(command) + (starts ? "" : " (fails)"));
    // Only a successful run advances bootstrap_runs_, so a failed bootstrap leaves the reported
    // library unchanged.
    if (starts) ++bootstrap_runs_;
    return starts;
  }
  bool StartAndLeave(const std::string& program, const platform::Command& command) override {
    events.push_back("start " + WindowsStyle(program) + " |" + Arguments(command) +
                     (installer_starts ? "" : " (fails)"));
    return installer_starts;
  }

 private:
  // Paths may be joined with '/' on non-Windows builds; turning them into backslashes lets one
  // expected string serve both.
  static std::string WindowsStyle(std::string path) {
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
  }
  // The command's arguments, each after a blank.
  static std::string Arguments(const platform::Command& command) { return " " + platform::JoinCommandLine(command); }

  int Library() const {
    // Clamped to the last entry, so {1, 2} reads as 1 before any bootstrap and 2 after one or
    // more, while {kMissing} stays missing however often the bootstrap runs.
    return library[std::min<std::size_t>(bootstrap_runs_, library.size() - 1)];
  }
  std::size_t bootstrap_runs_ = 0;
};

// platform_id, major and minor as GetOSName reads them; kWindows2003 has no OsName of its own,
// while kWin32s maps to kWindows31.
const OsVersionNumbers kWindows95{1, 4, 0};
const OsVersionNumbers kWindows98{1, 4, 10};
const OsVersionNumbers kWindowsMe{1, 4, 90};
const OsVersionNumbers kWindowsNt4{2, 4, 0};
const OsVersionNumbers kWindows2000{2, 5, 0};
const OsVersionNumbers kWindowsXp{2, 5, 1};
const OsVersionNumbers kWindows2003{2, 5, 2};
const OsVersionNumbers kWin32s{0, 3, 10};

// Runs the launcher on a machine set up as told; returns what it showed and
// started, in order.
std::vector<std::string> EventsOf(OsVersionNumbers version, std::vector<int> library, std::uint16_t language = 0x0409,
                                  int bootstraps_that_start = 99, bool installer_starts = true) {
  ScriptedMachine machine;
  machine.version = version;
  machine.library = std::move(library);
  machine.language = language;
  machine.bootstraps_that_start = bootstraps_that_start;
  machine.installer_starts = installer_starts;
  InitInstance(machine);
  return machine.events;
}

// The bootstrap is run from the setup program's own folder with only its name as argument, while
// msiexec is started from the system folder.
const char kRunA[] = "run D:\\SETUP\\InstMsiA.exe | InstMsiA.exe";
const char kRunW[] = "run D:\\SETUP\\InstMsiW.exe | InstMsiW.exe";
const char kStartEn[] = "start C:\\WINDOWS\\SYSTEM\\msiexec.exe | msiexec.exe /i MSIen.msi";

TEST(InitInstance, StartsTheInstallerOnceTheLibraryIsRecentEnough) {
  struct Case {
    const char* what;
    OsVersionNumbers version;
    std::uint16_t language;
    std::vector<int> library;
    std::vector<std::string> events;
  };
  // Library versions 2, 3 and 5 start msiexec at once, while 0, 1 and kMissing first bring a
  // notice and a bootstrap run. A library still too old after one run brings a second notice and
  // run, after which the installer starts anyway.
  const Case cases[] = {
      {"98 asks for a restart", kWindows98, 0x0409, {2},
       {"start C:\\WINDOWS\\SYSTEM\\msiexec.exe | msiexec.exe REBOOT=Force /i MSIen.msi"}},
      {"95", kWindows95, 0x0409, {2}, {kStartEn}},
      {"ME", kWindowsMe, 0x0409, {3}, {kStartEn}},
      {"XP in Taiwan", kWindowsXp, 0x0404, {2},
       {"start C:\\WINDOWS\\SYSTEM\\msiexec.exe | msiexec.exe /i MSItw.msi"}},
      {"XP in Singapore", kWindowsXp, 0x1004, {2},
       {"start C:\\WINDOWS\\SYSTEM\\msiexec.exe | msiexec.exe /i MSItw.msi"}},
      {"2000 in the PRC", kWindows2000, 0x0804, {2},
       {"start C:\\WINDOWS\\SYSTEM\\msiexec.exe | msiexec.exe /i MSIcn.msi"}},
      {"Win32s has no bootstrap but needs none", kWin32s, 0x0409, {2}, {kStartEn}},
      {"old on 98", kWindows98, 0x0409, {1, 2},
       {"notice", kRunA, "start C:\\WINDOWS\\SYSTEM\\msiexec.exe | msiexec.exe REBOOT=Force /i MSIen.msi"}},
      {"old on 95", kWindows95, 0x0409, {1, 2}, {"notice", kRunA, kStartEn}},
      {"old on ME", kWindowsMe, 0x0409, {0, 2}, {"notice", kRunA, kStartEn}},
      {"old on NT 4", kWindowsNt4, 0x0409, {1, 2}, {"notice", kRunW, kStartEn}},
      {"old on 2000", kWindows2000, 0x0409, {1, 2}, {"notice", kRunW, kStartEn}},
      {"missing, installed by the bootstrap", kWindows2000, 0x0409, {kMissing, 2},
       {"notice", kRunW, kStartEn}},
      // The version test runs the bootstrap again, and goes on even so.
      {"missing, still old after the bootstrap", kWindows2000, 0x0409, {kMissing, 1},
       {"notice", kRunW, "notice", kRunW, kStartEn}},
      {"missing, still missing after the bootstrap", kWindows95, 0x0409, {kMissing},
       {"notice", kRunA, "notice", kRunA, kStartEn}},
      // Unnamed, but every NT after XP goes on as XP does.
      {"NT 5.2", kWindows2003, 0x0409, {2}, {kStartEn}},
      {"NT 6.1 in Taiwan", {2, 6, 1}, 0x0404, {5},
       {"start C:\\WINDOWS\\SYSTEM\\msiexec.exe | msiexec.exe /i MSItw.msi"}},
      {"NT 10 in the PRC", {2, 10, 0}, 0x0804, {5},
       {"start C:\\WINDOWS\\SYSTEM\\msiexec.exe | msiexec.exe /i MSIcn.msi"}},
  };
  // EventsOf builds a fresh ScriptedMachine per case, so bootstrap counts never carry over between
  // cases.
  for (const Case& c : cases) EXPECT_EQ(EventsOf(c.version, c.library, c.language), c.events) << c.what;
}

TEST(InitInstance, EndsSilentlyWhereItCannotOrNeedNotHelp) {
  struct Case {
    const char* what;
    OsVersionNumbers version;
    std::vector<int> library;
  };
  // Each case expects no event at all. For example, XP with an old library gets no notice, because
  // BootstrapProgramFor gives XP no bootstrap to run.
  const Case cases[] = {
      {"missing on NT 5.2, which has no bootstrap", kWindows2003, {kMissing}},
      {"old on NT 6", {2, 6, 1}, {1}},
      {"unnamed 9x major 5", {1, 5, 0}, {2}},
      {"unnamed NT 3", {2, 3, 51}, {2}},
      {"unknown platform", {3, 4, 0}, {2}},
      {"missing on XP", kWindowsXp, {kMissing}},
      {"old on XP", kWindowsXp, {1}},
      {"missing on Win32s", kWin32s, {kMissing}},
  };
  for (const Case& c : cases) EXPECT_TRUE(EventsOf(c.version, c.library).empty()) << c.what;
}

TEST(InitInstance, ShowsTheSystemTextWhenAProgramCannotBeStarted) {
  struct Case {
    const char* what;
    OsVersionNumbers version;
    std::vector<int> library;
    int bootstraps_that_start;
    bool installer_starts;
    std::vector<std::string> events;
  };
  // A bootstraps_that_start of 0 fails the first bootstrap, and 1 fails the second. In each case
  // the failed start is followed by a single error event, and the list ends there.
  const Case cases[] = {
      {"bootstrap missing", kWindows2000, {kMissing}, 0, true,
       {"notice", "run D:\\SETUP\\InstMsiW.exe | InstMsiW.exe (fails)", "error"}},
      {"bootstrap missing for an old library", kWindows98, {1}, 0, true,
       {"notice", "run D:\\SETUP\\InstMsiA.exe | InstMsiA.exe (fails)", "error"}},
      {"second bootstrap run fails", kWindowsNt4, {kMissing, 1}, 1, true,
       {"notice", kRunW, "notice", "run D:\\SETUP\\InstMsiW.exe | InstMsiW.exe (fails)", "error"}},
      {"installer missing", kWindowsXp, {2}, 99, false, {std::string(kStartEn) + " (fails)", "error"}},
      {"installer missing on NT 10", {2, 10, 0}, {5}, 99, false, {std::string(kStartEn) + " (fails)", "error"}},
      {"installer missing after a bootstrap", kWindows2000, {1, 2}, 99, false,
       {"notice", kRunW, std::string(kStartEn) + " (fails)", "error"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EventsOf(c.version, c.library, 0x0409, c.bootstraps_that_start, c.installer_starts), c.events)
        << c.what;
  }
}

TEST(RunInstallerBootstrap, TellsWhetherABootstrapRanToItsEnd) {
  ScriptedMachine machine;
  // XP and kNoName have no bootstrap, so the call returns false before any notice, as the empty
  // events check confirms.
  EXPECT_FALSE(RunInstallerBootstrap(machine, OsName::kWindowsXp));
  EXPECT_FALSE(RunInstallerBootstrap(machine, OsName::kNoName));
  EXPECT_TRUE(machine.events.empty());
  // The ME call shows the notice and runs InstMsiA. With no starts left, the NT 4 call runs
  // InstMsiW, fails, shows the error and returns false.
  EXPECT_TRUE(RunInstallerBootstrap(machine, OsName::kWindowsMe));
  machine.bootstraps_that_start = 0;
  EXPECT_FALSE(RunInstallerBootstrap(machine, OsName::kWindowsNt4));
  EXPECT_EQ(machine.events,
            (std::vector<std::string>{"notice", kRunA, "notice",
                                      "run D:\\SETUP\\InstMsiW.exe | InstMsiW.exe (fails)", "error"}));
}

}  // namespace
}  // namespace setup
