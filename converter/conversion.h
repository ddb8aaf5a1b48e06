#pragma once
#include <cstdint>
#include <string>

#include "converter/conversion_ui.h"
#include "converter/recording.h"
#include "converter/text_table.h"
#include "platform/process.h"

namespace converter {

// Where a conversion finds its programs and keeps its scratch files.
struct ConverterSetup {
  std::string program_folder;  // checked for the decoder programs
  std::string child_folder;    // the child programs are started from here
  std::string temp_folder;     // ends in a separator
  bool wav_output = true;
  bool mp3_output = false;
};

// The record of what the last conversion produced.
struct ConversionOutput {
  std::string output_path;  // the last file made; empty when there is none
  std::string time_text;    // its duration as h:mm:ss
  double duration = 0;      // in seconds
};

// The recording path without the extension of its file name. A name without
// one keeps the whole path, so the outputs stay beside the recording.
std::string BaseName(const std::string& recording_path);

// A duration in whole seconds (truncated) as "%d:%02d:%02d".
std::string FormatDuration(double seconds);

// Turns recordings into WAV and MP3 files beside them by running the decoder
// and encoder programs, and reports every failure through the user interface.
class Converter {
 public:
  Converter(const ConverterSetup& setup, const TextTable& texts, ConversionUi& ui,
            platform::ProcessLauncher& launcher);

  // True when osprey, kestrel and merlin are all in the program folder;
  // otherwise names the first one missing.
  bool CheckDecoderPrograms();

  // True when the pipeline ran to its end (even if the MP3 check failed).
  bool ConvertRecording(const std::string& recording_path);

  // Starts the decoder of a kind on the bitstream; true on exit code 0.
  bool RunDecoder(const std::string& bitstream_path, const std::string& wav_path, int kind);
  bool CopyWavOutput(const std::string& temp_wav_path, const std::string& base_name);
  // True when plover was started; its exit code is not examined.
  bool EncodeMp3(const std::string& temp_wav_path, const std::string& base_name);

  const ConversionOutput& output() const { return output_; }

  // The path of a child program in a folder ("kestrel.exe" on Windows).
  static std::string ProgramPath(const std::string& folder, const std::string& name);

 private:
  enum class ChildResult { kSucceeded, kFailed, kAbandoned };

  // Starts a program and waits for it; false, with the error code kept, when
  // it cannot be started.
  bool RunChild(const std::string& program, const std::string& arguments, TextKey stage,
                std::uint32_t* exit_code);
  // The exit-code rule of the decoders: 0 succeeds, 262 abandons the
  // conversion silently, anything else fails with a message.
  ChildResult RunDecoderChild(const std::string& program, const std::string& input,
                              const std::string& wav_path, TextKey stage);
  // Shows the system's text for the code of the last failed call, if any.
  void ReportSystemError();

  ConverterSetup setup_;
  const TextTable& texts_;
  ConversionUi& ui_;
  platform::ProcessLauncher& launcher_;
  ConversionOutput output_;
  std::uint32_t error_code_ = 0;
  bool abandoned_ = false;
};

}  // namespace converter
