#pragma once
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/file_ops.h"
#include "platform/system_info.h"
#include "platform/whole_file.h"

// A fresh folder of its own in the temporary folder for one test, removed with
// everything in it when the test ends.
class TestFolder {
 public:
  TestFolder() { platform::CreateUniqueFolder(platform::TempFolder(), "kit-test-", &path_); }
  ~TestFolder() { platform::RemoveFolderTree(path_); }
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;

  // The path of `name` inside the folder.
  std::string Path(const std::string& name) const { return path_ + name; }
  // Makes the folder `name` inside the folder, with any folders above it, and
  // returns its path.
  std::string MakeFolder(const std::string& name) const {
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::u8path(path_ + name), ignored);
    return path_ + name;
  }
  // The folder's path, with a trailing separator.
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Replaces the file at `path` with `content`.
inline void WriteFile(const std::string& path, const std::string& content) {
  platform::WriteWholeFile(path, content);
}

// The whole content of the file at `path`; empty when it cannot be read.
inline std::string ReadFile(const std::string& path) {
  std::string content;
  platform::ReadWholeFile(path, &content);
  return content;
}
