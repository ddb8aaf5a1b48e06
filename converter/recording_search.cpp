/*
 * Turns the names of a command line into an ordered list of work items. ListRecordings hands each
 * name to one Lister. The Lister adds a non-folder name as a recording as it stands. It walks a
 * folder through the FolderReader, going into subfolders only when recursive. Every recording goes
 * through AddRecording, which drops one already listed by the same path or as the same file. The
 * count in found_ lets AddName tell whether a named folder gave anything at all.
 */
#include "converter/recording_search.h"

#include <algorithm>
#include <unordered_map>

#include "converter/recording_kind_table.h"
#include "platform/path.h"
#include "platform/system_info.h"
#include "platform/text.h"

namespace converter {

namespace {

// Forwards each question to the matching platform call; SystemFolderReader hands out one instance
// of it.
class SystemReader : public FolderReader {
 public:
  bool GetKind(const std::string& path, platform::FileKind* kind) override {
    return platform::GetFileKind(path, kind);
  }
  bool List(const std::string& folder, std::vector<platform::FolderEntry>* entries) override {
    return platform::ListFolder(folder, entries);
  }
  bool IsSameFile(const std::string& a, const std::string& b) override { return platform::IsSameFile(a, b); }
};

class Lister {
 public:
  Lister(bool recursive, FolderReader& reader) : recursive_(recursive), reader_(reader) {}

  void AddName(const std::string& name) {
    platform::FileKind kind = platform::FileKind::kMissing;
    // A name whose kind cannot be read is still listed as a recording, so that the conversion
    // reports what is wrong with it.
    if (!reader_.GetKind(name, &kind) || kind != platform::FileKind::kFolder) {
      AddRecording(name, std::string());
      return;
    }
    // found_ also counts recordings dropped as duplicates and unreadable subfolders. A folder
    // whose recordings were all listed earlier, or that held only an unreadable folder, is
    // therefore not reported as one without recordings.
    const std::size_t before = found_;
    AddFolder(name, std::string());
    if (found_ == before) items_.push_back({ListedItem::Kind::kFolderWithoutRecordings, name, 0, std::string()});
  }

  std::vector<ListedItem> TakeItems() { return std::move(items_); }

 private:
  void AddFolder(const std::string& folder, const std::string& subfolder) {
    std::vector<platform::FolderEntry> entries;
    if (!reader_.List(folder, &entries)) {
      items_.push_back({ListedItem::Kind::kUnreadableFolder, folder, platform::LastErrorCode(), std::string()});
      ++found_;
      return;
    }
    // std::string comparison orders by byte value, so "A002.rec" comes before "a001.rec".
    std::sort(entries.begin(), entries.end(),
              [](const platform::FolderEntry& a, const platform::FolderEntry& b) { return a.name < b.name; });
    for (const platform::FolderEntry& entry : entries) {
      // Names that start with a dot are hidden: "._A001.rec" is what some
      // systems leave beside a copied file, ".Trashes" their waste bin.
      if (entry.name[0] == '.') continue;
      if (entry.kind == platform::FileKind::kFolder) {
        // The subfolder text grows one level per descent: "FOLDER_A", then "FOLDER_A" joined with
        // "SUB".
        if (recursive_) AddFolder(platform::JoinPath(folder, entry.name),
                                  subfolder.empty() ? entry.name : platform::JoinPath(subfolder, entry.name));
      } else if (IsRecordingName(entry.name)) {
        AddRecording(platform::JoinPath(folder, entry.name), subfolder);
      }
    }
  }

  // The same file may come by two names; the test costs a look at both
  // files, so only names that end alike are compared, found by their file
  // name in one case.
  void AddRecording(const std::string& path, const std::string& subfolder) {
    // Counted before the duplicate test, which is what makes the check in AddName see folders
    // whose recordings were already listed.
    ++found_;
    // Lowercasing puts "A001.REC" and "a001.rec" in one bucket; SameFileName and IsSameFile then
    // decide.
    const std::string key = platform::ToLowerAscii(platform::FileNameOf(path));
    const auto range = recordings_.equal_range(key);
    for (auto listed = range.first; listed != range.second; ++listed) {
      const std::string& other = items_[listed->second].path;
      if (other == path || (platform::SameFileName(platform::FileNameOf(other), platform::FileNameOf(path)) &&
                            reader_.IsSameFile(other, path))) {
        return;
      }
    }
    // The index is taken before the push, so it is the new item's position.
    recordings_.emplace(key, items_.size());
    items_.push_back({ListedItem::Kind::kRecording, path, 0, subfolder});
  }

  bool recursive_;
  FolderReader& reader_;
  std::vector<ListedItem> items_;
  std::unordered_multimap<std::string, std::size_t> recordings_;  // key to the index in items_
  std::size_t found_ = 0;  // recordings and unreadable folders met, listed or not
};

}  // namespace

bool IsRecordingExtension(const std::string& extension) {
  for (const char* recording_extension : kRecordingExtensions) {
    if (platform::EqualNoCase(extension, recording_extension)) return true;
  }
  return false;
}

// Only the extension decides, so "notes.rec" counts and "rec" without a dot depends on what
// ExtensionOf returns.
bool IsRecordingName(const std::string& name) { return IsRecordingExtension(platform::ExtensionOf(name)); }

FolderReader& SystemFolderReader() {
  // Built on the first call and shared by every caller after it.
  static SystemReader reader;
  return reader;
}

std::vector<ListedItem> ListRecordings(const std::vector<std::string>& names, bool recursive,
                                       FolderReader& reader) {
  Lister lister(recursive, reader);
  for (const std::string& name : names) lister.AddName(name);
  return lister.TakeItems();
}

}  // namespace converter
