/*
 * Tests the platform text helpers. Trim strips blanks, tabs and line ends, and ASCII case folding
 * and comparison leave every non-ASCII byte untouched. UTF-8 to UTF-16 conversion is checked on
 * one- to four-byte sequences, where each byte of a malformed or truncated sequence becomes
 * U+FFFD.
 */
#include <gtest/gtest.h>

#include "platform/text.h"
#include "platform/utf8_text.h"

namespace {

TEST(Trim, BlanksTabsAndLineEndsAtEitherEnd) {
  EXPECT_EQ(platform::Trim(" \t a b \r\n"), "a b");
  EXPECT_EQ(platform::Trim(" \t\r\n"), "");
  EXPECT_EQ(platform::Trim("x"), "x");
}

TEST(AsciiCase, FoldsOnlyAsciiLetters) {
  EXPECT_EQ(platform::ToUpperAscii("io.sys é"), "IO.SYS é");
  EXPECT_EQ(platform::ToLowerAscii("MSIen.MSI 录音"), "msien.msi 录音");
  EXPECT_TRUE(platform::EqualNoCase("IO.sys", "io.SYS"));
  EXPECT_FALSE(platform::EqualNoCase("io.sys", "io.sy"));
  EXPECT_FALSE(platform::EqualNoCase("a@", "a`"));  // '@' and '`' are 0x20 apart, yet no letters
}

TEST(Utf16FromUtf8, CharactersOfEveryLengthAndStrayBytes) {
  struct Case {
    const char* utf8;
    std::u16string utf16;
  };
  // Each bad byte gets its own replacement character, so a two-byte truncated sequence yields two
  // U+FFFD, not one.
  const Case cases[] = {
      {"A001", u"A001"},
      {"caf\xC3\xA9 \xE5\xBD\x95\xE9\x9F\xB3", u"caf\u00E9 \u5F55\u97F3"},
      {"\xF0\x9F\x8E\xA4", u"\U0001F3A4"},                 // a surrogate pair
      {"a\xE9" "b", u"a\uFFFDb"},                             // Latin-1, not UTF-8
      {"\xE5\xBD", u"\uFFFD\uFFFD"},                         // cut short at the end
      {"\xC0\xAF\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},  // overlong, surrogate
  };
  for (const Case& c : cases) EXPECT_EQ(platform::Utf16FromUtf8(c.utf8), c.utf16) << c.utf8;
}

}  // namespace
