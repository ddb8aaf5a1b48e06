#pragma once
#include <string>

namespace platform {

// The parts of a path around its last separator ('/' anywhere, '\\' too on
// Windows). A path without one lies in ".", the current folder.
std::string FolderOf(const std::string& path);
std::string FileNameOf(const std::string& path);

// `name` in `folder`: one separator of the platform between them, none
// added when the folder ends in a separator already.
std::string JoinPath(const std::string& folder, const std::string& name);

// The file name's extension, after its last dot ("ACT" of "D:\rec\A001.ACT");
// empty when the name has no dot.
std::string ExtensionOf(const std::string& path);
// The path without its file name's extension and that dot ("D:\rec\A001").
std::string WithoutExtension(const std::string& path);

// Whether two file names name one file in one folder: case-blind (for ASCII
// letters) on Windows, exact elsewhere.
bool SameFileName(const std::string& a, const std::string& b);

}  // namespace platform
