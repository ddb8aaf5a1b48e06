/*
 * Answers questions about the running system from the environment, /proc and the C library; its
 * error codes are errno values throughout.
 */
#include <errno.h>
#include <limits.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <cstring>

#include "platform/system_info.h"

namespace platform {

std::uint16_t SystemDefaultLanguageId() {
  const char* lang = std::getenv("LANG");
  return LanguageIdFromLocale(lang ? lang : "");
}

char PathSeparator() { return '/'; }

std::string TempFolder() {
  const char* tmpdir = std::getenv("TMPDIR");
  // An empty TMPDIR counts as unset, and the result always ends in '/'.
  std::string folder = tmpdir && *tmpdir ? tmpdir : "/tmp";
  if (folder.back() != '/') folder += '/';
  return folder;
}

unsigned ProcessorCount() {
  const long count = sysconf(_SC_NPROCESSORS_ONLN);
  // A failed or nonpositive count gives 1, so the result is never 0.
  return count > 0 ? static_cast<unsigned>(count) : 1;
}

std::string ProgramPath() {
  char path[PATH_MAX];
  // readlink does not terminate the name, so the returned length builds the string; on failure the
  // result is empty.
  ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
}

static std::string CurrentFolder() {
  char path[PATH_MAX];
  // If getcwd fails, for example on a path longer than the buffer, "." is used.
  return getcwd(path, sizeof path) ? std::string(path) : std::string(".");
}

// Taken before main runs, so that later changes of folder do not move it.
static const std::string startup_folder = CurrentFolder();

std::string StartupFolder() { return startup_folder; }

std::string WindowsFolder() {
  std::string folder = TempFolder();
  folder.pop_back();
  return folder;
}

OsFamily GetOsFamily() { return OsFamily::kWindowsNt; }

std::uint32_t LastErrorCode() { return static_cast<std::uint32_t>(errno); }

void SetLastErrorCode(std::uint32_t code) { errno = static_cast<int>(code); }

std::string ErrorMessageText(std::uint32_t code) {
  return std::strerror(static_cast<int>(code));
}

bool LocalCalendarTime(std::int64_t seconds, CalendarTime* time) {
  const std::time_t moment = static_cast<std::time_t>(seconds);
  std::tm local;
  if (!localtime_r(&moment, &local)) return false;
  *time = {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
  return true;
}

}  // namespace platform
