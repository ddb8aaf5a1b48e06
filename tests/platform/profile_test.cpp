#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <filesystem>

#include "platform/profile.h"
#include "platform/utf8_text.h"
#include "tests/common/test_folder.h"

namespace {

// The same ini file in the two encodings that the reader knows: UTF-8 (or the
// system's code page) and UTF-16LE behind a byte-order mark.
#define KIT_TEST_INI \
  "; comment\r\n" \
  "[409]\r\n" \
  "Title=Plain title\r\n" \
  "  Spaced  =   padded value   \r\n" \
  "Empty=\r\n" \
  "Quoted=\"  inside quotes  \"\r\n" \
  "Single='x'\r\n" \
  "Lone=\"\r\n" \
  "Equals=a=b\r\n" \
  "Chinese=录音转换工具\r\n" \
  "Clef=𝄞 clef\r\n" \
  "[Other]\r\n" \
  "Title=other section\r\n" \
  "[409]\r\n" \
  "Late=second section of the same name\r\n"

const char kIni[] = KIT_TEST_INI;
const char16_t kIniUtf16[] = u"" KIT_TEST_INI;

std::string Utf16LeWithMark(const std::u16string& text) {
  std::string bytes = "\xFF\xFE";
  for (char16_t unit : text) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  return bytes;
}

struct Case {
  const char* section;
  const char* key;
  std::size_t size;
  const char* expected;
};

TEST(ReadProfileString, ReadsLikeTheWindowsReaderInBothEncodings) {
  TestFolder folder;
  std::string utf8 = folder.Path("utf8.ini");
  WriteFile(utf8, kIni);
  std::string utf16 = folder.Path("utf16.ini");
  WriteFile(utf16, Utf16LeWithMark(kIniUtf16));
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
      {"409", "Clef", 260, "𝄞 clef"},                // beyond 16 bits
      {"409", "Clef", 2, "𝄞"},
      {"409", "Title", 1, ""},
  };
  for (const std::string& ini : {utf8, utf16}) {
    for (const Case& c : cases) {
      EXPECT_EQ(platform::ReadProfileString(ini, c.section, c.key, "default", c.size), c.expected)
          << ini << " " << c.section << "/" << c.key << " size " << c.size;
    }
  }
}

TEST(Utf8FromUtf16Le, ReplacesLoneSurrogatesAndDropsAnOddByte) {
  const struct {
    std::string bytes;
    const char* expected;
  } cases[] = {
      {std::string("A\0\x55\x5F", 4), "A录"},
      {std::string("\x34\xD8\x1E\xDD", 4), "𝄞"},
      {std::string("\x34\xD8" "B\0", 4), "\xEF\xBF\xBD" "B"},  // high surrogate alone
      {std::string("\x1E\xDD", 2), "\xEF\xBF\xBD"},             // low surrogate alone
      {std::string("A\0B", 3), "A"},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::Utf8FromUtf16Le(c.bytes), c.expected);
}

TEST(Utf8PrefixOfBytes, KeepsWholeCharactersOnly) {
  const struct {
    const char* text;
    std::size_t bytes;
    const char* expected;
  } cases[] = {
      {"abc", 5, "abc"}, {"abc", 2, "ab"}, {"录音", 6, "录音"}, {"录音", 5, "录"},
      {"录音", 3, "录"},  {"录音", 2, ""},   {"a录", 3, "a"},    {"𝄞b", 3, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::Utf8PrefixOfBytes(c.text, c.bytes), c.expected) << c.text << " " << c.bytes;
  }
}

TEST(Utf8WholeLength, HoldsBackACharacterCutOffAtTheEnd) {
  const std::string record = "录";  // 3 bytes
  const std::string clef = "𝄞";    // 4 bytes
  const struct {
    std::string text;
    std::size_t expected;
  } cases[] = {
      {"", 0},          {"abc", 3},      {record, 3},        {record.substr(0, 2), 0},
      {"a" + record.substr(0, 1), 1},    {clef, 4},          {"ab" + clef.substr(0, 3), 2},
      {"a\x80", 2},     // a stray continuation is not held back for ever
      {"a\xff", 2},     // nor a byte that starts no character
  };
  for (const auto& c : cases) EXPECT_EQ(platform::Utf8WholeLength(c.text), c.expected) << c.text;
}

TEST(ReadProfileString, MissingFileGivesTheDefaultCutToTheBuffer) {
  TestFolder folder;
  std::string missing = folder.Path("none.ini");
  EXPECT_EQ(platform::ReadProfileString(missing, "409", "Title", "fallback", 260), "fallback");
  EXPECT_EQ(platform::ReadProfileString(missing, "409", "Title", "fallback", 5), "fall");
}

// Only a regular file that opens is read; a FIFO would hold the program up
// until something wrote to it.
TEST(IsIniFile, TakesOnlyARegularReadableFile) {
  TestFolder folder;
  WriteFile(folder.Path("texts.ini"), "[409]\r\nTitle=x\r\n");
  EXPECT_TRUE(platform::IsIniFile(folder.Path("texts.ini")));
  EXPECT_FALSE(platform::IsIniFile(folder.Path("none.ini")));
  std::filesystem::create_directory(std::filesystem::u8path(folder.Path("folder.ini")));
  EXPECT_FALSE(platform::IsIniFile(folder.Path("folder.ini")));
#ifndef _WIN32
  ASSERT_EQ(mkfifo(folder.Path("fifo.ini").c_str(), 0600), 0);
  EXPECT_FALSE(platform::IsIniFile(folder.Path("fifo.ini")));
#endif
}

}  // namespace
