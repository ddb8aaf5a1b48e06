#pragma once
#include <string>

namespace platform {

// The parts of a path around its last separator ('/' anywhere, '\\' too on
// Windows). A path without one lies in ".", the current folder.
std::string FolderOf(const std::string& path);
std::string FileNameOf(const std::string& path);

// Whether two file names name one file in one folder: case-blind (for ASCII
// letters) on Windows, exact elsewhere.
bool SameFileName(const std::string& a, const std::string& b);

}  // namespace platform
