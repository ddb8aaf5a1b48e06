/*
 * Answers questions about files and folders and changes them, for paths given as UTF-8 that are
 * widened for the system's wide calls. Results come back as a bool, with any value through an out
 * pointer, and on failure the system's last error is left for the caller to read. Handles live in
 * ScopedHandle or ScopedFindHandle, which close them on return without losing that error.
 */
#include <windows.h>

#include <io.h>

#include "platform/file_ops.h"
#include "platform/win32/scoped_handle.h"
#include "platform/win32/wide.h"

namespace platform {

bool IsReadableFile(const std::string& path) {
  // True when the file can be opened for reading now; the share flags let it open beside other
  // holders whose own modes allow reading, and the handle closes on return.
  const ScopedHandle file(CreateFileW(Widen(path).c_str(), GENERIC_READ,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  return file.valid();
}

bool FileSize(const std::string& path, std::uint64_t* size) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(Widen(path).c_str(), GetFileExInfoStandard, &data)) return false;
  *size = (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  return true;
}

bool RemoveFile(const std::string& path) { return DeleteFileW(Widen(path).c_str()) != 0; }

namespace {

// FILETIME counts 100-nanosecond steps from 1601-01-01 00:00 UTC.
const std::int64_t kSecondsFrom1601To1970 = 11644473600LL;
const std::int64_t kStepsPerSecond = 10000000;

}  // namespace

bool GetModificationTime(const std::string& path, FileTime* time) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(Widen(path).c_str(), GetFileExInfoStandard, &data)) return false;
  const std::int64_t steps = static_cast<std::int64_t>(
      (static_cast<std::uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime);
  *time = {steps / kStepsPerSecond - kSecondsFrom1601To1970,
           static_cast<std::uint32_t>(steps % kStepsPerSecond * 100)};
  return true;
}

bool SetModificationTime(const std::string& path, const FileTime& time) {
  const ScopedHandle file(CreateFileW(Widen(path).c_str(), FILE_WRITE_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!file.valid()) return false;
  // The reverse of GetModificationTime; nanoseconds below 100 are dropped, and the creation and
  // access times (null below) stay as they are.
  const std::uint64_t steps = static_cast<std::uint64_t>((time.seconds + kSecondsFrom1601To1970) * kStepsPerSecond +
                                                         time.nanoseconds / 100);
  FILETIME written;
  written.dwLowDateTime = static_cast<DWORD>(steps);
  written.dwHighDateTime = static_cast<DWORD>(steps >> 32);
  return SetFileTime(file.get(), nullptr, nullptr, &written) != 0;
}

namespace {

// Opens a file or folder only to ask about it: no access rights, so that no
// share mode of another holder stands in the way.
HANDLE OpenToExamine(const std::string& path) {
  return CreateFileW(Widen(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                     OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

}  // namespace

bool GetFileKind(const std::string& path, FileKind* kind) {
  ScopedHandle file(OpenToExamine(path));
  if (!file.valid()) {
    // Only ERROR_FILE_NOT_FOUND counts as missing; a missing parent folder (ERROR_PATH_NOT_FOUND)
    // or any other error returns false.
    if (GetLastError() != ERROR_FILE_NOT_FOUND) return false;
    *kind = FileKind::kMissing;
    return true;
  }
  if (GetFileType(file.get()) != FILE_TYPE_DISK) {
    *kind = FileKind::kOther;  // a console, a pipe, a serial port, NUL
    return true;
  }
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(file.get(), &info)) return false;
  *kind = info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY ? FileKind::kFolder : FileKind::kRegular;
  return true;
}

bool IsSameFile(const std::string& a, const std::string& b) {
  ScopedHandle first(OpenToExamine(a));
  ScopedHandle second(OpenToExamine(b));
  BY_HANDLE_FILE_INFORMATION one, two;
  // Two paths name one file when the volume serial number and both halves of the file index match,
  // so differently spelled paths to one file compare equal; a path that cannot be opened or read
  // gives false.
  return first.valid() && second.valid() && GetFileInformationByHandle(first.get(), &one) &&
         GetFileInformationByHandle(second.get(), &two) &&
         one.dwVolumeSerialNumber == two.dwVolumeSerialNumber && one.nFileIndexHigh == two.nFileIndexHigh &&
         one.nFileIndexLow == two.nFileIndexLow;
}

bool FlushToDisk(std::FILE* stream) {
  // Only the system's cache for the handle is written out; bytes still in the stream's own buffer
  // need an fflush first to be included.
  return FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)))) != 0;
}

bool FlushFolder(const std::string&) { return true; }

// The kit's outputs are copied here: the player's FAT disk makes no second
// names.
bool LinkFile(const std::string&, const std::string&) {
  SetLastError(ERROR_NOT_SUPPORTED);
  return false;
}

// The move returns once it is on the disk.
bool MoveFileReplacing(const std::string& from, const std::string& to) {
  return MoveFileExW(Widen(from).c_str(), Widen(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

bool CreateUniqueFolder(const std::string& parent, const std::string& prefix,
                        std::string* created) {
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    // Names are parent, prefix, process id, "-" and tick count plus attempt, with no separator
    // added, so `parent` supplies its own. A taken name moves on to the next number, any other
    // error ends at once, and 100 taken names give false.
    std::string name = parent + prefix + std::to_string(GetCurrentProcessId()) + "-" +
                       std::to_string(GetTickCount() + attempt);
    if (CreateDirectoryW(Widen(name).c_str(), nullptr)) {
      *created = name + "\\";
      return true;
    }
    if (GetLastError() != ERROR_ALREADY_EXISTS) return false;
  }
  return false;
}

bool RemoveFolder(const std::string& path) {
  return RemoveDirectoryW(Widen(path).c_str()) != 0;
}

}  // namespace platform

namespace platform {

bool ListFolder(const std::string& path, std::vector<FolderEntry>* entries) {
  entries->clear();
  std::string pattern = path;
  // A separator is added unless one is there, e.g. "C:\data" searches "C:\data\*".
  if (pattern.empty() || (pattern.back() != '\\' && pattern.back() != '/')) pattern += '\\';
  WIN32_FIND_DATAW found;
  ScopedFindHandle search(FindFirstFileW(Widen(pattern + "*").c_str(), &found));
  if (!search.valid()) {
    // A folder with nothing in it at all (a drive's empty root).
    if (GetLastError() == ERROR_FILE_NOT_FOUND) return true;
    return false;
  }
  do {
    const std::wstring name = found.cFileName;
    // In a do-while, continue jumps to the condition, so skipping "." and ".." still moves the
    // search on.
    if (name == L"." || name == L"..") continue;
    FileKind kind = FileKind::kRegular;
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      // Links and junctions to folders are not followed.
      kind = found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT ? FileKind::kOther : FileKind::kFolder;
    }
    entries->push_back({Narrow(name), kind});
  } while (FindNextFileW(search.get(), &found));
  // Only ERROR_NO_MORE_FILES means the whole folder was read; any other error returns false with
  // the entries read so far left in place.
  return GetLastError() == ERROR_NO_MORE_FILES;
}

}  // namespace platform
