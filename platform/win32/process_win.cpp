/*
 * Starts child processes through CreateProcessW. WinLauncher creates any inheritable output file
 * and the child together under the handle inheritance lock, and hands the child's handles to a
 * WinProcess, which reports its state through zero-timeout waits. SystemProcessLauncher returns
 * one of two static launchers, and RunProgram starts a program that inherits no handles.
 */
#include <windows.h>

#include "platform/command_line.h"
#include "platform/process.h"
#include "platform/win32/handle_inheritance.h"
#include "platform/win32/scoped_handle.h"
#include "platform/win32/wide.h"

namespace platform {

namespace {

// The lock that HandleInheritanceLock returns.
Mutex handle_inheritance_lock;

class WinProcess : public Process {
 public:
  explicit WinProcess(const PROCESS_INFORMATION& info) : process_(info.hProcess), thread_(info.hThread) {}

  State Poll() override {
    switch (WaitForSingleObject(process_.get(), 0)) {
      case WAIT_TIMEOUT: return State::kRunning;
      // Recorded so that ExitCode will read the code from now on.
      case WAIT_OBJECT_0: ended_ = true; return State::kEnded;
      // WAIT_FAILED and any other answer.
      default: return State::kFailed;
    }
  }

  // Read only once the wait has seen the end: a child may really end with
  // 259, the code that otherwise means it still runs.
  bool ExitCode(std::uint32_t* code) override {
    DWORD exit_code = 0;
    if (!ended_ || !GetExitCodeProcess(process_.get(), &exit_code)) return false;
    *code = exit_code;
    return true;
  }

  void Terminate() override {
    // The child's exit code becomes 1; the wait keeps the call from returning before the process
    // has ended.
    TerminateProcess(process_.get(), 1);
    if (WaitForSingleObject(process_.get(), INFINITE) == WAIT_OBJECT_0) ended_ = true;
  }

 private:
  ScopedHandle process_;
  // Held only to be closed with the process.
  ScopedHandle thread_;
  bool ended_ = false;
};

class WinLauncher : public ProcessLauncher {
 public:
  explicit WinLauncher(ChildOutput output) : output_(output) {}

  std::unique_ptr<Process> Start(const Command& command) override {
    if (output_ == ChildOutput::kInherit) return Spawn(command, nullptr, OPEN_EXISTING, false);
    // Only standard output goes to NUL here; standard error stays the parent's, since `both` is
    // false.
    return Spawn(command, L"NUL", OPEN_EXISTING, false);
  }

  std::unique_ptr<Process> StartWithOutputFile(const Command& command, const std::string& output_file) override {
    // The file is created or emptied (CREATE_ALWAYS), and both output and error go to it.
    return Spawn(command, Widen(output_file).c_str(), CREATE_ALWAYS, true);
  }

 private:
  // Starts the child with its standard output (and error, with `both`) sent
  // to `output_file` when one is named, opened with `disposition`.
  std::unique_ptr<Process> Spawn(const Command& command, const wchar_t* output_file, DWORD disposition, bool both) {
    // Held from the output file's creation until the child has started, so no other thread's child
    // inherits this file and no other thread's files are still inheritable when this child takes
    // its handles.
    MutexLock inheritance(HandleInheritanceLock());
    STARTUPINFOW startup;
    // Begins from the parent's own startup information; the window of the child is then hidden.
    GetStartupInfoW(&startup);
    startup.dwFlags |= STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_HIDE;
    SECURITY_ATTRIBUTES inheritable = {sizeof inheritable, nullptr, TRUE};
    // With no file, `output` holds nothing and the startup handles are left alone.
    ScopedHandle output(output_file ? CreateFileW(output_file, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                                  &inheritable, disposition, 0, nullptr)
                                    : INVALID_HANDLE_VALUE);
    if (output_file) {
      // The result is null with CreateFileW's error kept.
      if (!output.valid()) return nullptr;
      startup.dwFlags |= STARTF_USESTDHANDLES;
      startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
      startup.hStdOutput = output.get();
      startup.hStdError = both ? output.get() : GetStdHandle(STD_ERROR_HANDLE);
    }
    std::wstring writable = Widen(JoinCommandLine(command));  // CreateProcessW may modify it
    PROCESS_INFORMATION info;
    // TRUE hands the child every inheritable handle; the parent's copy of the output file closes
    // when `output` leaves scope.
    if (!CreateProcessW(nullptr, writable.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &info)) {
      return nullptr;  // the output file, if any, closes with its reason kept
    }
    return std::make_unique<WinProcess>(info);
  }

  ChildOutput output_;
};

}  // namespace

std::string SignalText(int) { return std::string(); }

// E.g. "tool" becomes "tool.exe".
std::string ProgramFileName(const std::string& name) { return name + ".exe"; }

bool RunProgram(const std::string& program_path, const Command& command, ChildEnd end) {
  std::wstring writable = Widen(JoinCommandLine(command));  // CreateProcessW may modify it
  STARTUPINFOW startup = {};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION info;
  // FALSE passes no handles, so the inheritance lock is not needed here.
  if (!CreateProcessW(Widen(program_path).c_str(), writable.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &info)) {
    return false;
  }
  ScopedHandle thread(info.hThread);
  ScopedHandle process(info.hProcess);
  // Without kWait the child keeps running after its handles close.
  if (end == ChildEnd::kWait) WaitForSingleObject(process.get(), INFINITE);
  return true;
}

Mutex& HandleInheritanceLock() { return handle_inheritance_lock; }

ProcessLauncher& SystemProcessLauncher(ChildOutput output) {
  static WinLauncher inheriting(ChildOutput::kInherit);
  static WinLauncher discarding(ChildOutput::kDiscard);
  // Both are built on the first call; any value but kDiscard gets the inheriting launcher.
  return output == ChildOutput::kDiscard ? discarding : inheriting;
}

}  // namespace platform
