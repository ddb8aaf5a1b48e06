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
    "2 on a wrong command line.\n";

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

void PrintOutput(const std::string& path) {
  std::printf("%s\t%s\n", path.c_str(), converter::FormatDuration(converter::MeasureDuration(path)).c_str());
  std::fflush(stdout);
}

// Converts one recording; true when every requested output was made.
bool ConvertOne(const std::string& recording, const Options& options, converter::Converter& converter,
                converter::TerminalUi& ui) {
  if (!platform::IsReadableFile(recording)) {
    std::uint32_t error = platform::LastErrorCode();
    ui.ShowMessage(recording + ": " + platform::ErrorMessageText(error), converter::MessageIcon::kError);
    return false;
  }
  if (!converter.ConvertRecording(recording)) {
    // The pipeline's own messages do not name the recording.
    ui.ShowMessage(recording + ": not converted", converter::MessageIcon::kError);
    return false;
  }
  const std::string base_name = converter::BaseName(recording);
  bool complete = true;
  if (options.wav) PrintOutput(base_name + ".wav");
  if (options.mp3) {
    if (converter.output().output_path == base_name + ".mp3") {
      PrintOutput(base_name + ".mp3");
    } else {
      ui.ShowMessage(recording + ": no MP3 file was made", converter::MessageIcon::kError);
      complete = false;
    }
  }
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
    return 0;
  }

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
  if (!platform::CreateUniqueFolder(platform::TempFolder(), "voxconv-", &setup.temp_folder)) {
    ui.ShowMessage("cannot create a temporary folder in " + platform::TempFolder() + ": " +
                       platform::ErrorMessageText(platform::LastErrorCode()),
                   converter::MessageIcon::kError);
    return 1;
  }

  converter::Converter converter(setup, texts, ui,
                                 platform::SystemProcessLauncher(platform::ChildOutput::kDiscard));
  bool all_converted = converter.CheckDecoderPrograms();
  if (all_converted) {
    for (const std::string& recording : options.recordings) {
      if (!ConvertOne(recording, options, converter, ui)) all_converted = false;
    }
  }

  for (const char* name : {"temp.sbs", "temp.wav", "tmp.wav"}) platform::RemoveFile(setup.temp_folder + name);
  platform::RemoveFolder(setup.temp_folder);
  return all_converted ? 0 : 1;
}
