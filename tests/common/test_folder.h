#pragma once
#include <string>
#include <vector>

#include "platform/file_ops.h"
#include "platform/system_info.h"

// A fresh folder in the temporary folder for one test; removed with the files
// the test names through Path().
class TestFolder {
 public:
  TestFolder() { platform::CreateUniqueFolder(platform::TempFolder(), "kit-test-", &path_); }
  ~TestFolder() {
    for (const std::string& file : files_) platform::RemoveFile(file);
    platform::RemoveFolder(path_);
  }
  std::string Path(const std::string& name) {
    files_.push_back(path_ + name);
    return path_ + name;
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::vector<std::string> files_;
};
