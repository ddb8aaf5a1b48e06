#include "platform/output_file.h"

#include <chrono>
#include <cstdio>
#include <vector>

#include "platform/file_open.h"
#include "platform/file_ops.h"
#include "platform/path.h"
#include "platform/system_info.h"
#include "platform/utf8_text.h"

namespace platform {

namespace {

const unsigned kNameAttempts = 100;
// How much of the output's name a temporary name keeps: with the dots, the
// suffix and ".part" added it stays within the 255 bytes a name may have.
const std::size_t kKeptNameBytes = 200;

// A hidden name beside `path`: ".NAME.1a2b3c4d.part", NAME cut short (at a
// character's start) when it is long.
std::string TemporaryNameBeside(const std::string& path, unsigned attempt) {
  const std::string name = FileNameOf(path);
  const std::string folder = path.substr(0, path.size() - name.size());
  static unsigned counter = 0;
  unsigned long long mix = static_cast<unsigned long long>(
      std::chrono::steady_clock::now().time_since_epoch().count());
  mix ^= (static_cast<unsigned long long>(++counter) << 32) ^ attempt ^
         reinterpret_cast<unsigned long long>(&mix);
  char suffix[20];
  std::snprintf(suffix, sizeof suffix, "%08lx", static_cast<unsigned long>((mix ^ (mix >> 29)) & 0xFFFFFFFFu));
  return folder + "." + Utf8PrefixOfBytes(name, kKeptNameBytes) + "." + suffix + ".part";
}

}  // namespace

bool OutputFile::Open(const std::string& path) {
  Discard();
  path_ = path;
  FileKind kind = FileKind::kMissing;
  if (!GetFileKind(path, &kind)) return false;
  if (kind == FileKind::kFolder || kind == FileKind::kOther) {
    // Devices and FIFOs cannot be replaced, only written; a folder fails
    // here with the system's own reason.
    stream_.reset(OpenFile(path, "wb"));
    return stream_ != nullptr;
  }
  return CreateTemporary([this](const std::string& temporary) {
    stream_.reset(CreateNewFile(temporary));
    return stream_ != nullptr;
  });
}

bool OutputFile::CreateTemporary(const std::function<bool(const std::string&)>& create) {
  for (unsigned attempt = 0; attempt < kNameAttempts; ++attempt) {
    std::string temporary = TemporaryNameBeside(path_, attempt);
    if (create(temporary)) {
      temporary_ = temporary;
      return true;
    }
    const std::uint32_t error = LastErrorCode();
    FileKind kind = FileKind::kMissing;
    if (!GetFileKind(temporary, &kind) || kind == FileKind::kMissing) {
      SetLastErrorCode(error);  // not a name clash: the creation's own reason
      return false;
    }
  }
  return false;
}

bool OutputFile::OpenLinked(const std::string& from, const std::string& path) {
  Discard();
  path_ = path;
  FileKind kind = FileKind::kMissing;
  if (!GetFileKind(path, &kind)) return false;
  if (kind == FileKind::kFolder || kind == FileKind::kOther) {
    SetLastErrorCode(0);
    return false;
  }
  return CreateTemporary([&](const std::string& temporary) {
    if (!LinkFile(from, temporary)) return false;
    // Opened for writing, so that Finish flushes it as any output.
    stream_.reset(OpenFile(temporary, "r+b"));
    if (stream_) return true;
    const std::uint32_t error = LastErrorCode();
    RemoveFile(temporary);  // gone, so that the failure is not taken for a name clash
    SetLastErrorCode(error);
    return false;
  });
}

bool OutputFile::Finish() {
  if (finished_) return true;
  if (!stream_) return false;
  // A device or FIFO has nothing to flush to a disk.
  bool written = std::fflush(stream_.get()) == 0 && !std::ferror(stream_.get()) &&
                 (temporary_.empty() || FlushToDisk(stream_.get()));
  std::uint32_t error = LastErrorCode();
  if (!CloseChecked(stream_) && written) {
    written = false;
    error = LastErrorCode();
  }
  if (written && time_ && !temporary_.empty() && !SetModificationTime(temporary_, *time_)) {
    written = false;
    error = LastErrorCode();
  }
  if (written) return finished_ = true;
  Discard();
  SetLastErrorCode(error != 0 ? error : LastErrorCode());
  return false;
}

bool OutputFile::Commit() {
  if (!Finish()) return false;
  if (temporary_.empty()) return true;
  if (!MoveFileReplacing(temporary_, path_)) {
    Discard();
    return false;
  }
  temporary_.clear();
  // The new name reaches the disk too; the file is whole in place either way.
  FlushFolder(FolderOf(path_));
  return true;
}

void OutputFile::Discard() {
  std::uint32_t error = LastErrorCode();
  stream_.reset();
  if (!temporary_.empty()) RemoveFile(temporary_);
  temporary_.clear();
  finished_ = false;
  SetLastErrorCode(error);
}

bool PrepareCopy(const std::string& from, const std::string& to, OutputFile* out) {
  ScopedFile in(OpenFile(from, "rb"));
  if (!in) return false;
  FileTime time;
  if (!GetModificationTime(from, &time)) return false;
  if (!out->Open(to)) return false;
  out->SetTimeWhenFinished(time);
  std::vector<char> buffer(1 << 16);
  std::size_t got;
  do {
    if (!ReadChunk(in.get(), buffer.data(), buffer.size(), &got)) return false;
    if (!WriteChunk(out->stream(), buffer.data(), got)) return false;
  } while (got == buffer.size());
  return out->Finish();
}

bool PrepareLinkOrCopy(const std::string& from, const std::string& to, OutputFile* out) {
  FileTime time;
  if (!GetModificationTime(from, &time)) return false;
  if (!out->OpenLinked(from, to)) return PrepareCopy(from, to, out);
  out->SetTimeWhenFinished(time);
  return out->Finish();
}

bool CopyFileReplacing(const std::string& from, const std::string& to) {
  OutputFile out;
  return PrepareCopy(from, to, &out) && out.Commit();
}

}  // namespace platform
