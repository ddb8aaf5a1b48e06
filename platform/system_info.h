#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// The system's default language identifier (a Windows LANGID such as 0x0409).
// On Linux it is taken from LANG (see LanguageIdFromLocale).
std::uint16_t DefaultLanguageId();

// Lets a test stand in a language of its choice; nullopt restores the real one.
void SimulateDefaultLanguageId(std::optional<std::uint16_t> id);

// Maps a POSIX locale name ("zh_TW.UTF-8", "de_DE@euro", "fr") to a LANGID;
// an empty, "C", "POSIX" or unknown name gives 0x0409.
std::uint16_t LanguageIdFromLocale(const std::string& locale);

// The folder separator of the platform: '\\' on Windows, '/' elsewhere.
char PathSeparator();

// The temporary folder, ending in a separator.
std::string TempFolder();

// The full path of the running executable, and its folder (no trailing separator).
std::string ProgramPath();
std::string ProgramFolder();

// The current folder as it was when the program started (no trailing separator).
std::string StartupFolder();

// The Windows folder (no trailing separator). Linux has none; programs that
// keep scratch files there get the temporary folder without its separator.
std::string WindowsFolder();

// The version a Windows system reports about itself: its platform, and the
// major and minor version numbers.
struct OsVersionNumbers {
  std::uint32_t platform_id;
  std::uint32_t major;
  std::uint32_t minor;
};
// The platforms of OsVersionNumbers.
enum : std::uint32_t { kPlatformWin32s = 0, kPlatformWindows9x = 1, kPlatformWindowsNt = 2 };

// The two families of Windows, which reach volumes and run the system's format
// program differently: 95/98/ME, and NT (2000 and later).
enum class OsFamily { kWindows9x, kWindowsNt };

// The 95/98/ME family is its platform; every other version counts as NT.
inline OsFamily OsFamilyOf(const OsVersionNumbers& version) {
  return version.platform_id == kPlatformWindows9x ? OsFamily::kWindows9x : OsFamily::kWindowsNt;
}

// The family of the running system; systems that are not Windows count as NT.
OsFamily GetOsFamily();

// How many processors the system runs programs on; at least 1.
unsigned ProcessorCount();

// The calling thread's last error code: GetLastError on Windows, errno on
// Linux. Every platform call that fails leaves its reason here.
std::uint32_t LastErrorCode();
void SetLastErrorCode(std::uint32_t code);

// A moment in the local time zone, as a calendar shows it.
struct CalendarTime {
  int year;
  int month;  // 1 to 12
  int day;    // 1 to 31
  int hour;
  int minute;
  int second;
};

// The local time of a moment given in seconds since 1970-01-01 00:00 UTC;
// false when the system cannot tell it.
bool LocalCalendarTime(std::int64_t seconds, CalendarTime* time);

// The system's own text for an error code, UTF-8, without trailing line breaks.
std::string ErrorMessageText(std::uint32_t code);

#ifdef _WIN32
// Facts only Windows has, which the installation launcher decides by.

// The version the system reports about itself; a platform no table names
// when it cannot be read.
OsVersionNumbers ReadOsVersion();

// The system folder (no trailing separator; "" if it cannot be read).
std::string SystemFolder();

// The major version that a library's "DllGetVersion" export reports; 0 when
// the library cannot be loaded, lacks the export or the call fails. The
// library is unloaded again before returning, so that an installer run
// afterwards can replace its file.
int LibraryMajorVersion(const std::string& path);
#endif

}  // namespace platform
