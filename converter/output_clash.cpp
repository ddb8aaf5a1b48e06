#include "converter/output_clash.h"

#include "platform/file_ops.h"
#include "platform/path.h"

namespace converter {

namespace {

bool SameTarget(const std::string& a, const std::string& b) {
  return platform::IsSameFile(a, b) || (platform::SameFileName(platform::FileNameOf(a), platform::FileNameOf(b)) &&
                                        platform::IsSameFile(platform::FolderOf(a), platform::FolderOf(b)));
}

}  // namespace

std::vector<std::string> OutputsOf(const std::string& recording, OutputKinds kinds) {
  std::vector<std::string> outputs;
  if (kinds.wav) outputs.push_back(platform::WithoutExtension(recording) + ".wav");
  if (kinds.mp3) outputs.push_back(platform::WithoutExtension(recording) + ".mp3");
  return outputs;
}

OutputClash FindOutputClash(const std::string& recording, const std::vector<std::string>& earlier,
                            const std::vector<std::string>& all, OutputKinds kinds) {
  const std::vector<std::string> outputs = OutputsOf(recording, kinds);
  for (const std::string& output : outputs) {
    for (const std::string& other : all) {
      if (!platform::IsSameFile(other, recording) && SameTarget(output, other)) {
        return {OutputClash::Kind::kOverAnotherRecording, output};
      }
    }
  }
  for (const std::string& output : outputs) {
    for (const std::string& other : earlier) {
      for (const std::string& taken : OutputsOf(other, kinds)) {
        if (SameTarget(output, taken)) return {OutputClash::Kind::kMadeEarlier, output};
      }
    }
  }
  return {OutputClash::Kind::kNone, std::string()};
}

}  // namespace converter
