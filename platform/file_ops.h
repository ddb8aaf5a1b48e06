#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace platform {

// File operations on UTF-8 paths. Each returns false on failure and leaves the
// reason in the last error code.

// True when the file exists and can be opened for reading.
bool IsReadableFile(const std::string& path);

// The size in bytes of a file; false if it cannot be examined.
bool FileSize(const std::string& path, std::uint64_t* size);

bool RemoveFile(const std::string& path);

// Copies `from` over `to` through an OutputFile: `to` gets the whole copy,
// with the modification time of `from`, or stays as it was when the copy
// fails.
bool CopyFileReplacing(const std::string& from, const std::string& to);

// A moment as the file system keeps it: whole seconds since 1970-01-01
// 00:00 UTC and the nanoseconds after them.
struct FileTime {
  std::int64_t seconds;
  std::uint32_t nanoseconds;
};

// The time a file's contents last changed, and setting it (as `cp -p`
// keeps it). Windows keeps it to 100 nanoseconds.
bool GetModificationTime(const std::string& path, FileTime* time);
bool SetModificationTime(const std::string& path, const FileTime& time);

// Creates a folder and every missing folder above it; true when it is a
// folder at the end.
bool CreateFolderTree(const std::string& path);

// What a path names. kOther is anything that is written in place: a device,
// a FIFO, a socket.
enum class FileKind { kMissing, kRegular, kFolder, kOther };

// Learns what a path names without opening it for reading or writing (a FIFO
// would block). A name that does not exist is kMissing; false when the path
// cannot be examined.
bool GetFileKind(const std::string& path, FileKind* kind);

// True when both paths name one existing file, also through links or other
// spellings (same device and inode; same volume and file ID on Windows).
bool IsSameFile(const std::string& a, const std::string& b);

// Writes a stream's bytes, flushed from its buffer already, from the
// system's cache to the disk.
bool FlushToDisk(std::FILE* stream);

// Writes a folder's entries (a name just moved into it) to the disk. On
// Windows the move itself goes through to the disk and this does nothing.
bool FlushFolder(const std::string& path);

// Gives the file `from` a second name `to` on the same volume (a hard link);
// false when `to` exists, when the two lie on different volumes, or where
// the system or the volume makes no second names (Windows here).
bool LinkFile(const std::string& from, const std::string& to);

// Renames `from` onto `to`, replacing a file of that name in one step.
bool MoveFileReplacing(const std::string& from, const std::string& to);

// Creates a new, empty folder of a name no one else has, inside `parent`
// (which ends in a separator), and returns its path with a trailing separator.
bool CreateUniqueFolder(const std::string& parent, const std::string& prefix,
                        std::string* created);

// Removes an empty folder.
bool RemoveFolder(const std::string& path);

// Removes a folder with everything in it.
bool RemoveFolderTree(const std::string& path);

// One entry of a folder. A link to a folder is kOther, so that a walk down
// the tree never runs in a circle.
struct FolderEntry {
  std::string name;
  FileKind kind;
};

// The entries of a folder (without "." and ".."), in no particular order.
bool ListFolder(const std::string& path, std::vector<FolderEntry>* entries);

}  // namespace platform
