/*
 * Tests how the platform path helpers split a file name's extension from its base and join a
 * folder to a name.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/path.h"
#include "platform/system_info.h"

namespace {

TEST(WithoutExtension, CutsOnlyTheExtensionOfTheFileName) {
  const struct {
    const char* path;
    const char* base;
    const char* extension;
  } cases[] = {{"D:\\rec\\A001.ACT", "D:\\rec\\A001", "ACT"}, {"/r/x.y.rec", "/r/x.y", "rec"},
               {"/r.d/act", "/r.d/act", ""},                  {"act", "act", ""},
               {"/r/.rec", "/r/", "rec"},                     {"a b/录音.rcd", "a b/录音", "rcd"}};
  // A dot in a folder name, as in /r.d/act, makes no extension; a name that is only a dot and an
  // extension, as in /r/.rec, still loses its extension.
  for (const auto& c : cases) {
#ifndef _WIN32
    if (std::string(c.path).find('\\') != std::string::npos) continue;
#endif
    EXPECT_EQ(platform::WithoutExtension(c.path), c.base) << c.path;
    EXPECT_EQ(platform::ExtensionOf(c.path), c.extension) << c.path;
  }
}

// One separator of the platform between folder and name, whichever the
// folder ends in.
TEST(JoinPath, PutsOneSeparatorBetween) {
  const std::string s(1, platform::PathSeparator());
  EXPECT_EQ(platform::JoinPath("out", "A001"), "out" + s + "A001");
  EXPECT_EQ(platform::JoinPath("out" + s, "A001"), "out" + s + "A001");
  // A trailing forward slash counts as a separator on every platform, so nothing is added after
  // it.
  EXPECT_EQ(platform::JoinPath("out/", "A001"), "out/A001");
  EXPECT_EQ(platform::JoinPath("/", "sys"), "/sys");
}

}  // namespace
