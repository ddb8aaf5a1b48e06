// Stands in for the Windows Installer library: its "DllGetVersion" reports the
// major version given by STANDIN_MSI_VERSION (default 2), or fails when that
// is "fail". Built a second time without the export.
#include <windows.h>
#include <shlwapi.h>

#include <cstdlib>

#ifndef STANDIN_WITHOUT_VERSION_EXPORT
extern "C" __declspec(dllexport) HRESULT CALLBACK DllGetVersion(DLLVERSIONINFO* info) {
  char value[32];
  DWORD length = GetEnvironmentVariableA("STANDIN_MSI_VERSION", value, sizeof(value));
  if (length >= sizeof(value)) return E_INVALIDARG;
  if (length > 0 && lstrcmpA(value, "fail") == 0) return E_FAIL;
  if (!info || info->cbSize != sizeof(DLLVERSIONINFO)) return E_INVALIDARG;
  info->dwMajorVersion = length > 0 ? std::strtoul(value, nullptr, 10) : 2;
  info->dwMinorVersion = 0;
  info->dwBuildNumber = 2600;
  info->dwPlatformID = DLLVER_PLATFORM_WINDOWS;
  return S_OK;
}
#endif

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
