#pragma once
#include <functional>
#include <optional>
#include <string>

#include "platform/file_ops.h"
#include "platform/scoped_file.h"

namespace platform {

// An output that appears whole or not at all. A regular file, or a name not
// yet taken, is written under a temporary name of its own beside it and moved
// into place by Commit, so that an interrupted or failed write leaves the old
// file as it was; its bytes reach the disk before the move, and the move
// before Commit returns, so that a player pulled out at once still holds the
// old file or the whole new one. A device or FIFO is written directly.
// Without Commit the temporary file is removed.
class OutputFile {
 public:
  OutputFile() = default;
  ~OutputFile() { Discard(); }
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Opens `path` for binary writing; false, with the error code, when it
  // cannot be (a folder, a folder that cannot be written, a missing folder).
  bool Open(const std::string& path);
  // Opens `path` with the contents of the finished file `from`, given to
  // its temporary name as a second name instead of a copy; false, with the
  // error code, when that cannot be (another volume, a device or FIFO at
  // `path`, a system without second names). Nothing may write `from` after.
  bool OpenLinked(const std::string& from, const std::string& path);
  std::FILE* stream() const { return stream_.get(); }
  // True when the open stream writes the device or FIFO itself.
  bool direct() const { return stream_ && temporary_.empty(); }

  // The modification time the file gets when it is finished, under its
  // temporary name (a device or FIFO keeps its own).
  void SetTimeWhenFinished(const FileTime& time) { time_ = time; }

  // Writes the stream's bytes to the disk and closes it, leaving the file
  // under its temporary name, so that several outputs can be made ready
  // before any goes into place. False, with the error code, when a write or
  // the close failed (the temporary file is then gone too).
  bool Finish();
  // Finishes the file if that is not done, then moves it into place; false,
  // with the error code, when that failed (the temporary file is then gone).
  bool Commit();
  // Closes the stream and removes the temporary file.
  void Discard();

 private:
  // Gives path_ a fresh temporary name beside it through `create`, trying
  // another name only when the last one was taken.
  bool CreateTemporary(const std::function<bool(const std::string&)>& create);
  ScopedFile stream_;
  std::string path_;
  std::string temporary_;  // empty when written directly
  bool finished_ = false;
  std::optional<FileTime> time_;
};

// Copies `from` into `out`, opened for `to`, with the modification time of
// `from`, and finishes it: Commit puts it into place. False, with the error code, when the copy failed.
bool PrepareCopy(const std::string& from, const std::string& to, OutputFile* out);

// The same for a finished scratch file that nothing writes again: on the
// same volume `to` shares its contents (OpenLinked), so that they are
// neither copied nor written to the disk a second time; elsewhere a copy.
bool PrepareLinkOrCopy(const std::string& from, const std::string& to, OutputFile* out);

}  // namespace platform
