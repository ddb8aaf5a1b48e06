#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <share.h>

#include <algorithm>

#include "platform/file_open.h"
#include "platform/scoped_file.h"
#include "platform/win32/handle_inheritance.h"
#include "platform/win32/wide.h"

namespace platform {

std::FILE* OpenFile(const std::string& utf8_path, const char* mode, Share share) {
  // The C runtime opens inheritable handles; no child may take this one.
  MutexLock inheritance(HandleInheritanceLock());
  std::FILE* file = _wfsopen(Widen(utf8_path).c_str(), Widen(mode).c_str(),
                             share == Share::kNone ? _SH_DENYRW : _SH_DENYNO);
  if (file) {
    SetHandleInformation(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file))), HANDLE_FLAG_INHERIT, 0);
  }
  return file;
}

std::FILE* CreateNewFile(const std::string& utf8_path) {
  HANDLE file = CreateFileW(Widen(utf8_path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return nullptr;
  int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_WRONLY | _O_BINARY);
  if (fd < 0) {
    CloseHandle(file);
    DeleteFileW(Widen(utf8_path).c_str());
    return nullptr;
  }
  std::FILE* stream = _fdopen(fd, "wb");
  if (!stream) {
    _close(fd);
    DeleteFileW(Widen(utf8_path).c_str());
  }
  return stream;
}

// A handle's share mode ends with the handle, which no child inherits.
bool CloseStream(std::FILE* file) { return std::fclose(file) == 0; }

// Written through the stream's handle: the C runtime gives up on a short
// write without a system code (a disk filling up part-way through), where a
// second WriteFile names the reason.
bool WriteChunk(std::FILE* stream, const void* data, std::size_t size) {
  if (std::fflush(stream) != 0) return false;
  const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
  const char* bytes = static_cast<const char*>(data);
  while (size > 0) {
    const DWORD part = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
    DWORD written = 0;
    if (!WriteFile(handle, bytes, part, &written, nullptr)) return false;
    if (written == 0) {
      // Nothing written and nothing wrong: the C runtime's reading, a full disk.
      SetLastError(ERROR_DISK_FULL);
      return false;
    }
    bytes += written;
    size -= written;
  }
  return true;
}

bool IsInUseError(std::uint32_t error_code) {
  return error_code == ERROR_SHARING_VIOLATION || error_code == ERROR_LOCK_VIOLATION;
}

bool SeekStream(std::FILE* stream, std::int64_t offset, int origin) {
  return _fseeki64(stream, offset, origin) == 0;
}

bool StreamPosition(std::FILE* stream, std::int64_t* position) {
  const __int64 at = _ftelli64(stream);
  if (at < 0) return false;
  *position = at;
  return true;
}

}  // namespace platform
