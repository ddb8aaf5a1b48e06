#include "converter/output_clash.h"

#include "platform/file_ops.h"
#include "platform/path.h"

namespace converter {

namespace {

bool SameTarget(const std::string& a, const std::string& b) {
  if (platform::IsSameFile(a, b)) return true;
  if (!platform::SameFileName(platform::FileNameOf(a), platform::FileNameOf(b))) return false;
  const std::string folder_a = platform::FolderOf(a), folder_b = platform::FolderOf(b);
  return platform::SameFileName(folder_a, folder_b) || platform::IsSameFile(folder_a, folder_b);
}

}  // namespace

std::vector<std::string> OutputsOf(const std::string& output_base, OutputKinds kinds) {
  std::vector<std::string> outputs;
  if (kinds.wav) outputs.push_back(output_base + ".wav");
  if (kinds.mp3) outputs.push_back(output_base + ".mp3");
  return outputs;
}

OutputClash FindOutputClash(const std::string& recording, const std::string& output_base,
                            const std::vector<std::string>& earlier_bases, const std::vector<std::string>& all,
                            OutputKinds kinds) {
  const std::vector<std::string> outputs = OutputsOf(output_base, kinds);
  for (const std::string& output : outputs) {
    for (const std::string& other : all) {
      if (!platform::IsSameFile(other, recording) && SameTarget(output, other)) {
        return {OutputClash::Kind::kOverAnotherRecording, output};
      }
    }
  }
  for (const std::string& output : outputs) {
    for (const std::string& other : earlier_bases) {
      for (const std::string& taken : OutputsOf(other, kinds)) {
        if (SameTarget(output, taken)) return {OutputClash::Kind::kMadeEarlier, output};
      }
    }
  }
  return {OutputClash::Kind::kNone, std::string()};
}

}  // namespace converter
