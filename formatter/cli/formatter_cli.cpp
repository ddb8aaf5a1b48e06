// formatter-cli: formats a disk image file or a removable disk as FAT16
// through the same run as the formatter's dialog.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>
#include <thread>

#include "formatter/cli/terminal_format_ui.h"
#include "formatter/format_run.h"
#include "formatter/formatter_files.h"
#include "formatter/formatter_texts.h"
#include "formatter/layout.h"
#include "formatter/new_image.h"
#include "formatter/run_preparation.h"
#include "formatter/system_files.h"
#include "formatter/volume_label.h"
#include "platform/console.h"
#include "platform/installed_kit.h"
#include "platform/program_arguments.h"
#include "platform/stop_signal.h"
#include "platform/system_info.h"
#include "platform/text.h"
#include "platform/utf8_main.h"

namespace {

using platform::Outcome;

const char kUsage[] =
    "usage: formatter-cli [--quick|--full|--low] [--label L] [--bootable]\n"
    "                     [--sys-folder DIR] [--yes] [--create SIZE] [--] TARGET\n"
    "Formats TARGET, a disk image file or a removable disk, as FAT16.\n"
    "  --quick      write a new system area, keeping the old bad-cluster marks (default)\n"
    "  --full       write a new system area\n"
    "  --low        erase and verify every sector first, marking bad clusters\n"
    "               (one format type at most)\n"
    "  --label L    volume label, up to 11 characters\n"
    "  --bootable   copy the system files of the sys folder to the disk (io.sys\n"
    "               first): installed, ~/.local/share/voicekit/sys or\n"
    "               $XDG_DATA_HOME/voicekit/sys; otherwise sys beside this program\n"
    "  --sys-folder DIR  with --bootable, take the system files from DIR instead\n"
    "  --yes        do not ask for confirmation\n"
    "  --create SIZE  first create TARGET as a new image file of SIZE bytes\n"
    "               (K, M or G for powers of 1024), from 2076K to 1G\n"
    "  --           ends the options: TARGET may start with a dash\n"
    "  --help       show this text\n"
    "  --version    show the kit's version (given alone)\n"
    "Texts: fmt.ini, installed in $XDG_CONFIG_HOME/voicekit (~/.config/voicekit)\n"
    "or else /etc/xdg/voicekit; otherwise beside this program.\n"
    "Exit status: 0 when formatted, 1 when refused or failed, 2 on a wrong\n"
    "command line, 128 + the signal when stopped: 130 (Ctrl-C), 143 (SIGTERM),\n"
    "129 (SIGHUP).\n";

struct Options {
  std::optional<formatter::FormatType> type;  // Quick when none is given, as the dialog starts
  bool bootable = false;
  bool assume_yes = false;
  std::string label;
  std::optional<std::string> sys_folder;  // the default one when none is named
  std::optional<std::string> create_size;
  std::string target;
  bool help = false;
  Outcome outcome = Outcome::Done();  // when failed, what is wrong with the command line
};

const platform::ProgramUsage kProgramUsage = {"formatter-cli", kUsage};

std::optional<formatter::FormatType> FormatTypeOption(const std::string& arg) {
  if (arg == "--quick") return formatter::FormatType::kQuick;
  if (arg == "--full") return formatter::FormatType::kFull;
  if (arg == "--low") return formatter::FormatType::kLow;
  return std::nullopt;
}

Options ReadOptions(int argc, char** argv) {
  Options options;
  const platform::ProgramArguments arguments =
      platform::ReadProgramArguments(argc, argv, {"--label", "--create", "--sys-folder"});
  options.outcome = arguments.outcome;
  std::string type_option;  // the format type named first
  for (const platform::ProgramArgument& argument : arguments.arguments) {
    if (!options.outcome.ok) break;
    const std::string& arg = argument.text;
    if (!argument.is_option) {
      if (!options.target.empty()) options.outcome = Outcome::Failed("more than one TARGET");
      options.target = arg;
    } else if (const std::optional<formatter::FormatType> type = FormatTypeOption(arg)) {
      // Two different types: which one the user meant is anyone's guess.
      if (options.type && *options.type != *type)
        options.outcome = Outcome::Failed(type_option + " and " + arg + ": choose one format type");
      options.type = type;
      type_option = arg;
    } else if (arg == "--bootable") {
      options.bootable = true;
    } else if (arg == "--yes") {
      options.assume_yes = true;
    } else if (arg == "--label") {
      options.label = argument.value;
    } else if (arg == "--sys-folder") {
      options.sys_folder = argument.value;
      if (argument.value.empty()) options.outcome = Outcome::Failed("--sys-folder needs a folder");
    } else if (arg == "--create") {
      options.create_size = argument.value;
      if (argument.value.empty()) options.outcome = Outcome::Failed("--create needs a SIZE");
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--version") {
      options.outcome = Outcome::Failed("--version is given alone, without other options or a TARGET");
    } else {
      options.outcome = Outcome::Failed("unknown option " + arg);
    }
  }
  if (!options.outcome.ok || options.help) return options;
  if (options.target.empty()) {
    options.outcome = Outcome::Failed("no TARGET given");
  } else if (options.sys_folder && !options.bootable) {
    options.outcome = Outcome::Failed("--sys-folder needs --bootable");
  } else if (!formatter::IsPortableVolumeLabel(options.label)) {
    // The dialog writes a rejected label as none; here the user can still fix it.
    options.outcome = Outcome::Failed("--label " + options.label +
                                      ": a label has at most 11 characters, each an English letter "
                                      "(A to Z), a digit or one of ! # $ % & ' ( ) - @ ^ _ ` { } ~");
  }
  return options;
}

// "31062528", "64M", "64MiB", "1g": bytes, K/M/G as powers of 1024; sizes too
// large for 64 bits read as the largest. None when the text is no size.
std::optional<std::uint64_t> ParseSize(const std::string& text) {
  std::uint64_t value = 0;
  std::size_t i = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    const std::uint64_t digit = static_cast<std::uint64_t>(text[i] - '0');
    value = value > (UINT64_MAX - digit) / 10 ? UINT64_MAX : value * 10 + digit;
  }
  if (i == 0) return std::nullopt;
  const std::string suffix = platform::ToUpperAscii(text.substr(i));
  int shift;
  if (suffix.empty()) {
    shift = 0;
  } else if (suffix == "K" || suffix == "KB" || suffix == "KIB") {
    shift = 10;
  } else if (suffix == "M" || suffix == "MB" || suffix == "MIB") {
    shift = 20;
  } else if (suffix == "G" || suffix == "GB" || suffix == "GIB") {
    shift = 30;
  } else {
    return std::nullopt;
  }
  return value > (UINT64_MAX >> shift) ? UINT64_MAX : value << shift;
}

// What became of a format: the exit status, and whether the disk holds the
// new file system (a Stop still writes it; a failure may leave half of it).
struct Result {
  int exit_status;
  bool formatted;
};

Result Refuse(const std::string& message) {
  std::cerr << "formatter-cli: " << message << '\n';
  return {1, false};
}

// Why a disk of `size` bytes has no layout.
std::string UnsupportedSizeText(std::uint64_t size) {
  if (size < formatter::SmallestSupportedBytes())
    return "the disk is " + std::to_string(size >> 10) +
           " KiB; the smallest size the formatter supports is " +
           std::to_string(formatter::SmallestSupportedBytes() >> 10) + " KiB";
  // Sizes past 4 GiB read as the largest 32-bit value: say no number.
  return "the disk holds more than 1024 MiB, the largest size the formatter supports";
}

Result Format(const Options& options) {
  using namespace formatter;
  FormatChoices choices;
  choices.disk = options.target;
  choices.label = options.label;
  choices.type = options.type.value_or(FormatType::kQuick);
  choices.bootable = options.bootable;
  choices.sys_folder = options.sys_folder;
  const std::string program_folder = platform::ProgramFolder();
  const FormatRequest request = MakeFormatRequest(choices, program_folder);
  if (request.bootable && request.sys_folder.empty())
    return Refuse("--bootable: neither XDG_DATA_HOME nor HOME names a folder for the system files; "
                  "name it with --sys-folder DIR");
  const bool installed = !platform::InstalledKitFolder(program_folder).empty();
  const FormatterTexts texts =
      LoadFormatterTexts(request.language, FirstExistingFile(FmtIniPlaces(installed, program_folder, ReadUserFolders())));

  // Held until the run ends: a second run on this disk is refused before it
  // writes anything.
  const Preparation prepared = PrepareRun(request);
  if (!prepared.run) {
    std::string refusal = formatter::RefusalText(prepared.refusal, request, texts);
    if (prepared.refusal.reason == RefusalReason::kSysFolder && !options.sys_folder)
      refusal += " (--sys-folder DIR names another folder)";
    return Refuse(refusal);
  }
  const PreparedRun& run = *prepared.run;

  TerminalFormatUi ui(texts, options.assume_yes,
                      platform::IsTerminal(stderr) ? platform::TerminalColumns(stderr) : 0);
  const RunResult result = RunFormat(run, texts, ui, [](int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  });
  switch (result.outcome) {
    case RunOutcome::kDone: return {0, true};
    case RunOutcome::kStopped: return {128 + ui.stop_signal(), true};
    case RunOutcome::kFailed: return {1, false};
    case RunOutcome::kDeclined: return Refuse(texts[FormatterText::kMsgNothingWritten]);
    case RunOutcome::kUnsupported: break;
  }
  return {1, false};
}

}  // namespace

int Utf8Main(int argc, char** argv) {
  if (platform::AsksForVersion(argc, argv)) return platform::ShowVersion("formatter-cli");
  platform::UseUtf8Console();
  const Options options = ReadOptions(argc, argv);
  if (!options.outcome.ok) return platform::UsageError(kProgramUsage, options.outcome.error);
  if (options.help) return platform::ShowUsage(kProgramUsage);
  // A report nobody reads any more is told as a failure, not a silent end.
  platform::FailBrokenWrites();

  if (options.create_size) {
    // One line that says why, not the whole help.
    const std::optional<std::uint64_t> bytes = ParseSize(*options.create_size);
    const std::string supported = "the formatter supports " +
                                  std::to_string(formatter::SmallestSupportedBytes() >> 10) +
                                  "K to 1G (see --help)";
    if (!bytes) {
      std::cerr << "formatter-cli: bad --create size " << *options.create_size
                << ": give bytes, or a number with K, M or G; " << supported << '\n';
      return 2;
    }
    if (*bytes < formatter::SmallestSupportedBytes() || *bytes > formatter::kLargestSupportedBytes) {
      std::cerr << "formatter-cli: --create " << *options.create_size << ": "
                << UnsupportedSizeText(*bytes) << "; " << supported << '\n';
      return 1;
    }
    const Outcome creation = formatter::CreateImage(options.target, *bytes);
    if (!creation.ok) {
      std::cerr << "formatter-cli: " << creation.error << '\n';
      return 1;
    }
    // An image this run made and did not format is of no use to anyone,
    // Ctrl-C at the question included: it would only block the next --create.
    platform::RemoveOnStop(options.target);
  }
  const Result result = Format(options);
  if (options.create_size) {
    platform::RemoveOnStop("");
    if (!result.formatted) {
      std::error_code ignored;
      std::filesystem::remove(std::filesystem::u8path(options.target), ignored);
    }
  }
  // The report is what a script reads of the run: one that could not be
  // written fails the run, though the disk is formatted.
  if (result.exit_status == 0 && !(std::cout << std::flush)) {
    std::cerr << "formatter-cli: " << options.target
              << " is formatted, but the results report could not be written\n";
    return 1;
  }
  return result.exit_status;
}
