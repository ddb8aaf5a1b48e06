#include <sstream>

#include "platform/profile.h"
#include "platform/text.h"
#include "platform/utf8_text.h"
#include "platform/whole_file.h"

namespace platform {

namespace {

std::string StripQuotes(const std::string& value) {
  if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0]) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

// Finds key in the first section of that name; false when there is none.
bool FindValue(const std::string& content, const std::string& section, const std::string& key,
               std::string* value) {
  std::istringstream lines(content);
  std::string line;
  bool section_seen = false;
  bool in_section = false;
  while (std::getline(lines, line)) {
    line = Trim(line);
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[') {
      if (in_section) return false;  // only the first section of a name counts
      std::string::size_type close = line.rfind(']');
      std::string name = Trim(line.substr(1, close == std::string::npos ? std::string::npos : close - 1));
      in_section = !section_seen && EqualNoCase(name, section);
      section_seen = section_seen || in_section;
      continue;
    }
    if (!in_section) continue;
    std::string::size_type equals = line.find('=');
    if (equals == std::string::npos) continue;
    if (EqualNoCase(Trim(line.substr(0, equals)), key)) {
      *value = StripQuotes(Trim(line.substr(equals + 1)));
      return true;
    }
  }
  return false;
}

}  // namespace

std::string ReadProfileString(const std::string& ini_path, const std::string& section,
                             const std::string& key, const std::string& default_value,
                             std::size_t buffer_size) {
  if (buffer_size == 0) return std::string();
  std::string content;
  std::string value;
  if (ReadWholeFile(ini_path, &content)) {
    // A byte-order mark names the encoding; without one the bytes are taken
    // as they are, which is the system's own encoding (UTF-8) here.
    if (content.compare(0, 2, "\xFF\xFE") == 0) {
      content = Utf8FromUtf16Le(content.substr(2));
    } else if (content.compare(0, 3, "\xEF\xBB\xBF") == 0) {
      content.erase(0, 3);
    }
    if (!FindValue(content, section, key, &value)) value = default_value;
  } else {
    value = default_value;
  }
  return Utf8Prefix(value, buffer_size - 1);
}

}  // namespace platform
