// A file as the sink of an output: the information frame's rewrite in a
// file, on a pipe that cannot go back, and on a stream whose seek fails.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <string>
#ifndef _WIN32
#include <unistd.h>
#endif

#include "media/file_sink.h"
#include "platform/file_open.h"
#include "platform/scoped_file.h"
#include "platform/system_info.h"
#include "tests/common/test_folder.h"

namespace {

const std::uint8_t kBytes[] = {'a', 'b', 'c', 'd', 'e', 'f'};
const std::uint8_t kFrame[] = {'X', 'Y'};

TEST(FileSink, RewritesBytesInAFile) {
  TestFolder folder;
  const std::string path = folder.Path("out.mp3");
  {
    platform::ScopedFile file(platform::OpenFile(path, "wb"));
    ASSERT_TRUE(file);
    media::FileSink sink(file.get(), false);
    ASSERT_TRUE(sink.Write(kBytes, sizeof kBytes));
    ASSERT_TRUE(sink.Rewrite(2, kFrame, sizeof kFrame));
    ASSERT_TRUE(platform::CloseChecked(file));
  }
  std::string content;
  ASSERT_TRUE(platform::ReadWholeFile(path, &content));
  EXPECT_EQ(content, "abXYef");
}

#ifndef _WIN32
// A pipe's reader has the bytes already: they stay as they were.
TEST(FileSink, APipeKeepsWhatItHas) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  std::FILE* writer = ::fdopen(ends[1], "wb");
  ASSERT_NE(writer, nullptr);
  media::FileSink sink(writer, true);
  ASSERT_TRUE(sink.Write(kBytes, sizeof kBytes));
  EXPECT_TRUE(sink.Rewrite(2, kFrame, sizeof kFrame));
  std::fclose(writer);
  char read[16];
  const ssize_t got = ::read(ends[0], read, sizeof read);
  ::close(ends[0]);
  EXPECT_EQ(std::string(read, got > 0 ? static_cast<std::size_t>(got) : 0), "abcdef");
}
#endif

#ifdef __GLIBC__
// A file whose seek fails: the rewrite fails with the system's reason, and
// nothing lands at the end instead.
TEST(FileSink, ASeekThatFailsIsAFailure) {
  std::string written;
  cookie_io_functions_t functions = {};
  functions.write = [](void* cookie, const char* data, std::size_t size) -> ssize_t {
    static_cast<std::string*>(cookie)->append(data, size);
    return static_cast<ssize_t>(size);
  };
  functions.seek = [](void*, off64_t*, int) {
    errno = EIO;
    return -1;
  };
  std::FILE* stream = ::fopencookie(&written, "wb", functions);
  ASSERT_NE(stream, nullptr);
  media::FileSink sink(stream, false);
  ASSERT_TRUE(sink.Write(kBytes, sizeof kBytes));
  EXPECT_FALSE(sink.Rewrite(2, kFrame, sizeof kFrame));
  EXPECT_EQ(sink.error(), static_cast<std::uint32_t>(EIO));
  std::fclose(stream);
  EXPECT_EQ(written, "abcdef");
}
#endif

}  // namespace
