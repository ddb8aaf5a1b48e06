#include <gtest/gtest.h>

#include "platform/file_open.h"
#include "platform/file_ops.h"
#include "tests/common/test_folder.h"
#include "tests/common/write_file.h"

namespace {

using platform::Share;

TEST(OpenFile, ExclusiveHoldersShutOthersOut) {
  TestFolder folder;
  std::string path = folder.Path("held.act");
  WriteFile(path, "data");

  std::FILE* exclusive = platform::OpenFile(path, "rb", Share::kNone);
  ASSERT_NE(exclusive, nullptr);
  EXPECT_EQ(platform::OpenFile(path, "rb", Share::kReadWrite), nullptr);
  EXPECT_EQ(platform::OpenFile(path, "rb", Share::kNone), nullptr);
  // A writer that was refused must not have truncated the holder's file.
  EXPECT_EQ(platform::OpenFile(path, "wb", Share::kNone), nullptr);
  std::fclose(exclusive);
  EXPECT_EQ(ReadFile(path), "data");

  std::FILE* shared = platform::OpenFile(path, "rb", Share::kReadWrite);
  ASSERT_NE(shared, nullptr);
  std::FILE* second = platform::OpenFile(path, "rb", Share::kReadWrite);
  EXPECT_NE(second, nullptr);
  EXPECT_EQ(platform::OpenFile(path, "rb", Share::kNone), nullptr);
  if (second) std::fclose(second);
  std::fclose(shared);
}

TEST(FileOps, CopySizeAndRemove) {
  TestFolder folder;
  std::string from = folder.Path("源 file.wav");
  std::string to = folder.Path("copy \"x\".wav");
#ifdef _WIN32
  to = folder.Path("copy 'x'.wav");  // quotes cannot appear in Windows names
#endif
  WriteFile(from, std::string(70000, 'a'));
  WriteFile(to, "older and longer content that must vanish entirely............");
  ASSERT_TRUE(platform::CopyFileReplacing(from, to));
  std::uint64_t size = 0;
  ASSERT_TRUE(platform::FileSize(to, &size));
  EXPECT_EQ(size, 70000u);
  EXPECT_TRUE(platform::IsReadableFile(to));
  EXPECT_TRUE(platform::RemoveFile(to));
  EXPECT_FALSE(platform::IsReadableFile(to));
  EXPECT_FALSE(platform::IsReadableFile(folder.path()));  // a folder is no file

  platform::SetLastErrorCode(0);
  EXPECT_FALSE(platform::CopyFileReplacing(folder.Path("missing.wav"), to));
  EXPECT_NE(platform::LastErrorCode(), 0u);
}

}  // namespace
