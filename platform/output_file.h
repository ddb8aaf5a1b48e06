#pragma once
#include <optional>
#include <string>

#include "platform/file_ops.h"
#include "platform/scoped_file.h"

namespace platform {

// An output that appears whole or not at all. A regular file, or a name not
// yet taken, is written under a temporary name of its own beside it and moved
// into place by Commit, so that an interrupted or failed write leaves the old
// file as it was. A device or FIFO is written directly. Without Commit the
// temporary file is removed.
class OutputFile {
 public:
  OutputFile() = default;
  ~OutputFile() { Discard(); }
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Opens `path` for binary writing; false, with the error code, when it
  // cannot be (a folder, a folder that cannot be written, a missing folder).
  bool Open(const std::string& path);
  std::FILE* stream() const { return stream_.get(); }

  // The modification time the file gets at Commit, before it is moved into
  // place (a device or FIFO keeps its own).
  void SetModificationTimeAtCommit(const FileTime& time) { time_ = time; }

  // Closes the stream and moves the file into place; false, with the error
  // code, when a write, the close, giving the time or the move failed (the
  // temporary file is then gone too).
  bool Commit();
  // Closes the stream and removes the temporary file.
  void Discard();

 private:
  ScopedFile stream_;
  std::string path_;
  std::string temporary_;  // empty when written directly
  std::optional<FileTime> time_;
};

}  // namespace platform
