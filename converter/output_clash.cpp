/*
 * Finds outputs that would overwrite another recording of the run or an output of an earlier one.
 * Paths are bucketed by their lower-cased file name, so only paths in one bucket are compared as
 * files. Check must be called for recordings in run order, since each call records its own outputs
 * as made.
 */
#include "converter/output_clash.h"

#include "platform/file_ops.h"
#include "platform/path.h"
#include "platform/text.h"

namespace converter {

namespace {

// The key of a name: its file name in one case.
std::string NameKey(const std::string& path) { return platform::ToLowerAscii(platform::FileNameOf(path)); }

// Whether two paths of the same key name one target.
bool SameTarget(const std::string& a, const std::string& b) {
  // Paths naming one existing file match first. Otherwise the file names, already alike in case,
  // match when their folders are equal without case or are one existing folder.
  if (platform::IsSameFile(a, b)) return true;
  const std::string folder_a = platform::FolderOf(a), folder_b = platform::FolderOf(b);
  return platform::EqualNoCase(folder_a, folder_b) || platform::IsSameFile(folder_a, folder_b);
}

}  // namespace

std::vector<std::string> OutputsOf(const std::string& output_base, OutputKinds kinds) {
  std::vector<std::string> outputs;
  if (kinds.wav) outputs.push_back(output_base + ".wav");
  if (kinds.mp3) outputs.push_back(output_base + ".mp3");
  return outputs;
}

std::string RefusalText(const OutputClash& clash) {
  switch (clash.kind) {
    case OutputClash::Kind::kNone: break;
    case OutputClash::Kind::kOverAnotherRecording:
      return clash.output + " is another recording of this run; not converted";
    case OutputClash::Kind::kMadeEarlier:
      return clash.output + " is made from an earlier recording of this run; not converted";
  }
  return std::string();
}

OutputClashFinder::OutputClashFinder(const std::vector<std::string>& all_recordings, OutputKinds kinds)
    : kinds_(kinds) {
  // Every recording of the run is known up front, so an output is refused even over a recording
  // converted later.
  for (const std::string& recording : all_recordings) Add(recordings_, recording);
}

void OutputClashFinder::Add(NameMap& map, const std::string& path) { map.emplace(NameKey(path), path); }

OutputClash OutputClashFinder::Check(const std::string& recording, const std::string& output_base) {
  const std::vector<std::string> outputs = OutputsOf(output_base, kinds_);
  OutputClash clash = {OutputClash::Kind::kNone, std::string()};
  for (const std::string& output : outputs) {
    const auto range = recordings_.equal_range(NameKey(output));
    for (auto other = range.first; other != range.second && clash.kind == OutputClash::Kind::kNone; ++other) {
      // The recording itself is not counted as another recording.
      if (!platform::IsSameFile(other->second, recording) && SameTarget(output, other->second)) {
        clash = {OutputClash::Kind::kOverAnotherRecording, output};
      }
    }
    if (clash.kind != OutputClash::Kind::kNone) break;
  }
  // Earlier outputs are checked only when no recording clash was found, so kOverAnotherRecording
  // wins.
  for (const std::string& output : outputs) {
    if (clash.kind != OutputClash::Kind::kNone) break;
    const auto range = outputs_.equal_range(NameKey(output));
    for (auto taken = range.first; taken != range.second; ++taken) {
      if (SameTarget(output, taken->second)) {
        clash = {OutputClash::Kind::kMadeEarlier, output};
        break;
      }
    }
  }
  // Outputs count as made even when a clash is returned, so later recordings still meet them.
  for (const std::string& output : outputs) Add(outputs_, output);
  return clash;
}

}  // namespace converter
