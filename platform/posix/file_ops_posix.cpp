/*
 * Thin wrappers over POSIX file calls that return success as a bool and leave the reason in errno.
 * Most look a path up with stat, which follows links. ListFolder classifies each entry both with
 * and without following links.
 */
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "platform/file_ops.h"
#include "platform/posix/scoped_fd.h"

namespace platform {

bool IsReadableFile(const std::string& path) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) return false;
  // A folder can pass the access check, so it is refused first with EISDIR.
  if (S_ISDIR(info.st_mode)) {
    errno = EISDIR;
    return false;
  }
  return access(path.c_str(), R_OK) == 0;
}

bool FileSize(const std::string& path, std::uint64_t* size) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) return false;
  *size = static_cast<std::uint64_t>(info.st_size);
  return true;
}

bool RemoveFile(const std::string& path) { return unlink(path.c_str()) == 0; }

bool GetModificationTime(const std::string& path, FileTime* time) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) return false;
  *time = {static_cast<std::int64_t>(info.st_mtim.tv_sec), static_cast<std::uint32_t>(info.st_mtim.tv_nsec)};
  return true;
}

bool SetModificationTime(const std::string& path, const FileTime& time) {
  struct timespec times[2];
  times[0].tv_sec = 0;
  times[0].tv_nsec = UTIME_OMIT;  // the access time stays
  times[1].tv_sec = static_cast<time_t>(time.seconds);
  times[1].tv_nsec = static_cast<long>(time.nanoseconds);
  return utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}

bool GetFileKind(const std::string& path, FileKind* kind) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) {
    // Only a missing file is an answer (kMissing, true); any other stat failure, such as EACCES,
    // returns false with errno set.
    if (errno != ENOENT) return false;
    *kind = FileKind::kMissing;
    return true;
  }
  *kind = S_ISREG(info.st_mode)   ? FileKind::kRegular
          : S_ISDIR(info.st_mode) ? FileKind::kFolder
                                  : FileKind::kOther;
  return true;
}

bool IsSameFile(const std::string& a, const std::string& b) {
  struct stat first, second;
  // Equal device and inode numbers mean one file, so hard links and symbolic links to it compare
  // equal; any stat failure gives false.
  return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
         first.st_ino == second.st_ino;
}

bool FlushToDisk(std::FILE* stream) { return fsync(fileno(stream)) == 0; }

bool FlushFolder(const std::string& path) {
  // An fsync on the folder itself makes its entries, such as a name just moved in, reach the disk.
  ScopedFd folder(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return folder.valid() && fsync(folder.get()) == 0;
}

bool LinkFile(const std::string& from, const std::string& to) { return link(from.c_str(), to.c_str()) == 0; }

bool MoveFileReplacing(const std::string& from, const std::string& to) {
  // rename replaces an existing `to` in one step, and fails with EXDEV across volumes.
  return rename(from.c_str(), to.c_str()) == 0;
}

bool CreateUniqueFolder(const std::string& parent, const std::string& prefix,
                        std::string* created) {
  // No separator is added, so `parent` must end in one: "/tmp/" and "rec" give "/tmp/recXXXXXX",
  // whose Xs mkdtemp replaces.
  std::string pattern = parent + prefix + "XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (!mkdtemp(name.data())) return false;
  *created = std::string(name.data()) + "/";
  return true;
}

bool RemoveFolder(const std::string& path) { return rmdir(path.c_str()) == 0; }

bool ListFolder(const std::string& path, std::vector<FolderEntry>* entries) {
  entries->clear();
  DIR* folder = opendir(path.c_str());
  if (!folder) return false;
  // A null from readdir means either the end or an error, and only errno tells them apart, so
  // errno is cleared before each call.
  errno = 0;
  while (const dirent* entry = readdir(folder)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    FileKind kind = FileKind::kOther;
    struct stat link, target;
    // Looked at from the folder, so that a path longer than the system takes
    // still shows what it is.
    if (fstatat(dirfd(folder), name.c_str(), &link, AT_SYMLINK_NOFOLLOW) != 0 ||
        fstatat(dirfd(folder), name.c_str(), &target, 0) != 0) {
      kind = FileKind::kMissing;  // gone meanwhile, or a link to nothing
    } else if (S_ISDIR(target.st_mode)) {
      // Links to folders are not followed.
      kind = S_ISLNK(link.st_mode) ? FileKind::kOther : FileKind::kFolder;
    } else if (S_ISREG(target.st_mode)) {
      kind = FileKind::kRegular;
    }
    entries->push_back({name, kind});
    errno = 0;
  }
  const int error = errno;
  closedir(folder);
  errno = error;
  return error == 0;
}

}  // namespace platform
