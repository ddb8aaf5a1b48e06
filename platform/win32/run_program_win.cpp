#include <windows.h>

#include <vector>

#include "platform/process.h"
#include "platform/win32/scoped_handle.h"
#include "platform/win32/wide.h"

namespace platform {

// Starts a program with a command line given as one string, passing no handles to it, and with
// kWait waits until it ends; the result says only whether it started.
bool RunProgram(const std::string& program_path, const std::string& command_line, ChildEnd end) {
  std::wstring wide_line = Widen(command_line);
  // A writable copy with its own terminator.
  std::vector<wchar_t> line(wide_line.begin(), wide_line.end());
  line.push_back(L'\0');  // CreateProcessW may write into the command line
  STARTUPINFOW startup = {};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION info = {};
  if (!CreateProcessW(Widen(program_path).c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      nullptr, &startup, &info)) {
    return false;
  }
  // Both handles close on return; the child is not affected.
  ScopedHandle thread(info.hThread);
  ScopedHandle process(info.hProcess);
  if (end == ChildEnd::kWait) WaitForSingleObject(process.get(), INFINITE);
  return true;
}

}  // namespace platform
