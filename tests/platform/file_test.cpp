#include <gtest/gtest.h>

#ifndef _WIN32
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "platform/file_open.h"
#include "platform/file_ops.h"
#include "platform/output_file.h"
#include "platform/scoped_file.h"
#include "platform/system_info.h"
#include "tests/common/test_folder.h"

namespace {

using platform::Share;

TEST(OpenFile, ExclusiveHoldersShutOthersOut) {
  TestFolder folder;
  std::string path = folder.Path("held.act");
  WriteFile(path, "data");

  platform::ScopedFile exclusive(platform::OpenFile(path, "rb", Share::kNone));
  ASSERT_NE(exclusive.get(), nullptr);
  EXPECT_EQ(platform::OpenFile(path, "rb", Share::kReadWrite), nullptr);
  EXPECT_EQ(platform::OpenFile(path, "rb", Share::kNone), nullptr);
  // A writer that was refused must not have truncated the holder's file.
  EXPECT_EQ(platform::OpenFile(path, "wb", Share::kNone), nullptr);
  exclusive.reset();
  EXPECT_EQ(ReadFile(path), "data");

  platform::ScopedFile shared(platform::OpenFile(path, "rb", Share::kReadWrite));
  ASSERT_NE(shared.get(), nullptr);
  platform::ScopedFile second(platform::OpenFile(path, "rb", Share::kReadWrite));
  EXPECT_NE(second.get(), nullptr);
  EXPECT_EQ(platform::OpenFile(path, "rb", Share::kNone), nullptr);
}

#ifndef _WIN32
// A child being started holds copies of our descriptors until it runs its
// program; a file we have closed must be free at once all the same. The
// forked child here keeps its copies for as long as the test needs.
TEST(OpenFile, AClosedFileIsFreeWhileAChildHoldsItsDescriptor) {
  TestFolder folder;
  const std::string path = folder.Path("free.rec");
  WriteFile(path, "data");
  for (const char* mode : {"rb", "wb"}) {
    platform::ScopedFile held(platform::OpenFile(path, mode, Share::kNone));
    ASSERT_NE(held.get(), nullptr);
    const pid_t child = fork();
    if (child == 0) {
      sleep(5);
      _exit(0);
    }
    held.reset();
    platform::ScopedFile again(platform::OpenFile(path, "rb", Share::kNone));
    EXPECT_NE(again.get(), nullptr) << mode << ": " << platform::ErrorMessageText(platform::LastErrorCode());
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
  }
}
#endif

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

// A copy keeps the modification time of its source, as `cp -p` does; a time
// long past and one with a fraction of a second survive (Windows keeps it to
// 100 ns).
TEST(FileOps, ModificationTimesAreKeptByACopy) {
  TestFolder folder;
  const std::string from = folder.Path("A001.rec");
  const std::string to = folder.Path("A001.wav");
  WriteFile(from, "recording");
  for (const platform::FileTime time : {platform::FileTime{1167609600, 0}, platform::FileTime{1797470113, 123456700}}) {
    ASSERT_TRUE(platform::SetModificationTime(from, time));
    ASSERT_TRUE(platform::CopyFileReplacing(from, to));
    platform::FileTime copied{0, 0};
    ASSERT_TRUE(platform::GetModificationTime(to, &copied));
    EXPECT_EQ(copied.seconds, time.seconds);
    EXPECT_EQ(copied.nanoseconds, time.nanoseconds);
  }
  platform::SetLastErrorCode(0);
  EXPECT_FALSE(platform::SetModificationTime(folder.Path("missing"), {0, 0}));
  EXPECT_NE(platform::LastErrorCode(), 0u);
}

// Folders are made down to the last one; a file in the way fails.
TEST(FileOps, CreateFolderTreeMakesEveryMissingLevel) {
  TestFolder folder;
  const std::string deep = folder.Path("out/FOLDER_A/\xE5\xBD\x95");
  EXPECT_TRUE(platform::CreateFolderTree(deep));
  platform::FileKind kind = platform::FileKind::kMissing;
  ASSERT_TRUE(platform::GetFileKind(deep, &kind));
  EXPECT_EQ(kind, platform::FileKind::kFolder);
  EXPECT_TRUE(platform::CreateFolderTree(deep));  // already there
  WriteFile(folder.Path("file"), "x");
  EXPECT_FALSE(platform::CreateFolderTree(folder.Path("file/below")));
  EXPECT_FALSE(platform::CreateFolderTree(folder.Path("file")));
}

// An output appears whole or not at all, under its own name only at Commit.
TEST(OutputFile, ReplacesOnlyWhenCommitted) {
  TestFolder folder;
  std::string path = folder.Path("out put.wav");
  WriteFile(path, "older");
  {
    platform::OutputFile out;
    ASSERT_TRUE(out.Open(path));
    std::fputs("abandoned", out.stream());
  }
  EXPECT_EQ(ReadFile(path), "older");
  platform::OutputFile out;
  ASSERT_TRUE(out.Open(path));
  std::fputs("new", out.stream());
  EXPECT_EQ(ReadFile(path), "older");
  ASSERT_TRUE(out.Commit());
  EXPECT_EQ(ReadFile(path), "new");
  EXPECT_TRUE(platform::RemoveFile(path));
  // Nothing else is left in the folder.
  EXPECT_TRUE(platform::RemoveFolder(folder.path()));
}

// A finished scratch file goes into place whole with its time, shared on the
// same volume where the system allows it, copied otherwise; its own name can
// go at once.
TEST(OutputFile, AScratchFileGoesIntoPlaceWithItsContentsAndTime) {
  TestFolder folder;
  const std::string made = folder.Path("temp.wav"), path = folder.Path("A001.wav");
  const platform::FileTime time{1797470113, 123456700};
  WriteFile(made, "decoded");
  ASSERT_TRUE(platform::SetModificationTime(made, time));
  WriteFile(path, "older");
  platform::OutputFile out;
  ASSERT_TRUE(platform::PrepareLinkOrCopy(made, path, &out));
  EXPECT_EQ(ReadFile(path), "older");
  EXPECT_TRUE(platform::RemoveFile(made));
  ASSERT_TRUE(out.Commit());
  EXPECT_EQ(ReadFile(path), "decoded");
  platform::FileTime kept{0, 0};
  ASSERT_TRUE(platform::GetModificationTime(path, &kept));
  EXPECT_EQ(kept.seconds, time.seconds);
  EXPECT_EQ(kept.nanoseconds, time.nanoseconds);
  EXPECT_TRUE(platform::RemoveFile(path));
  EXPECT_TRUE(platform::RemoveFolder(folder.path()));
}

#ifndef _WIN32  // Windows paths end at 260 characters, before such names do
// Names up to the longest the system takes, in ASCII and in three-byte
// characters, get their output: the temporary name beside them fits too.
TEST(OutputFile, TakesTheLongestNames) {
  TestFolder folder;
  std::string chinese;
  for (int i = 0; i < 81; ++i) chinese += "\xE5\xBD\x95";  // 录
  for (const std::string& name : {std::string(251, 'a') + ".wav", chinese + ".wav"}) {
    const std::string path = folder.Path(name);
    platform::OutputFile out;
    ASSERT_TRUE(out.Open(path)) << name.size() << " bytes: " << platform::ErrorMessageText(platform::LastErrorCode());
    std::fputs("whole", out.stream());
    ASSERT_TRUE(out.Commit());
    EXPECT_EQ(ReadFile(path), "whole");
    EXPECT_TRUE(platform::RemoveFile(path));
  }
  EXPECT_TRUE(platform::RemoveFolder(folder.path()));
}
#endif

TEST(FileOps, KindsAndIdentities) {
  TestFolder folder;
  std::string file = folder.Path("a.rec");
  WriteFile(file, "x");
  platform::FileKind kind;
  ASSERT_TRUE(platform::GetFileKind(file, &kind));
  EXPECT_EQ(kind, platform::FileKind::kRegular);
  ASSERT_TRUE(platform::GetFileKind(folder.path(), &kind));
  EXPECT_EQ(kind, platform::FileKind::kFolder);
  ASSERT_TRUE(platform::GetFileKind(folder.Path("none"), &kind));
  EXPECT_EQ(kind, platform::FileKind::kMissing);
#ifdef _WIN32
  ASSERT_TRUE(platform::GetFileKind("NUL", &kind));
  EXPECT_EQ(kind, platform::FileKind::kOther);
#endif
  EXPECT_TRUE(platform::IsSameFile(file, folder.path() + "." + platform::PathSeparator() + "a.rec"));
  EXPECT_FALSE(platform::IsSameFile(file, folder.Path("none")));
  std::string other = folder.Path("b.rec");
  WriteFile(other, "x");
  EXPECT_FALSE(platform::IsSameFile(file, other));
  ASSERT_TRUE(platform::MoveFileReplacing(other, file));
  EXPECT_FALSE(platform::IsReadableFile(other));
}

TEST(FileOps, ListFolder) {
  TestFolder folder;
  WriteFile(folder.Path("录音 1.rec"), "x");
  std::string inner;
  ASSERT_TRUE(platform::CreateUniqueFolder(folder.path(), "inner-", &inner));
  std::vector<platform::FolderEntry> entries;
  ASSERT_TRUE(platform::ListFolder(folder.path(), &entries));
  ASSERT_EQ(entries.size(), 2u);
  if (entries[0].kind == platform::FileKind::kFolder) std::swap(entries[0], entries[1]);
  EXPECT_EQ(entries[0].name, "录音 1.rec");
  EXPECT_EQ(entries[0].kind, platform::FileKind::kRegular);
  EXPECT_EQ(entries[1].kind, platform::FileKind::kFolder);
  EXPECT_EQ(folder.path() + entries[1].name + platform::PathSeparator(), inner);
  ASSERT_TRUE(platform::ListFolder(inner, &entries));
  EXPECT_TRUE(entries.empty());
  EXPECT_FALSE(platform::ListFolder(folder.Path("none"), &entries));
  platform::RemoveFolder(inner);
}

}  // namespace
