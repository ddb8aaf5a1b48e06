#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/file_ops.h"

namespace converter {

// Whether an extension (without its dot) is a recording's: act, rcd or rec,
// in any case.
bool IsRecordingExtension(const std::string& extension);

// Whether a file name is a recording's by its extension.
bool IsRecordingName(const std::string& name);

// How the list sees the file system; tests hand in a made-up tree.
class FolderReader {
 public:
  virtual ~FolderReader() = default;
  // What a path names; false when it cannot be examined.
  virtual bool GetKind(const std::string& path, platform::FileKind* kind) = 0;
  // A folder's entries; false, with the error code, when it cannot be read.
  virtual bool List(const std::string& folder, std::vector<platform::FolderEntry>* entries) = 0;
  virtual bool IsSameFile(const std::string& a, const std::string& b) = 0;
};

// The file system itself.
FolderReader& SystemFolderReader();

// One piece of a run's work: a recording to convert, or a folder that gave
// none, to be told in its place.
struct ListedItem {
  enum class Kind { kRecording, kFolderWithoutRecordings, kUnreadableFolder };
  Kind kind;
  std::string path;
  std::uint32_t error_code = 0;  // why the folder could not be read
  // Of a recording found in a named folder: the folders between that folder
  // and the recording ("FOLDER_A" for VOICE/FOLDER_A/A001.rec found in
  // VOICE); empty for one directly inside or named on its own.
  std::string subfolder;
};

// The names of a command line as the run's work, in their order. A name that
// is not a folder stands for itself, whatever it is (the conversion judges
// it). A folder stands for the recordings directly inside it, by name, and
// with `recursive` for those in the folders below it as well (names that
// start with a dot are hidden and left out), each folder's
// entries in name order with a subfolder's recordings at its place; links to
// folders are not followed. A recording already listed (a folder named twice,
// a file named on its own and inside a named folder) is listed once.
std::vector<ListedItem> ListRecordings(const std::vector<std::string>& names, bool recursive,
                                       FolderReader& reader);

}  // namespace converter
