#pragma once
#include <string>
#include <vector>

namespace converter {

// The kinds of file a run makes beside each recording.
struct OutputKinds {
  bool wav;
  bool mp3;
};

// The files a recording would make: NAME.wav and NAME.mp3 beside it.
std::vector<std::string> OutputsOf(const std::string& recording, OutputKinds kinds);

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

// The first clash of `recording`'s outputs: one that is another recording of
// `all`, or else one that a recording of `earlier` makes too. Two names clash
// when they are one existing file, or one name in one folder. (An output that
// is the recording itself is the converter's own refusal.)
OutputClash FindOutputClash(const std::string& recording, const std::vector<std::string>& earlier,
                            const std::vector<std::string>& all, OutputKinds kinds);

}  // namespace converter
