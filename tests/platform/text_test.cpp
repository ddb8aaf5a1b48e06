#include <gtest/gtest.h>

#include "platform/text.h"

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

}  // namespace
