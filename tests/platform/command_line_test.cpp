#include <gtest/gtest.h>

#include "platform/process.h"
#include "platform/system_info.h"

namespace {

using Args = std::vector<std::string>;

TEST(QuoteArgument, PlainPathsAreOnlyEnclosed) {
  EXPECT_EQ(platform::QuoteArgument("C:\\Program Files\\kestrel.exe"),
            "\"C:\\Program Files\\kestrel.exe\"");
  EXPECT_EQ(platform::QuoteArgument(""), "\"\"");
}

TEST(QuoteArgument, RoundTripsThroughSplitCommandLine) {
  const char* arguments[] = {
      "plain",       "with space",     "tab\there",  "quote\"inside", "\"",
      "trailing\\",  "C:\\dir\\",      "a\\\\\"b",   "录音 001.act",   "",
      "-b 32\" \"x", "\\\\server\\share",
  };
  for (const char* argument : arguments) {
    std::string line = "\"prog\" " + platform::QuoteArgument(argument) + " " +
                       platform::QuoteArgument("next");
    EXPECT_EQ(platform::SplitCommandLine(line), (Args{"prog", argument, "next"})) << line;
  }
}

TEST(PathArgument, ANameWithALeadingDashIsNoOption) {
  const std::string here = std::string(".") + platform::PathSeparator();
  EXPECT_EQ(platform::PathArgument("-short.rec"), here + "-short.rec");
  EXPECT_EQ(platform::PathArgument("a-b.rec"), "a-b.rec");
  EXPECT_EQ(platform::PathArgument(""), "");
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
