#include <gtest/gtest.h>

#include "platform/command_line.h"
#include "platform/process.h"
#include "platform/system_info.h"

namespace {

using Args = std::vector<std::string>;

// Words without blanks stand as they are, so the lines of the format program
// and the installer read exactly as those programs expect them; paths are
// always quoted.
TEST(JoinCommandLine, QuotesPathsAndTheWordsThatNeedIt) {
  EXPECT_EQ(platform::JoinCommandLine(
                {"cmd", "/c", "C:\\WINNT\\system32\\format.com", "E:/fs:fat", "<", "C:\\x.tmp"}),
            "cmd /c C:\\WINNT\\system32\\format.com E:/fs:fat < C:\\x.tmp");
  EXPECT_EQ(platform::JoinCommandLine({"C:\\Program Files\\kestrel.exe", "", "C:\\dir with blank\\"}),
            "\"C:\\Program Files\\kestrel.exe\" \"\" \"C:\\dir with blank\\\\\"");
  EXPECT_EQ(platform::JoinCommandLine({platform::PathArgument("C:\\kestrel.exe"), "-b", "32",
                                       platform::PathArgument("C:\\t\\temp.wav"), platform::PathArgument("")}),
            "\"C:\\kestrel.exe\" -b 32 \"C:\\t\\temp.wav\" \"\"");
}

TEST(JoinCommandLine, RoundTripsThroughSplitCommandLine) {
  const char* arguments[] = {
      "plain",       "with space",     "tab\there",  "quote\"inside", "\"",
      "trailing\\",  "C:\\dir\\",      "a\\\\\"b",   "录音 001.act",   "",
      "-b 32\" \"x", "\\\\server\\share", "a\\\\b c\\",
  };
  for (const char* argument : arguments) {
    const std::string line = platform::JoinCommandLine({"prog", argument, "next"});
    EXPECT_EQ(platform::SplitCommandLine(line), (Args{"prog", argument, "next"})) << line;
  }
}

TEST(PathArgument, ANameWithALeadingDashIsNoOption) {
  const std::string here = std::string(".") + platform::PathSeparator();
  EXPECT_EQ(platform::PathArgument("-short.rec").text, here + "-short.rec");
  EXPECT_EQ(platform::PathArgument("a-b.rec").text, "a-b.rec");
  EXPECT_EQ(platform::PathArgument("").text, "");
}

TEST(SplitCommandLine, FollowsTheRuntimeRules) {
  const struct {
    const char* line;
    Args expected;
  } cases[] = {
      {"a  b\tc", {"a", "b", "c"}},
      {"\"a b\" c", {"a b", "c"}},
      {"a\\\\b", {"a\\\\b"}},            // backslashes alone are literal
      {"\"a\\\\\" b", {"a\\", "b"}},     // 2n backslashes before a quote: n
      {"a\\\"b", {"a\"b"}},              // 2n+1: n and a literal quote
      {"\"a\"\"b\"", {"a\"b"}},          // a doubled quote inside quotes
      {"x\"y z\"w", {"xy zw"}},
      {"  ", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::SplitCommandLine(c.line), c.expected) << c.line;
}

}  // namespace
