#include "converter/conversion.h"

#include <cctype>
#include <cstdio>

#include "converter/duration.h"
#include "platform/file_ops.h"
#include "platform/system_info.h"

namespace converter {

namespace {

// A decoder's exit code that abandons the conversion without a word.
const std::uint32_t kAbandonExitCode = 262;
// The MP3 may play this many whole seconds longer or shorter than the WAV.
const long kMp3Tolerance = 2;

const char* const kDecoderPrograms[] = {"osprey", "kestrel", "merlin"};

std::string ProgramFileName(const std::string& name) {
#ifdef _WIN32
  return name + ".exe";
#else
  return name;
#endif
}

// The name the missing-program message gives: "OSPREY.exe" on Windows.
std::string ProgramDisplayName(const std::string& name) {
#ifdef _WIN32
  std::string upper = name;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return ProgramFileName(upper);
#else
  return ProgramFileName(name);
#endif
}

// The folder goes where the text has its placeholder, or in front of a text
// without one. Only "%s" is replaced: the text may come from an ini file and
// is never used as a format.
std::string WithFolder(const std::string& text, const std::string& folder) {
  std::string::size_type placeholder = text.find("%s");
  if (placeholder == std::string::npos) return folder + text;
  return text.substr(0, placeholder) + folder + text.substr(placeholder + 2);
}

std::string Trim(const std::string& text) {
  std::string::size_type first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

std::string BaseName(const std::string& recording_path) {
  std::string::size_type name_start = recording_path.find_last_of(
      std::string("/") + platform::PathSeparator());
  name_start = name_start == std::string::npos ? 0 : name_start + 1;
  std::string::size_type dot = recording_path.rfind('.');
  if (dot == std::string::npos || dot < name_start) return recording_path;
  return recording_path.substr(0, dot);
}

std::string FormatDuration(double seconds) {
  long s = static_cast<long>(seconds);
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", s / 3600, (s % 3600) / 60, s % 60);
  return text;
}

std::string Converter::ProgramPath(const std::string& folder, const std::string& name) {
  return folder + platform::PathSeparator() + ProgramFileName(name);
}

Converter::Converter(const ConverterSetup& setup, const TextTable& texts, ConversionUi& ui,
                     platform::ProcessLauncher& launcher)
    : setup_(setup), texts_(texts), ui_(ui), launcher_(launcher) {}

bool Converter::CheckDecoderPrograms() {
  for (const char* name : kDecoderPrograms) {
    std::string display = ProgramDisplayName(name);
    if (!platform::IsReadableFile(setup_.program_folder + platform::PathSeparator() + display)) {
      ui_.ShowMessage(display + "\n" + WithFolder(texts_[kNotFindExeFile], setup_.program_folder),
                      MessageIcon::kNone);
      return false;
    }
  }
  return true;
}

void Converter::ReportSystemError() {
  if (error_code_ != 0) ui_.ShowMessage(platform::ErrorMessageText(error_code_), MessageIcon::kNone);
}

bool Converter::RunChild(const std::string& program, const std::string& arguments, TextKey stage,
                         std::uint32_t* exit_code) {
  std::string command_line =
      platform::QuoteArgument(ProgramPath(setup_.child_folder, program)) + " " + arguments;
  std::unique_ptr<platform::Process> child = launcher_.Start(command_line);
  if (!child) {
    error_code_ = platform::LastErrorCode();
    return false;
  }
  error_code_ = 0;
  *exit_code = ui_.WaitForChild(texts_[stage], *child);
  if (*exit_code == kAbandonExitCode && child->Poll() == platform::Process::State::kRunning) {
    child->Terminate();
  }
  return true;
}

Converter::ChildResult Converter::RunDecoderChild(const std::string& program, const std::string& input,
                                                  const std::string& wav_path, TextKey stage) {
  std::uint32_t exit_code = 0;
  if (!RunChild(program, platform::QuoteArgument(input) + " " + platform::QuoteArgument(wav_path), stage,
                &exit_code)) {
    return ChildResult::kFailed;
  }
  if (exit_code == kAbandonExitCode) return ChildResult::kAbandoned;
  if (exit_code != 0) {
    ui_.ShowMessage(texts_[kConvertErr], MessageIcon::kNone);
    return ChildResult::kFailed;
  }
  return ChildResult::kSucceeded;
}

bool Converter::RunDecoder(const std::string& bitstream_path, const std::string& wav_path, int kind) {
  abandoned_ = false;
  const char* program = kind == kKindShortRecords80 || kind == kKindShortRecords81 ? "osprey"
                        : kind == kKindLongRecords                                ? "kestrel"
                                                                                  : nullptr;
  if (!program) return false;
  ChildResult result = RunDecoderChild(program, bitstream_path, wav_path, kBinToPcm);
  abandoned_ = result == ChildResult::kAbandoned;
  return result == ChildResult::kSucceeded;
}

bool Converter::CopyWavOutput(const std::string& temp_wav_path, const std::string& base_name) {
  std::string target = base_name + ".wav";
  if (!platform::CopyFileReplacing(temp_wav_path, target)) {
    error_code_ = platform::LastErrorCode();
    return false;
  }
  output_.output_path = target;
  return true;
}

bool Converter::EncodeMp3(const std::string& temp_wav_path, const std::string& base_name) {
  std::string target = base_name + ".mp3";
  std::uint32_t exit_code = 0;
  if (!RunChild("plover",
                "-b 32 " + platform::QuoteArgument(temp_wav_path) + " " + platform::QuoteArgument(target),
                kPcmToMp3, &exit_code)) {
    return false;
  }
  output_.output_path = target;
  return true;
}

bool Converter::ConvertRecording(const std::string& recording_path) {
  ui_.SetPlayerFile(std::string());
  int kind = DetectRecordingKind(recording_path);
  if (kind == kKindUnsupported) {
    ui_.ShowMessage(texts_[kBadFormatFile], MessageIcon::kError);
    return false;
  }
  const std::string base_name = BaseName(recording_path);
  std::string temp_wav_path;
  if (kind == kKindShortRecords80 || kind == kKindShortRecords81 || kind == kKindLongRecords) {
    const std::string bitstream_path = setup_.temp_folder + "temp.sbs";
    temp_wav_path = setup_.temp_folder + "temp.wav";
    int extracted = ExtractBitstream(recording_path, bitstream_path, texts_[kActToBin], ui_);
    if (extracted != kExtractDone) {
      // A failure inside the block loop has been described already.
      error_code_ = extracted == kExtractFileError ? 0 : platform::LastErrorCode();
      ReportSystemError();
      return false;
    }
    if (!RunDecoder(bitstream_path, temp_wav_path, kind)) {
      if (!abandoned_) ReportSystemError();
      return false;
    }
    platform::RemoveFile(bitstream_path);
  } else {
    temp_wav_path = setup_.temp_folder + "tmp.wav";
    ChildResult result = RunDecoderChild("merlin", recording_path, temp_wav_path, kActToPcm);
    if (result != ChildResult::kSucceeded) {
      if (result == ChildResult::kFailed) ReportSystemError();
      return false;
    }
  }

  double duration = 0;
  if (setup_.wav_output) {
    if (!CopyWavOutput(temp_wav_path, base_name)) {
      ReportSystemError();
      output_.output_path.clear();
      return false;
    }
    duration = MeasureDuration(temp_wav_path);
  }
  if (setup_.mp3_output) {
    double wav_duration = MeasureDuration(temp_wav_path);
    if (EncodeMp3(temp_wav_path, base_name)) {
      duration = MeasureDuration(output_.output_path);
      long difference = static_cast<long>(duration - wav_duration);
      if (difference > kMp3Tolerance || difference < -kMp3Tolerance) {
        ui_.ShowMessage(texts_[kConvertErr], MessageIcon::kNone);
        platform::RemoveFile(output_.output_path);
        output_.output_path.clear();
      }
    }
  }
  platform::RemoveFile(temp_wav_path);

  output_.output_path = Trim(output_.output_path);
  if (!output_.output_path.empty()) ui_.SetPlayerFile(output_.output_path);
  output_.duration = duration;
  output_.time_text = FormatDuration(duration);
  return true;
}

}  // namespace converter
