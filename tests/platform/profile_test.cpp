#include <gtest/gtest.h>

#include "platform/profile.h"
#include "tests/common/test_folder.h"
#include "tests/common/write_file.h"

namespace {

const char kIni[] =
    "; comment\r\n"
    "[409]\r\n"
    "Title=Plain title\r\n"
    "  Spaced  =   padded value   \r\n"
    "Empty=\r\n"
    "Quoted=\"  inside quotes  \"\r\n"
    "Single='x'\r\n"
    "Lone=\"\r\n"
    "Equals=a=b\r\n"
    "Chinese=录音转换工具\r\n"
    "[Other]\r\n"
    "Title=other section\r\n"
    "[409]\r\n"
    "Late=second section of the same name\r\n";

struct Case {
  const char* section;
  const char* key;
  std::size_t size;
  const char* expected;
};

TEST(ReadProfileString, ReadsLikeTheWindowsReader) {
  TestFolder folder;
  std::string ini = folder.Path("texts.ini");
  WriteFile(ini, kIni);
  const Case cases[] = {
      {"409", "Title", 260, "Plain title"},
      {"409", "TITLE", 260, "Plain title"},           // keys ignore case
      {"other", "title", 260, "other section"},       // so do sections
      {"409", "Spaced", 260, "padded value"},         // blanks around both trimmed
      {"409", "Empty", 260, ""},                      // empty value is not the default
      {"409", "Quoted", 260, "  inside quotes  "},    // one pair of quotes dropped
      {"409", "Single", 260, "x"},
      {"409", "Lone", 260, "\""},
      {"409", "Equals", 260, "a=b"},
      {"409", "Chinese", 260, "录音转换工具"},
      {"409", "Missing", 260, "default"},
      {"804", "Title", 260, "default"},
      {"409", "Late", 260, "default"},                // only the first [409] counts
      {"409", "Title", 6, "Plain"},                   // cut to the buffer
      {"409", "Chinese", 3, "录音"},                  // cut by characters
      {"409", "Title", 1, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::ReadProfileString(ini, c.section, c.key, "default", c.size), c.expected)
        << c.section << "/" << c.key << " size " << c.size;
  }
}

TEST(ReadProfileString, MissingFileGivesTheDefaultCutToTheBuffer) {
  TestFolder folder;
  std::string missing = folder.Path("none.ini");
  EXPECT_EQ(platform::ReadProfileString(missing, "409", "Title", "fallback", 260), "fallback");
  EXPECT_EQ(platform::ReadProfileString(missing, "409", "Title", "fallback", 5), "fall");
}

}  // namespace
