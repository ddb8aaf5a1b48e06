/*
 * Test helpers that write a string to a file and read a file back whole, in binary mode through
 * platform::OpenFile; a file that cannot be opened is skipped on write and reads back as an empty
 * string.
 */
#pragma once
#include <string>

#include "platform/file_open.h"

inline void WriteFile(const std::string& path, const std::string& content) {
  std::FILE* file = platform::OpenFile(path, "wb");
  if (!file) return;
  std::fwrite(content.data(), 1, content.size(), file);
  std::fclose(file);
}

inline std::string ReadFile(const std::string& path) {
  std::string content;
  std::FILE* file = platform::OpenFile(path, "rb");
  if (!file) return content;
  char buffer[4096];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) content.append(buffer, got);
  std::fclose(file);
  return content;
}
