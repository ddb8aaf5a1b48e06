#pragma once
#include <string>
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

// The first clash of the outputs of `recording` (made from `output_base`):
// one that is another recording of `all`, or else one that an earlier
// recording makes too (from a base of `earlier_bases`). Two names clash when
// they are one existing file, or one name in one folder, a folder that may
// not exist yet. (An output that is the recording itself is the converter's
// own refusal.)
OutputClash FindOutputClash(const std::string& recording, const std::string& output_base,
                            const std::vector<std::string>& earlier_bases, const std::vector<std::string>& all,
                            OutputKinds kinds);

}  // namespace converter
