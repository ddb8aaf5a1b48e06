/*
 * Tests for converter::ListRecordings and IsRecordingName, run against FakeTree, an in-memory
 * FolderReader whose map of native paths supplies kinds and folder listings. The fixture builds a
 * single tree holding recordings of each extension, a non-recording, a hidden file, a hidden
 * folder, nested folders and entries of kind kOther. The tests check which paths come out, in what
 * order, with which subfolder and item kind, and how duplicates, empty folders and unreadable
 * folders are reported.
 */
#include "converter/recording_search.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/system_info.h"

namespace {

using converter::ListedItem;
using platform::FileKind;

// A made-up tree: paths with '/' between folders, joined as the list joins them.
class FakeTree : public converter::FolderReader {
 public:
  // Keys are stored with the platform separator, so lookups must use native or canonical paths.
  void Add(const std::string& path, FileKind kind) { kinds[Native(path)] = kind; }

  // Any path that was never added reports kMissing, and the call itself never fails.
  bool GetKind(const std::string& path, FileKind* kind) override {
    auto found = kinds.find(Canonical(path));
    *kind = found == kinds.end() ? FileKind::kMissing : found->second;
    return true;
  }
  bool List(const std::string& folder, std::vector<platform::FolderEntry>* entries) override {
    // An unreadable folder sets error code 13 and fails, and ListRecordings must carry that code
    // into the item's error_code. The lookup uses the folder string exactly as passed, so entries
    // must be keyed the way the list passes them.
    if (unreadable.count(folder)) {
      platform::SetLastErrorCode(13);
      return false;
    }
    entries->clear();
    const std::string prefix = Canonical(folder) + Separator();
    // Backwards, so that nothing depends on the order a folder is read in.
    for (auto it = kinds.rbegin(); it != kinds.rend(); ++it) {
      const std::string& path = it->first;
      // Only direct children match. The path must start with the folder plus a separator and
      // contain no further separator after that, so voice/m/x.rec is not listed for voice.
      if (path.compare(0, prefix.size(), prefix) == 0 && path.find(Separator(), prefix.size()) == std::string::npos)
        entries->push_back({path.substr(prefix.size()), it->second});
    }
    return true;
  }
  bool IsSameFile(const std::string& a, const std::string& b) override { return Canonical(a) == Canonical(b); }

  static char Separator() { return platform::PathSeparator(); }
  static std::string Native(std::string path) {
    for (char& c : path) c = c == '/' ? Separator() : c;
    return path;
  }
  // "./x", "x/" and "x" are one file here.
  static std::string Canonical(std::string path) {
    // At most one leading "./" and one trailing separator are removed, and a lone separator is
    // kept as it is.
    if (path.compare(0, 2, Native("./")) == 0) path.erase(0, 2);
    if (path.size() > 1 && path.back() == Separator()) path.pop_back();
    return path;
  }

  // std::map keeps the paths sorted, and List walks them in reverse.
  std::map<std::string, FileKind> kinds;
  std::map<std::string, bool> unreadable;
};

std::vector<std::string> Paths(const std::vector<ListedItem>& items) {
  std::vector<std::string> paths;
  for (const ListedItem& item : items) paths.push_back(item.path);
  return paths;
}

std::vector<std::string> Native(std::vector<std::string> paths) {
  for (std::string& path : paths) path = FakeTree::Native(path);
  return paths;
}

class RecordingListTest : public ::testing::Test {
 protected:
  RecordingListTest() {
    tree.Add("voice", FileKind::kFolder);
    tree.Add("voice/B.REC", FileKind::kRegular);
    tree.Add("voice/a.act", FileKind::kRegular);
    tree.Add("voice/notes.txt", FileKind::kRegular);
    tree.Add("voice/rec", FileKind::kRegular);  // no extension at all
    tree.Add("voice/C.rcd", FileKind::kRegular);
    tree.Add("voice/._a.act", FileKind::kRegular);  // hidden
    tree.Add("voice/.Trashes", FileKind::kFolder);
    tree.Add("voice/.Trashes/z.rec", FileKind::kRegular);
    tree.Add("voice/m", FileKind::kFolder);
    tree.Add("voice/m/x.rec", FileKind::kRegular);
    tree.Add("voice/m/deeper", FileKind::kFolder);
    tree.Add("voice/m/deeper/y.rec", FileKind::kRegular);
    tree.Add("voice/link.rec", FileKind::kOther);  // not a folder: the conversion judges it
    tree.Add("voice/looped", FileKind::kOther);     // a link to a folder
    tree.Add("empty", FileKind::kFolder);
  }
  FakeTree tree;
};

// Names come in byte order, so capitals sort before small letters. notes.txt, rec and the hidden
// ._a.act are left out, link.rec of kind kOther is kept, and nothing below voice is taken without
// recursion.
TEST_F(RecordingListTest, AFolderGivesItsRecordingsByName) {
  EXPECT_EQ(Paths(converter::ListRecordings({"voice"}, false, tree)),
            Native({"voice/B.REC", "voice/C.rcd", "voice/a.act", "voice/link.rec"}));
}

TEST_F(RecordingListTest, RecursiveTakesTheFoldersBelowInPlace) {
  // The trailing separator must not change the result. A subfolder's recordings come where the
  // folder sorts among its siblings, so m/deeper/y.rec precedes m/x.rec, and nothing from .Trashes
  // appears.
  const std::vector<ListedItem> items =
      converter::ListRecordings({"voice" + std::string(1, FakeTree::Separator())}, true, tree);
  EXPECT_EQ(Paths(items), Native({"voice/B.REC", "voice/C.rcd", "voice/a.act", "voice/link.rec",
                                  "voice/m/deeper/y.rec", "voice/m/x.rec"}));
  // Each knows the folders between the named one and itself.
  std::vector<std::string> subfolders;
  for (const ListedItem& item : items) subfolders.push_back(item.subfolder);
  EXPECT_EQ(subfolders, Native({"", "", "", "", "m/deeper", "m"}));
}

TEST_F(RecordingListTest, NamesKeepTheirOrderAndAreListedOnce) {
  // A file named directly, then again through its folder and a second spelling.
  const std::vector<ListedItem> items = converter::ListRecordings(
      {FakeTree::Native("voice/m/x.rec"), "missing.rec", FakeTree::Native("voice/m"), FakeTree::Native("./voice/m"),
       FakeTree::Native("voice/notes.txt")},
      false, tree);
  // x.rec appears once, although it is named directly, listed through m and listed again through
  // ./voice/m. missing.rec and notes.txt, named directly, are kept whatever their extension and
  // whether or not they exist.
  EXPECT_EQ(Paths(items), Native({"voice/m/x.rec", "missing.rec", "voice/notes.txt"}));
  for (const ListedItem& item : items) {
    EXPECT_EQ(item.kind, ListedItem::Kind::kRecording);
    EXPECT_EQ(item.subfolder, "");  // named on their own
  }
}

TEST_F(RecordingListTest, FoldersWithoutRecordingsAndUnreadableOnesAreTold) {
  tree.unreadable[FakeTree::Native("voice/m/deeper")] = true;
  const std::vector<ListedItem> items =
      converter::ListRecordings({"empty", FakeTree::Native("voice/m")}, true, tree);
  // The empty folder is reported in place of recordings, and then m is walked: deeper sorts before
  // x.rec and is reported unreadable with the 13 that FakeTree::List set.
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].kind, ListedItem::Kind::kFolderWithoutRecordings);
  EXPECT_EQ(items[0].path, "empty");
  EXPECT_EQ(items[1].kind, ListedItem::Kind::kUnreadableFolder);
  EXPECT_EQ(items[1].path, FakeTree::Native("voice/m/deeper"));
  EXPECT_EQ(items[1].error_code, 13u);
  EXPECT_EQ(items[2].path, FakeTree::Native("voice/m/x.rec"));
}

TEST(IsRecordingName, ByExtensionInAnyCase) {
  // Only the extension counts, in any case. A bare rec or act has no extension, and .rec.txt or
  // a.recx end in another one.
  for (const char* name : {"A001.act", "x.RCD", "y.Rec", "-a.rec", "录音.ACT"}) EXPECT_TRUE(converter::IsRecordingName(name)) << name;
  for (const char* name : {"rec", ".rec.txt", "a.wav", "a.recx", "a.re", "act"}) EXPECT_FALSE(converter::IsRecordingName(name)) << name;
}

}  // namespace
