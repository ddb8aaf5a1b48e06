#pragma once
#include <string>
#include <unordered_map>
#include <vector>

namespace converter {

// The kinds of file a run makes beside each recording.
struct OutputKinds {
  bool wav;
  bool mp3;
};

// The files a recording makes from the base of its outputs: BASE.wav and
// BASE.mp3 (the recording's path without its extension, unless the outputs
// go to a folder of their own).
std::vector<std::string> OutputsOf(const std::string& output_base, OutputKinds kinds);

// An output of a recording that would destroy another piece of the run.
struct OutputClash {
  enum class Kind {
    kNone,
    kOverAnotherRecording,  // with --mp3, memo.rec would overwrite the recording memo.mp3
    kMadeEarlier,           // A001.rec and A001.act would both write A001.wav
  };
  Kind kind;
  std::string output;  // the output in question
};

// Why a recording with the clash is not converted, naming the output; empty
// for none.
std::string RefusalText(const OutputClash& clash);

// Finds the clashes among the outputs of a run's recordings, taken in their
// order. Two names clash when they are one existing file, or one name in one
// folder, a folder that may not exist yet; names that differ only in the
// case of their letters clash too, as on the player's FAT disk and on
// Windows. Names are kept by their file name in one case, so that only names
// alike are compared as files and a run of thousands of recordings is
// checked in a moment.
class OutputClashFinder {
 public:
  OutputClashFinder(const std::vector<std::string>& all_recordings, OutputKinds kinds);

  // The first clash of the outputs of `recording` (made from `output_base`):
  // one that is another recording of the run, or else one that an earlier
  // recording makes too. The outputs then count as made. (An output that is
  // the recording itself is the converter's own refusal.)
  OutputClash Check(const std::string& recording, const std::string& output_base);

 private:
  using NameMap = std::unordered_multimap<std::string, std::string>;  // folded file name to path
  static void Add(NameMap& map, const std::string& path);

  OutputKinds kinds_;
  NameMap recordings_;
  NameMap outputs_;
};

}  // namespace converter
