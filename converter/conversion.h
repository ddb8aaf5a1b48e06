#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "converter/conversion_ui.h"
#include "converter/converter_texts.h"
#include "converter/recording_file.h"
#include "platform/file_ops.h"
#include "platform/output_file.h"
#include "platform/process.h"

namespace converter {

// The MP3's bit rate when none is chosen, in kbit/s.
constexpr int kDefaultMp3BitrateKbps = 32;

// Where a conversion finds its programs and keeps its scratch files.
struct ConverterSetup {
  std::string program_folder;  // checked for the decoder programs
  std::string child_folder;    // the child programs are started from here
  // Ends in a separator. Empty: each converter makes a private folder of its
  // own in the system's temporary folder as it first needs one, and removes
  // it with everything in it when it goes, so that several converters can
  // run side by side.
  std::string temp_folder;
  bool wav_output = true;
  bool mp3_output = false;
  // The children's messages go to a file in the temporary folder, so that a
  // failure can be told with the child's own reason; otherwise they are
  // discarded.
  bool keep_child_messages = false;
  // Where the outputs go: beside the recording when empty, else into this
  // folder, which is made when missing.
  std::string output_folder;
  int mp3_bitrate_kbps = kDefaultMp3BitrateKbps;
  // The outputs get the recording's modification time, and the MP3 a tag
  // with the recording's name and date.
  bool dated_outputs = false;
};

// The record of what the last conversion produced.
struct ConversionOutput {
  std::string output_path;  // the last file made; empty when there is none
  std::string time_text;    // its duration as h:mm:ss
  double duration = 0;      // in seconds
  std::string wav_path;     // the WAV file put into place; empty when none was
  std::string mp3_path;     // the MP3 file put into place; empty when none was
  std::uint64_t skipped_bytes = 0;  // at the end of the recording: no whole block
};

// How a conversion ended.
enum class ConversionOutcome {
  kConverted,   // every output asked for is in place
  // It ran to its end, but the MP3 asked for was not made or could not go
  // into place (told); output() names what did go into place.
  kMp3Missing,
  kFailed,   // it ended early: told, unless a decoder abandoned it
  kStopped,  // the run was asked to stop; nothing more was told
};

// The outputs' path without their extension: the recording's path without
// its own, or with an output folder the recording's name in that folder.
std::string OutputBase(const std::string& recording_path, const std::string& output_folder);

// A duration in whole seconds (truncated) as "%d:%02d:%02d".
std::string FormatDuration(double seconds);

// Turns recordings into WAV and MP3 files beside them by running the decoder
// and encoder programs, and reports every failure through the user interface.
class Converter {
 public:
  Converter(const ConverterSetup& setup, const ConverterTexts& texts, ConversionUi& ui,
            platform::ProcessLauncher& launcher);
  ~Converter();
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // True when osprey, kestrel and merlin are all in the program folder;
  // otherwise names the first one missing.
  bool CheckDecoderPrograms();
  // The same test for one program, by its plain name ("plover").
  bool CheckProgram(const std::string& name);

  // Every output is made in the temporary folder and copied into place whole,
  // so that a failed or stopped conversion leaves older outputs as they were;
  // the WAV and the MP3 go into place together at the end, and neither does
  // when the MP3 was asked for and failed.
  ConversionOutcome ConvertRecording(const std::string& recording_path);

  // Starts the decoder of a kind on the bitstream; true on exit code 0.
  bool RunDecoder(const std::string& bitstream_path, const std::string& wav_path, RecordingKind kind);
  bool CopyWavOutput(const std::string& temp_wav_path, const std::string& base_name);
  // Encodes the MP3 in the temporary folder and, when plover succeeded and
  // its length matches the WAV's, copies it beside the recording.
  void EncodeMp3(const std::string& temp_wav_path, const std::string& base_name);

  const ConversionOutput& output() const { return output_; }

  // The path of the program `name` in `folder` ("kestrel.exe" on Windows),
  // where platform::ProgramPath is the running program's own.
  static std::string ProgramInFolder(const std::string& folder, const std::string& name);

 private:
  enum class ChildResult { kSucceeded, kFailed, kAbandoned };

  // The pipeline itself: true when it ran to its end (even if the MP3 stage
  // failed).
  bool RunPipeline(const std::string& recording_path);

  // Starts a program on two files and waits for it; false, with the error
  // code kept, when it cannot be started.
  bool RunChild(const std::string& program, const std::vector<std::string>& options, const std::string& input,
                const std::string& output, ConverterText stage, std::uint32_t* exit_code);
  // The exit-code rule of the decoders: 0 succeeds, 262 abandons the
  // conversion silently, anything else fails with a message.
  ChildResult RunDecoderChild(const std::string& program, const std::string& input,
                              const std::string& wav_path, ConverterText stage);
  // Refuses a recording that is no regular file, is held by another program,
  // or would be overwritten by one of its own outputs.
  bool CheckRecording(const std::string& recording_path, const std::string& base_name);
  // Refuses, before any work, a recording of an extracted kind whose blocks
  // hold no audio or more than a WAV file can.
  bool CheckAudioSize(const std::string& recording_path, RecordingKind kind);
  // Copies a finished file from the temporary folder to a temporary name
  // beside its target (on the same volume, gives it that second name), ready
  // to go into place; false, with the failure shown, when it cannot be.
  bool PrepareOutput(const std::string& made, const std::string& target, platform::OutputFile* output);
  // Puts the outputs made ready into place together at the end of a
  // conversion, or none of them when a stop has been requested; false when
  // stopped, or when the WAV could not go into place (shown).
  bool PlaceOutputs();
  // The child's last line of output, or what its exit code says, after the
  // child's name; the child's own naming of itself and of its input or
  // output file are left out (the message names the recording).
  std::string ChildReason(const std::string& program, std::uint32_t exit_code, const std::string& input,
                          const std::string& output);
  // Why the temporary folder takes no more (full, read-only), found by
  // writing to it; empty when it can be written.
  std::string FullScratchFolderReason();
  // plover's options: the bit rate, and with dated outputs the tag.
  std::vector<std::string> EncoderOptions(const std::string& base_name) const;
  // Gives a finished scratch output the recording's time, with dated
  // outputs; false, with the failure shown, when it cannot.
  bool DateOutput(const std::string& made);
  // Makes the private scratch folder when the setup names none; false, with
  // the failure shown, when it cannot be made.
  bool MakeScratchFolder();
  // Shows the system's text for the code of the last failed call, if any,
  // and to the terminal the reason with `what` in front.
  void ReportSystemError(const std::string& what);

  ConverterSetup setup_;
  std::string own_scratch_folder_;  // made by this converter; empty when none
  platform::FileTime recording_time_{0, 0};  // with dated outputs
  const ConverterTexts& texts_;
  ConversionUi& ui_;
  platform::ProcessLauncher& launcher_;
  ConversionOutput output_;
  platform::OutputFile wav_output_;  // made ready, not yet in place
  platform::OutputFile mp3_output_;
  std::uint32_t error_code_ = 0;
  int child_signal_ = 0;  // that ended the last child; 0 when it ended by itself
  bool abandoned_ = false;
};

}  // namespace converter
