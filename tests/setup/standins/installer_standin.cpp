// Stands in for msiexec.exe, InstMsiA.exe and InstMsiW.exe (the test copies it
// under each name). It appends where it runs from and what it was started with
// to the log file named by STANDIN_LOG:
//   start <own path>|<command line>|<current folder>
//   end <own path>
// As a bootstrap it first copies the library named by STANDIN_INSTALL (if
// set) over the system's msi.dll, as a successful installation would. As the
// installer it stays until the file named by STANDIN_GATE exists (at most a
// minute), so that a launcher that waited for it would be caught.
#include <windows.h>

#include <cwchar>
#include <string>

namespace {

std::wstring Environment(const wchar_t* name) {
  wchar_t value[1024];
  DWORD length = GetEnvironmentVariableW(name, value, 1024);
  return length > 0 && length < 1024 ? std::wstring(value, length) : std::wstring();
}

void AppendToLog(const std::wstring& line) {
  const std::wstring log = Environment(L"STANDIN_LOG");
  if (log.empty()) return;
  HANDLE file = CreateFileW(log.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  const std::wstring text = line + L"\n";
  int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string utf8(size > 0 ? size : 1, '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, &utf8[0], size, nullptr, nullptr);
  DWORD written = 0;
  WriteFile(file, utf8.data(), static_cast<DWORD>(utf8.size() - 1), &written, nullptr);
  CloseHandle(file);
}

std::wstring OwnPath() {
  wchar_t path[MAX_PATH];
  DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  return std::wstring(path, length);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  const std::wstring path = OwnPath();
  const std::wstring name = path.substr(path.find_last_of(L"\\/") + 1);
  wchar_t folder[MAX_PATH];
  DWORD folder_length = GetCurrentDirectoryW(MAX_PATH, folder);
  AppendToLog(L"start " + path + L"|" + GetCommandLineW() + L"|" +
              std::wstring(folder, folder_length));

  if (_wcsicmp(name.c_str(), L"msiexec.exe") == 0) {
    const std::wstring gate = Environment(L"STANDIN_GATE");
    for (int i = 0; i < 600 && !gate.empty() &&
                    GetFileAttributesW(gate.c_str()) == INVALID_FILE_ATTRIBUTES;
         ++i) {
      Sleep(100);
    }
  } else {
    const std::wstring library = Environment(L"STANDIN_INSTALL");
    if (!library.empty()) {
      wchar_t system[MAX_PATH];
      UINT length = GetSystemDirectoryW(system, MAX_PATH);
      CopyFileW(library.c_str(), (std::wstring(system, length) + L"\\msi.dll").c_str(), FALSE);
    }
    Sleep(500);  // gives a launcher that did not wait the time to start the installer
  }
  AppendToLog(L"end " + path);
  return 0;
}
