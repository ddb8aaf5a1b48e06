#pragma once
#include <cstdint>
#include <string>

namespace platform {

// File operations on UTF-8 paths. Each returns false on failure and leaves the
// reason in the last error code.

// True when the file exists and can be opened for reading.
bool IsReadableFile(const std::string& path);

// The size in bytes of a file; false if it cannot be examined.
bool FileSize(const std::string& path, std::uint64_t* size);

bool RemoveFile(const std::string& path);

// Copies `from` over `to`, replacing a file of that name. A copy that fails
// half-way removes the partial destination.
bool CopyFileReplacing(const std::string& from, const std::string& to);

// Creates a new, empty folder of a name no one else has, inside `parent`
// (which ends in a separator), and returns its path with a trailing separator.
bool CreateUniqueFolder(const std::string& parent, const std::string& prefix,
                        std::string* created);

// Removes an empty folder.
bool RemoveFolder(const std::string& path);

}  // namespace platform
