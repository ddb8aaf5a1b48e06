// voxconv-cli: converts voice recordings to WAV and MP3 files beside them,
// with the same child programs as the dialog converter, from a terminal or a
// script.

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "converter/conversion.h"
#include "converter/duration.h"
#include "converter/terminal_ui.h"
#include "converter/text_table.h"
#include "platform/console.h"
#include "platform/file_ops.h"
#include "platform/path.h"
#include "platform/stop_signal.h"
#include "platform/system_info.h"
#include "platform/utf8_main.h"

namespace {

const char kUsage[] =
    "Usage: voxconv-cli [--mp3] [--no-wav] RECORDING...\n"
    "\n"
    "Converts each voice recording (.act, .rcd, .rec) in turn into a WAV file\n"
    "beside it, named after the recording (A001.act gives A001.wav), replacing\n"
    "a file of that name.\n"
    "\n"
    "  --mp3     also make an MP3 file beside it (A001.mp3) with plover\n"
    "  --no-wav  make no WAV file (with --mp3: the MP3 file only)\n"
    "  --help    show this text\n"
    "\n"
    "The decoder programs osprey, kestrel and merlin, and plover for MP3, are\n"
    "taken from the folder of voxconv-cli itself. Each stage is shown with a\n"
    "live indicator on a terminal and as a plain line otherwise; every output\n"
    "file is printed with its duration (h:mm:ss) on standard output, and every\n"
    "problem on standard error. A failed recording does not stop the others.\n"
    "Scratch files live in a private folder in the temporary folder, so that\n"
    "several conversions can run at once, and are removed at the end.\n"
    "\n"
    "Exit status: 0 when every recording was converted, 1 when any was not,\n"
    "2 on a wrong command line, 128 + the signal when stopped (130 for Ctrl-C):\n"
    "the running child is ended and the temporary files removed, and outputs\n"
    "already in place stay; an output is replaced only by a whole new file.\n";

struct Options {
  bool wav = true;
  bool mp3 = false;
  bool help = false;
  std::vector<std::string> recordings;
};

bool ParseArguments(int argc, char** argv, Options* options, std::string* error) {
  bool options_ended = false;
  for (int i = 1; i < argc; ++i) {
    std::string argument = argv[i];
    if (options_ended || argument.empty() || argument[0] != '-' || argument == "-") {
      options->recordings.push_back(argument);
    } else if (argument == "--") {
      options_ended = true;
    } else if (argument == "--mp3") {
      options->mp3 = true;
    } else if (argument == "--no-wav") {
      options->wav = false;
    } else if (argument == "--help" || argument == "-h") {
      options->help = true;
    } else {
      *error = "unknown option " + argument;
      return false;
    }
  }
  if (!options->help && options->recordings.empty()) *error = "no recording named";
  else if (!options->help && !options->wav && !options->mp3) *error = "--no-wav needs --mp3";
  return error->empty();
}

// Prints an output with its duration; false, told, when standard output fails.
bool PrintOutput(const std::string& path, converter::TerminalUi& ui) {
  std::printf("%s\t%s\n", path.c_str(), converter::FormatDuration(converter::MeasureDuration(path)).c_str());
  if (std::fflush(stdout) == 0) return true;
  ui.ShowMessage("cannot write the list of outputs: " + platform::ErrorMessageText(platform::LastErrorCode()),
                 converter::MessageIcon::kError);
  return false;
}

// The files a recording would make, with the options of the run.
std::vector<std::string> OutputsOf(const std::string& recording, const Options& options) {
  std::vector<std::string> outputs;
  if (options.wav) outputs.push_back(platform::WithoutExtension(recording) + ".wav");
  if (options.mp3) outputs.push_back(platform::WithoutExtension(recording) + ".mp3");
  return outputs;
}

// Whether two output names would be one file: the same existing file, or one
// name in one folder.
bool SameTarget(const std::string& a, const std::string& b) {
  return platform::IsSameFile(a, b) || (platform::SameFileName(platform::FileNameOf(a), platform::FileNameOf(b)) &&
                                        platform::IsSameFile(platform::FolderOf(a), platform::FolderOf(b)));
}

// The first output of `recording` that a recording before it in the run
// makes too, or empty when there is none: A001.rec and A001.act would both
// write A001.wav.
std::string ClashingOutput(const std::vector<std::string>& recordings, std::size_t index, const Options& options) {
  for (const std::string& output : OutputsOf(recordings[index], options)) {
    for (std::size_t earlier = 0; earlier < index; ++earlier) {
      for (const std::string& taken : OutputsOf(recordings[earlier], options)) {
        if (SameTarget(output, taken)) return output;
      }
    }
  }
  return std::string();
}

// Converts one recording with its own converter; true when every requested
// output was made. Its messages go to `ui`. Nothing in here outlives the call,
// so recordings could run side by side, each with its own temporary folder in
// `setup`.
bool ConvertOne(const std::string& recording, const Options& options, const converter::ConverterSetup& setup,
                   const converter::TextTable& texts, platform::ProcessLauncher& launcher,
                   converter::TerminalUi& ui) {
  converter::Converter converter(setup, texts, ui, launcher);
  if (!converter.ConvertRecording(recording) || ui.StopRequested()) return false;
  const converter::ConversionOutput& made = converter.output();
  if (made.skipped_bytes != 0) {
    ui.ShowMessage("the last " + std::to_string(made.skipped_bytes) +
                       " bytes make no whole block and were not converted",
                   converter::MessageIcon::kNone);
  }
  bool complete = true;
  for (const std::string& output : {made.wav_path, made.mp3_path}) {
    if (!output.empty() && !PrintOutput(output, ui)) complete = false;
  }
  // A missing MP3 has been reported with its reason already.
  if (options.mp3 && made.mp3_path.empty()) complete = false;
  return complete;
}

}  // namespace

int Utf8Main(int argc, char** argv) {
  platform::UseUtf8Console();
  Options options;
  std::string error;
  if (!ParseArguments(argc, argv, &options, &error)) {
    std::fprintf(stderr, "voxconv-cli: %s\n\n%s", error.c_str(), kUsage);
    return 2;
  }
  if (options.help) {
    std::fputs(kUsage, stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  platform::CatchStopSignals();

  converter::TerminalUi ui(stderr, stderr, platform::IsTerminal(stderr));
  const std::string program_folder = platform::ProgramFolder();
  // The texts are the dialog converter's, from its ini file when there is one.
  const converter::TextTable texts = converter::LoadTextTable(
      platform::DefaultLanguageId(), converter::IniPathForProgram(converter::Converter::ProgramPath(
                                         program_folder, "voxconv")));

  converter::ConverterSetup setup;
  setup.program_folder = program_folder;
  setup.child_folder = program_folder;
  setup.wav_output = options.wav;
  setup.mp3_output = options.mp3;
  setup.keep_child_messages = true;
  platform::ProcessLauncher& launcher = platform::SystemProcessLauncher(platform::ChildOutput::kDiscard);
  {
    converter::Converter check(setup, texts, ui, launcher);
    if (!check.CheckDecoderPrograms() || (options.mp3 && !check.CheckProgram("plover"))) return 1;
  }
  if (!platform::CreateUniqueFolder(platform::TempFolder(), "voxconv-", &setup.temp_folder)) {
    ui.ShowMessage("cannot create a temporary folder in " + platform::TempFolder() + ": " +
                       platform::ErrorMessageText(platform::LastErrorCode()),
                   converter::MessageIcon::kError);
    return 1;
  }

  bool all_converted = true;
  for (std::size_t i = 0; i < options.recordings.size() && platform::StopSignal() == 0; ++i) {
    const std::string& recording = options.recordings[i];
    ui.set_subject(recording);
    const std::string clash = ClashingOutput(options.recordings, i, options);
    if (!clash.empty()) {
      ui.ShowMessage(clash + " is made from an earlier recording of this run; not converted",
                     converter::MessageIcon::kError);
      all_converted = false;
    } else if (!platform::IsReadableFile(recording)) {
      ui.ShowMessage(platform::ErrorMessageText(platform::LastErrorCode()), converter::MessageIcon::kError);
      all_converted = false;
    } else if (!ConvertOne(recording, options, setup, texts, launcher, ui)) {
      all_converted = false;
    }
  }
  ui.set_subject(std::string());

  platform::RemoveFolderTree(setup.temp_folder);
  if (platform::StopSignal() != 0) return 128 + platform::StopSignal();
  // A failed write of the list has been told where it happened.
  if (std::ferror(stdout)) return 1;
  return all_converted ? 0 : 1;
}
