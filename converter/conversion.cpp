#include "converter/conversion.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "converter/duration.h"
#include "converter/mp3_tag.h"
#include "media/wav_header.h"
#include "platform/file_open.h"
#include "platform/file_ops.h"
#include "platform/path.h"
#include "platform/scoped_file.h"
#include "platform/process.h"
#include "platform/system_info.h"
#include "platform/text.h"

namespace converter {

namespace {

// A decoder's exit code that abandons the conversion without a word.
const std::uint32_t kAbandonExitCode = 262;
// The MP3 may play this many whole seconds longer or shorter than the WAV.
const long kMp3Tolerance = 2;

// The scratch files in the temporary folder. The records extracted for
// either decoder, osprey's 10-byte ones too, go to one bitstream file, named
// after kestrel's sbs format as the decoders' command lines have always had
// it; the extracted kinds' decoders write one WAV, merlin another.
const char kBitstreamFile[] = "temp.sbs";
const char kDecodedWav[] = "temp.wav";
const char kWholeDecodedWav[] = "tmp.wav";
// plover's MP3 before it is checked and copied into place, and the children's
// messages.
const char kEncodedMp3[] = "temp.mp3";
const char kChildMessages[] = "child.txt";

// The name the missing-program message gives: "OSPREY.exe" on Windows.
std::string ProgramDisplayName(const std::string& name) {
#ifdef _WIN32
  return platform::ProgramFileName(platform::ToUpperAscii(name));
#else
  return platform::ProgramFileName(name);
#endif
}

// The folder goes where the text has its placeholder, or in front of a text
// without one (the Chinese texts read so).
std::string WithFolder(const std::string& text, const std::string& folder) {
  if (text.find("%1") == std::string::npos) return folder + text;
  return platform::FillIn(text, {folder});
}

}  // namespace

std::string OutputBase(const std::string& recording_path, const std::string& output_folder) {
  const std::string beside = platform::WithoutExtension(recording_path);
  if (output_folder.empty()) return beside;
  return platform::JoinPath(output_folder, platform::FileNameOf(beside));
}

std::string FormatDuration(double seconds) {
  long s = static_cast<long>(seconds);
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", s / 3600, (s % 3600) / 60, s % 60);
  return text;
}

std::string Converter::ProgramInFolder(const std::string& folder, const std::string& name) {
  return platform::JoinPath(folder, platform::ProgramFileName(name));
}

Converter::Converter(const ConverterSetup& setup, const ConverterTexts& texts, ConversionUi& ui,
                     platform::ProcessLauncher& launcher)
    : setup_(setup), texts_(texts), ui_(ui), launcher_(launcher) {}

Converter::~Converter() {
  if (!own_scratch_folder_.empty()) platform::RemoveFolderTree(own_scratch_folder_);
}

bool Converter::MakeScratchFolder() {
  if (!setup_.temp_folder.empty()) return true;
  if (!platform::CreateUniqueFolder(platform::TempFolder(), "voxconv-", &own_scratch_folder_)) {
    error_code_ = platform::LastErrorCode();
    ReportSystemError("cannot create a temporary folder in " + platform::TempFolder());
    return false;
  }
  setup_.temp_folder = own_scratch_folder_;
  return true;
}

bool Converter::CheckDecoderPrograms() {
  for (const char* name : DecoderPrograms()) {
    if (!CheckProgram(name)) return false;
  }
  return true;
}

bool Converter::CheckProgram(const std::string& name) {
  std::string display = ProgramDisplayName(name);
  if (platform::IsReadableFile(platform::JoinPath(setup_.program_folder, display))) return true;
  ui_.ShowMessage(display + "\n" + WithFolder(texts_[ConverterText::kNotFindExeFile], setup_.program_folder),
                  MessageIcon::kNone);
  return false;
}

void Converter::ReportSystemError(const std::string& what) {
  const std::string text = error_code_ != 0 ? platform::ErrorMessageText(error_code_) : std::string();
  ui_.ShowFailure(text, MessageIcon::kNone, text.empty() ? what : what + ": " + text);
}

std::string Converter::ChildReason(const std::string& program, std::uint32_t exit_code, const std::string& input,
                                   const std::string& output) {
  // A child ended by a signal says nothing more: its last line would be a
  // scrap of its progress.
  if (child_signal_ != 0) {
    const std::string text = platform::SignalText(child_signal_);
    return program + " was ended by signal " + std::to_string(child_signal_) + (text.empty() ? "" : " (" + text + ")");
  }
  // Its messages go to the temporary folder too: a full one keeps a part of
  // them at most, and the folder is the reason.
  const std::string full = FullScratchFolderReason();
  if (!full.empty()) return program + " ended with status " + std::to_string(exit_code) + ": " + full;
  std::string messages;
  if (setup_.keep_child_messages) {
    // Only the end matters: the last line that says something.
    const std::string path = setup_.temp_folder + kChildMessages;
    const std::uint64_t kTail = 4096;
    std::uint64_t size = 0;
    platform::ScopedFile file(platform::OpenFile(path, "rb"));
    if (file && platform::FileSize(path, &size) && size > kTail) {
      platform::SeekStream(file.get(), static_cast<std::int64_t>(size - kTail), SEEK_SET);
    }
    char buffer[kTail];
    const std::size_t got = file ? std::fread(buffer, 1, sizeof buffer, file.get()) : 0;
    messages.assign(buffer, got);
  }
  // The child's own last line: one that a line end closes. A counter ends
  // in '\r', and a piece after the last line end was cut off.
  std::string line, piece;
  for (char c : messages) {
    if (c == '\r' || c == '\n') {
      if (c == '\n' && !platform::Trim(piece).empty()) line = platform::Trim(piece);
      piece.clear();
    } else {
      piece += c;
    }
  }
  if (line.empty()) return program + " ended with status " + std::to_string(exit_code);
  // "PROGRAM_PATH: FILE: reason" (or "PROGRAM - reason") becomes
  // "program: reason": the path of a program or a scratch file says nothing.
  const std::string path = ProgramInFolder(setup_.child_folder, program);
  for (const std::string& lead : {path + ": ", path + " - ", program + ": ", program + " - "}) {
    if (line.compare(0, lead.size(), lead) == 0) {
      line.erase(0, lead.size());
      break;
    }
  }
  for (const std::string& file : {input, output}) {
    const std::string lead = platform::PathArgument(file).text + ": ";
    if (line.compare(0, lead.size(), lead) == 0) line.erase(0, lead.size());
  }
  return program + ": " + line;
}

std::string Converter::FullScratchFolderReason() {
  const std::string probe = setup_.temp_folder + "space.probe";
  std::uint32_t error = 0;
  {
    platform::ScopedFile file(platform::CreateNewFile(probe));
    static const char kBlock[1 << 16] = {};
    if (!file || !platform::WriteChunk(file.get(), kBlock, sizeof kBlock) || std::fflush(file.get()) != 0) {
      error = platform::LastErrorCode();
    }
  }
  platform::RemoveFile(probe);
  if (error == 0) return std::string();
  return "the temporary folder " + setup_.temp_folder + " cannot be written (" + platform::ErrorMessageText(error) +
         ")";
}

bool Converter::RunChild(const std::string& program, const std::vector<std::string>& options,
                         const std::string& input, const std::string& output, ConverterText stage,
                         std::uint32_t* exit_code) {
  platform::Command command = {platform::PathArgument(ProgramInFolder(setup_.child_folder, program))};
  command.insert(command.end(), options.begin(), options.end());
  command.push_back(platform::PathArgument(input));
  command.push_back(platform::PathArgument(output));
  std::unique_ptr<platform::Process> child =
      setup_.keep_child_messages ? launcher_.StartWithOutputFile(command, setup_.temp_folder + kChildMessages)
                                 : launcher_.Start(command);
  if (!child) {
    error_code_ = platform::LastErrorCode();
    return false;
  }
  error_code_ = 0;
  *exit_code = ui_.WaitForChild(texts_[stage], *child);
  child_signal_ = child->EndSignal();
  // A child whose wait ended early (its test failed, or the run stops) must
  // not go on writing while the pipeline moves on.
  if (child->Poll() == platform::Process::State::kRunning) child->Terminate();
  return true;
}

Converter::ChildResult Converter::RunDecoderChild(const std::string& program, const std::string& input,
                                                  const std::string& wav_path, ConverterText stage) {
  std::uint32_t exit_code = 0;
  if (!RunChild(program, {}, input, wav_path, stage, &exit_code)) {
    ReportSystemError("cannot start " + program);
    return ChildResult::kFailed;
  }
  if (exit_code == kAbandonExitCode || ui_.StopRequested()) return ChildResult::kAbandoned;
  if (exit_code != 0) {
    ui_.ShowFailure(texts_[ConverterText::kConvertErr], MessageIcon::kNone,
                    ChildReason(program, exit_code, input, wav_path));
    return ChildResult::kFailed;
  }
  return ChildResult::kSucceeded;
}

bool Converter::RunDecoder(const std::string& bitstream_path, const std::string& wav_path, RecordingKind kind) {
  abandoned_ = false;
  const RecordingKindRow* row = RowOfKind(kind);
  if (!row || !row->extracted()) return false;
  ChildResult result = RunDecoderChild(row->decoder, bitstream_path, wav_path, ConverterText::kBinToPcm);
  abandoned_ = result == ChildResult::kAbandoned;
  return result == ChildResult::kSucceeded;
}

bool Converter::PrepareOutput(const std::string& made, const std::string& target, platform::OutputFile* output) {
  if (platform::PrepareLinkOrCopy(made, target, output)) return true;
  error_code_ = platform::LastErrorCode();
  ReportSystemError("cannot write " + target);
  return false;
}

bool Converter::CopyWavOutput(const std::string& temp_wav_path, const std::string& base_name) {
  std::string target = base_name + ".wav";
  if (!PrepareOutput(temp_wav_path, target, &wav_output_)) return false;
  output_.output_path = target;
  output_.wav_path = target;
  return true;
}

bool Converter::PlaceOutputs() {
  if (ui_.StopRequested()) {
    wav_output_.Discard();
    mp3_output_.Discard();
    output_.wav_path.clear();
    output_.mp3_path.clear();
    return false;
  }
  // The MP3 goes into place right after the WAV and only after it, so that
  // a new pair never stands beside half of an old one.
  if (!output_.wav_path.empty() && !wav_output_.Commit()) {
    error_code_ = platform::LastErrorCode();
    ReportSystemError("cannot write " + output_.wav_path);
    mp3_output_.Discard();
    output_.wav_path.clear();
    output_.mp3_path.clear();
    return false;
  }
  if (!output_.mp3_path.empty() && !mp3_output_.Commit()) {
    error_code_ = platform::LastErrorCode();
    ReportSystemError("cannot write " + output_.mp3_path);
    output_.mp3_path.clear();
    output_.output_path = output_.wav_path;
  }
  return true;
}

void Converter::EncodeMp3(const std::string& temp_wav_path, const std::string& base_name) {
  const std::string target = base_name + ".mp3";
  const std::string made = setup_.temp_folder + kEncodedMp3;
  const double wav_duration = MeasureDuration(temp_wav_path);
  std::uint32_t exit_code = 0;
  if (setup_.keep_child_messages) ui_.WatchChildProgress(setup_.temp_folder + kChildMessages, 0);
  if (!RunChild("plover", EncoderOptions(base_name), temp_wav_path, made, ConverterText::kPcmToMp3, &exit_code)) {
    // The dialog says nothing here; the terminal names the program.
    const std::string reason = "no MP3 file was made: cannot start plover: " + platform::ErrorMessageText(error_code_);
    ui_.ShowFailure(std::string(), MessageIcon::kNone, reason);
    return;
  }
  if (ui_.StopRequested()) {
    platform::RemoveFile(made);
    return;
  }
  if (exit_code != 0) {
    ui_.ShowFailure(texts_[ConverterText::kConvertErr], MessageIcon::kNone,
                    "no MP3 file was made: " + ChildReason("plover", exit_code, temp_wav_path, made));
    platform::RemoveFile(made);
    return;
  }
  // A second guard: an MP3 whose length strays from the WAV's is not kept.
  // (A tag before the frames could hold bytes that look like a frame.)
  const double duration = setup_.dated_outputs ? PlaybackDuration(made) : MeasureDuration(made);
  const long difference = static_cast<long>(duration - wav_duration);
  if (difference > kMp3Tolerance || difference < -kMp3Tolerance) {
    ui_.ShowFailure(texts_[ConverterText::kConvertErr], MessageIcon::kNone,
                    "no MP3 file was made: it lasts " + FormatDuration(duration) + ", the WAV " +
                        FormatDuration(wav_duration));
  } else if (DateOutput(made) && PrepareOutput(made, target, &mp3_output_)) {
    output_.output_path = target;
    output_.mp3_path = target;
    output_.duration = duration;
  }
  platform::RemoveFile(made);
}

std::vector<std::string> Converter::EncoderOptions(const std::string& base_name) const {
  std::vector<std::string> options = {"-b", std::to_string(setup_.mp3_bitrate_kbps)};
  if (!setup_.dated_outputs) return options;
  // A time the system cannot tell leaves the tag its title only: no tag holds
  // a year 0.
  RecordingDate date{0, 0, 0, 0, 0};
  platform::CalendarTime time;
  if (platform::LocalCalendarTime(recording_time_.seconds, &time))
    date = {time.year, time.month, time.day, time.hour, time.minute};
  const std::vector<media::TagFrame> tag = RecordingTagFrames(platform::FileNameOf(base_name), date);
  const std::vector<std::string> tag_arguments = media::TagArguments(tag);
  options.insert(options.end(), tag_arguments.begin(), tag_arguments.end());
  return options;
}

bool Converter::DateOutput(const std::string& made) {
  if (!setup_.dated_outputs || platform::SetModificationTime(made, recording_time_)) return true;
  error_code_ = platform::LastErrorCode();
  ReportSystemError("cannot set the time of " + made);
  return false;
}

bool Converter::CheckRecording(const std::string& recording_path, const std::string& base_name) {
  switch (CheckRecordingFile(recording_path)) {
    case RecordingAccess::kReadable: break;
    case RecordingAccess::kNotRegular:
      ui_.ShowFailure(texts_[ConverterText::kBadFormatFile], MessageIcon::kError,
                      recording_path + ": not a regular file");
      return false;
    case RecordingAccess::kInUse: {
      const std::string text = recording_path + ": the file is in use by another program";
      ui_.ShowFailure(text, MessageIcon::kError, text);
      return false;
    }
    case RecordingAccess::kUnreadable: {
      const std::string reason = platform::ErrorMessageText(platform::LastErrorCode());
      ui_.ShowFailure(texts_[ConverterText::kBadFormatFile], MessageIcon::kError, recording_path + ": " + reason);
      return false;
    }
  }
  // A recording named like its own output (memo.mp3) would be replaced by
  // it; a FIFO or a device in an output's place would block the writer or
  // take the audio somewhere else.
  const struct {
    const char* extension;
    bool wanted;
  } outputs[] = {{".wav", setup_.wav_output}, {".mp3", setup_.mp3_output}};
  for (const auto& output : outputs) {
    const std::string target = base_name + output.extension;
    platform::FileKind kind = platform::FileKind::kMissing;
    std::string problem;
    if (!output.wanted) continue;
    if (platform::IsSameFile(target, recording_path)) {
      problem = "is the recording itself; it is not overwritten";
    } else if (platform::GetFileKind(target, &kind) && kind == platform::FileKind::kOther) {
      problem = "not a regular file (a FIFO or a device); nothing is written to it";
    }
    if (!problem.empty()) {
      const std::string text = target + ": " + problem;
      ui_.ShowFailure(text, MessageIcon::kError, text);
      return false;
    }
  }
  return true;
}

bool Converter::CheckAudioSize(const std::string& recording_path, RecordingKind kind) {
  std::uint64_t size = 0;
  platform::FileSize(recording_path, &size);
  const std::uint64_t audio = DecodedAudioBytes(kind, size);
  std::string problem;
  if (audio == 0) {
    problem = "holds no audio: no whole 512-byte block after its header; nothing is written";
  } else if (audio > kMostWavAudioBytes) {
    // Rounded up, so that it never reads as the limit itself. The MP3, too,
    // is made from a WAV file the decoder writes first.
    problem = std::string(setup_.wav_output ? "its WAV file" : "it") + " would last " +
              FormatDuration(std::ceil(static_cast<double>(audio) / media::kWavBytesPerSecond)) +
              ", longer than a WAV file can hold (" +
              FormatDuration(static_cast<double>(kMostWavAudioBytes) / media::kWavBytesPerSecond) + ", 4 GiB" +
              (setup_.wav_output ? "" : ", and the MP3 is made from one") + "); it is not converted";
  }
  if (problem.empty()) return true;
  const std::string text = recording_path + ": " + problem;
  ui_.ShowFailure(text, MessageIcon::kError, text);
  return false;
}

ConversionOutcome Converter::ConvertRecording(const std::string& recording_path) {
  const bool ran_to_its_end = RunPipeline(recording_path);
  if (ui_.StopRequested()) return ConversionOutcome::kStopped;
  if (!ran_to_its_end) return ConversionOutcome::kFailed;
  if (setup_.mp3_output && output_.mp3_path.empty()) return ConversionOutcome::kMp3Missing;
  return ConversionOutcome::kConverted;
}

bool Converter::RunPipeline(const std::string& recording_path) {
  ui_.SetPlayerFile(std::string());
  output_ = ConversionOutput();
  const std::string base_name = OutputBase(recording_path, setup_.output_folder);
  if (!CheckRecording(recording_path, base_name) || !MakeScratchFolder()) return false;
  if (setup_.dated_outputs && !platform::GetModificationTime(recording_path, &recording_time_)) {
    error_code_ = platform::LastErrorCode();
    ReportSystemError("cannot read the time of " + recording_path);
    return false;
  }
  if (!setup_.output_folder.empty() && !platform::CreateFolderTree(setup_.output_folder)) {
    error_code_ = platform::LastErrorCode();
    // A link that leads nowhere "exists" to the system; say what it is.
    std::error_code unread;
    const std::filesystem::path folder = std::filesystem::u8path(setup_.output_folder);
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(folder, unread)) &&
        !std::filesystem::exists(folder, unread)) {
      const std::string text = "cannot create the folder " + setup_.output_folder + ": it is a link to " +
                               std::filesystem::read_symlink(folder, unread).u8string() + ", which does not exist";
      ui_.ShowFailure(std::string(), MessageIcon::kNone, text);
    } else {
      ReportSystemError("cannot create the folder " + setup_.output_folder);
    }
    return false;
  }
  const RecordingKind kind = DetectRecordingKind(recording_path);
  const RecordingKindRow* row = RowOfKind(kind);
  if (!row) {
    ui_.ShowFailure(texts_[ConverterText::kBadFormatFile], MessageIcon::kError,
                    recording_path + ": " + texts_[ConverterText::kBadFormatFile]);
    return false;
  }
  std::string temp_wav_path;
  if (row->extracted()) {
    if (!CheckAudioSize(recording_path, kind)) return false;
    const std::string bitstream_path = setup_.temp_folder + kBitstreamFile;
    temp_wav_path = setup_.temp_folder + kDecodedWav;
    const ExtractResult extracted =
        ExtractBitstream(recording_path, bitstream_path, texts_[ConverterText::kActToBin], ui_);
    if (extracted == ExtractResult::kStopped) return false;
    if (extracted != ExtractResult::kDone) {
      // A failure inside the block loop has been described already.
      if (extracted != ExtractResult::kFileError) {
        error_code_ = platform::LastErrorCode();
        ReportSystemError(extracted == ExtractResult::kCannotCreateBitstream ? "cannot create " + bitstream_path
                                                                             : "cannot read " + recording_path);
      }
      return false;
    }
    std::uint64_t recording_bytes = 0;
    if (setup_.keep_child_messages && platform::FileSize(recording_path, &recording_bytes)) {
      ui_.WatchChildProgress(setup_.temp_folder + kChildMessages, DecodedFrames(kind, recording_bytes));
    }
    if (!RunDecoder(bitstream_path, temp_wav_path, kind)) {
      // A child that could not start has been reported; after a failure
      // the Part's system-error box finds no error code to show.
      return false;
    }
    platform::RemoveFile(bitstream_path);
    std::uint64_t size = 0;
    if (platform::FileSize(recording_path, &size)) output_.skipped_bytes = SkippedTrailingBytes(size);
  } else {
    temp_wav_path = setup_.temp_folder + kWholeDecodedWav;
    if (RunDecoderChild(row->decoder, recording_path, temp_wav_path, ConverterText::kActToPcm) !=
        ChildResult::kSucceeded) {
      return false;
    }
  }

  double duration = 0;
  if (setup_.wav_output) {
    if (!DateOutput(temp_wav_path) || !CopyWavOutput(temp_wav_path, base_name)) {
      output_.output_path.clear();
      return false;
    }
    duration = MeasureDuration(temp_wav_path);
  }
  if (setup_.mp3_output && !ui_.StopRequested()) {
    EncodeMp3(temp_wav_path, base_name);
    if (!output_.mp3_path.empty()) {
      duration = output_.duration;
    } else {
      // A new WAV beside the older MP3 would break the pair: both stay as
      // they were.
      wav_output_.Discard();
      output_.wav_path.clear();
      output_.output_path.clear();
    }
  }
  platform::RemoveFile(temp_wav_path);
  if (!PlaceOutputs()) {
    output_.output_path.clear();
    return false;
  }

  output_.output_path = platform::Trim(output_.output_path);
  if (!output_.output_path.empty()) ui_.SetPlayerFile(output_.output_path);
  output_.duration = duration;
  output_.time_text = FormatDuration(duration);
  return true;
}

}  // namespace converter
