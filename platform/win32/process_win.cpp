#include <windows.h>

#include "platform/process.h"
#include "platform/win32/wide.h"

namespace platform {

namespace {

class WinProcess : public Process {
 public:
  explicit WinProcess(const PROCESS_INFORMATION& info) : info_(info) {}
  ~WinProcess() override {
    CloseHandle(info_.hThread);
    CloseHandle(info_.hProcess);
  }

  State Poll() override {
    switch (WaitForSingleObject(info_.hProcess, 0)) {
      case WAIT_TIMEOUT: return State::kRunning;
      case WAIT_OBJECT_0: return State::kEnded;
      default: return State::kFailed;
    }
  }

  bool ExitCode(std::uint32_t* code) override {
    DWORD exit_code = 0;
    if (!GetExitCodeProcess(info_.hProcess, &exit_code) || exit_code == STILL_ACTIVE) return false;
    *code = exit_code;
    return true;
  }

  void Terminate() override {
    TerminateProcess(info_.hProcess, 1);
    WaitForSingleObject(info_.hProcess, INFINITE);
  }

 private:
  PROCESS_INFORMATION info_;
};

class WinLauncher : public ProcessLauncher {
 public:
  explicit WinLauncher(ChildOutput output) : output_(output) {}

  std::unique_ptr<Process> Start(const std::string& command_line) override {
    STARTUPINFOW startup;
    GetStartupInfoW(&startup);
    startup.dwFlags |= STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_HIDE;
    HANDLE null_output = INVALID_HANDLE_VALUE;
    if (output_ == ChildOutput::kDiscard) {
      SECURITY_ATTRIBUTES inheritable = {sizeof inheritable, nullptr, TRUE};
      null_output = CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inheritable,
                                OPEN_EXISTING, 0, nullptr);
      if (null_output == INVALID_HANDLE_VALUE) return nullptr;
      startup.dwFlags |= STARTF_USESTDHANDLES;
      startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
      startup.hStdOutput = null_output;
      startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    }
    std::wstring writable = Widen(command_line);  // CreateProcessW may modify it
    PROCESS_INFORMATION info;
    BOOL started = CreateProcessW(nullptr, writable.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                  &startup, &info);
    DWORD error = GetLastError();
    if (null_output != INVALID_HANDLE_VALUE) CloseHandle(null_output);
    if (!started) {
      SetLastError(error);
      return nullptr;
    }
    return std::make_unique<WinProcess>(info);
  }

 private:
  ChildOutput output_;
};

}  // namespace

ProcessLauncher& SystemProcessLauncher(ChildOutput output) {
  static WinLauncher inheriting(ChildOutput::kInherit);
  static WinLauncher discarding(ChildOutput::kDiscard);
  return output == ChildOutput::kDiscard ? discarding : inheriting;
}

}  // namespace platform
