// formatter-cli: formats a disk image file or a removable disk as FAT16
// through the same run as the formatter's dialog.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <thread>

#include "formatter/cli/terminal_ui.h"
#include "formatter/fat_image_target.h"
#include "formatter/format_run.h"
#include "formatter/format_state.h"
#include "formatter/language_table.h"
#include "formatter/layout.h"
#include "formatter/system_files.h"
#include "formatter/volume_label.h"
#include "platform/console.h"
#include "platform/file_open.h"
#include "platform/program_arguments.h"
#include "platform/scoped_file.h"
#include "platform/system_info.h"
#include "platform/text.h"
#include "platform/utf8_main.h"
#include "platform/volume.h"

namespace {

const char kUsage[] =
    "usage: formatter-cli [--quick|--full|--low] [--label L] [--bootable] [--yes]\n"
    "                     [--create SIZE] TARGET\n"
    "Formats TARGET, a disk image file or a removable disk, as FAT16.\n"
    "  --quick      write a new system area, keeping the old bad-cluster marks (default)\n"
    "  --full       write a new system area\n"
    "  --low        erase and verify every sector first, marking bad clusters\n"
    "  --label L    volume label, up to 11 characters\n"
    "  --bootable   copy the files of the sys folder beside this program\n"
    "  --yes        do not ask for confirmation\n"
    "  --create SIZE  first create TARGET as an image file of SIZE bytes\n"
    "               (suffix K, M or G for powers of 1024)\n"
    "  --help       show this text\n"
    "  --version    show the kit's version\n";

struct Options {
  formatter::FormatType type = formatter::FormatType::kQuick;  // as the dialog starts
  bool bootable = false;
  bool assume_yes = false;
  std::string label;
  std::string create_size;
  std::string target;
  bool help = false;
  std::string problem;  // what is wrong with the command line
};

const platform::ProgramUsage kProgramUsage = {"formatter-cli", kUsage};

Options ReadOptions(int argc, char** argv) {
  Options options;
  const platform::ProgramArguments arguments = platform::ReadProgramArguments(argc, argv, {"--label", "--create"});
  options.problem = arguments.problem;
  for (const platform::ProgramArgument& argument : arguments.arguments) {
    if (!options.problem.empty()) break;
    const std::string& arg = argument.text;
    if (!argument.is_option) {
      if (!options.target.empty()) options.problem = "more than one TARGET";
      options.target = arg;
    } else if (arg == "--quick") {
      options.type = formatter::FormatType::kQuick;
    } else if (arg == "--full") {
      options.type = formatter::FormatType::kFull;
    } else if (arg == "--low") {
      options.type = formatter::FormatType::kLow;
    } else if (arg == "--bootable") {
      options.bootable = true;
    } else if (arg == "--yes") {
      options.assume_yes = true;
    } else if (arg == "--label" || arg == "--create") {
      (arg == "--label" ? options.label : options.create_size) = argument.value;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else {
      options.problem = "unknown option " + arg;
    }
  }
  if (!options.problem.empty() || options.help) return options;
  if (options.target.empty()) {
    options.problem = "no TARGET given";
  } else if (!formatter::IsPortableVolumeLabel(options.label)) {
    // The dialog writes a rejected label as none; here the user can still fix it.
    options.problem = "--label " + options.label +
                      ": a label has at most 11 characters: letters, digits and "
                      "! # $ % & ' ( ) - @ ^ _ ` { } ~";
  }
  return options;
}

// "31062528", "64M", "1G": bytes, K/M/G as powers of 1024. Zero on error.
std::uint64_t ParseSize(const std::string& text) {
  std::uint64_t value = 0;
  std::size_t i = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + static_cast<std::uint64_t>(text[i] - '0');
    if (value > (std::uint64_t{1} << 40)) return 0;
  }
  if (i == 0) return 0;
  const std::string suffix = text.substr(i);
  if (suffix.empty()) return value;
  if (suffix == "K" || suffix == "k") return value << 10;
  if (suffix == "M" || suffix == "m") return value << 20;
  if (suffix == "G" || suffix == "g") return value << 30;
  return 0;
}

// Whether --create made the image file, and if not, why.
struct Creation {
  bool created;
  std::string error;
};

Creation CreateImage(const std::string& path, std::uint64_t bytes) {
  std::error_code code;
  const std::filesystem::path image = std::filesystem::u8path(path);
  if (std::filesystem::exists(image, code))
    return {false, path + " already exists; --create makes a new image only"};
  platform::ScopedFile file(platform::OpenFile(path, "wb"));
  if (!file || !platform::CloseChecked(file))
    return {false, path + ": cannot create the image file: " +
                       platform::ErrorMessageText(platform::LastErrorCode())};
  std::filesystem::resize_file(image, bytes, code);
  if (code) {
    const std::string error = path + ": cannot make the image file that large: " + code.message();
    std::filesystem::remove(image, code);
    return {false, error};
  }
  return {true, {}};
}

// What became of a format: the exit status, and whether anything was written.
struct Result {
  int exit_status;
  bool written;
};

Result Refuse(const std::string& message) {
  std::cerr << "formatter-cli: " << message << '\n';
  return {1, false};
}

// Why a disk of `size` bytes has no layout.
std::string UnsupportedSizeText(std::uint32_t size) {
  if (size < formatter::SmallestSupportedBytes())
    return "the disk is " + std::to_string(size >> 10) +
           " KiB; the smallest size the formatter supports is " +
           std::to_string(formatter::SmallestSupportedBytes() >> 10) + " KiB";
  // Sizes past 4 GiB read as the largest 32-bit value: say no number.
  return "the disk holds more than 1024 MiB, the largest size the formatter supports";
}

Result Format(const Options& options) {
  using namespace formatter;
  // Drives ("E:", "e:" too) are formatted through Windows; everything else
  // is an image or a device whose sectors this program writes itself.
  const std::string drive = platform::ToUpperAscii(options.target);
  const std::string target = platform::IsDriveName(drive) ? drive : options.target;
  const platform::TargetCheck check = platform::CheckFormatTarget(target);
  if (!check.usable) return Refuse(check.refusal);
  // Held until the program ends: a second run on this disk is refused
  // before it writes anything.
  std::unique_ptr<platform::FormatReservation> reservation;
  switch (platform::ReserveForFormat(target, reservation)) {
    case platform::ReserveResult::kReserved: break;
    case platform::ReserveResult::kInUse:
      return Refuse(target + ": the disk is in use by another format");
    case platform::ReserveResult::kFailed:
      return Refuse("cannot open " + target + " for writing: " +
                    platform::ErrorMessageText(platform::LastErrorCode()));
  }

  FormatState state;
  state.drive = target;
  state.label = options.label;
  SetFormatType(state, options.type);
  state.bootable = options.bootable;
  state.language = ChooseLanguage(platform::DefaultLanguageId());
  LanguageTable texts;
  LoadLanguageTable(state.language,
                    FmtIniPath(platform::ProgramFolder(), platform::PathSeparator()), texts);

  std::unique_ptr<platform::Volume> volume = platform::VolumeByName(target);
  const std::uint32_t size = volume->GetDiskSize();
  if (size == 0) return Refuse(target + ": the size of the disk cannot be read");
  ChooseLayout(size, state.layout);
  if (state.layout.size_class == SizeClass::kUnsupported) return Refuse(UnsupportedSizeText(size));
  const std::string sys_folder = platform::ProgramFolder() + platform::PathSeparator() + "sys";
  if (options.bootable) {
    if (!IsBootableClass(state.layout.size_class))
      return Refuse("a disk of this size cannot be made bootable");
    const SysFolderCheck check =
        CheckSystemFiles(sys_folder, state.layout, size, !options.label.empty());
    if (check.problem != SysFolderProblem::kNone)
      return Refuse(SysFolderProblemText(check, sys_folder));
  }
  const std::uint32_t unused_mib = (size - state.layout.CoveredBytes(size)) >> 20;
  if (unused_mib > 0)
    std::cerr << "formatter-cli: " << target << " gets the player's "
              << (state.layout.CoveredBytes(size) >> 20) << " MiB layout; " << unused_mib
              << " MiB stay unused\n";

  TerminalUi ui(state, texts, options.assume_yes);
  FatImageTarget image_files(*volume);
  DriveFileTarget drive_files(target);
  RunTargets targets{*volume,
                     platform::IsDriveName(target) ? static_cast<SystemFileTarget&>(drive_files)
                                               : image_files,
                     sys_folder,
                     [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }};
  switch (RunFormat(state, texts, ui, targets)) {
    case RunOutcome::kDone: return {0, true};
    case RunOutcome::kStopped: return {128 + ui.stop_signal(), true};
    case RunOutcome::kFailed: return {1, true};
    case RunOutcome::kDeclined: return Refuse("nothing was written");
    case RunOutcome::kUnsupported: break;
  }
  return {1, false};
}

}  // namespace

int Utf8Main(int argc, char** argv) {
  if (platform::AsksForVersion(argc, argv)) return platform::ShowVersion("formatter-cli");
  platform::UseUtf8Console();
  const Options options = ReadOptions(argc, argv);
  if (!options.problem.empty()) return platform::UsageError(kProgramUsage, options.problem);
  if (options.help) return platform::ShowUsage(kProgramUsage);

  if (!options.create_size.empty()) {
    const std::uint64_t bytes = ParseSize(options.create_size);
    if (bytes == 0 || bytes > 0xFFFFFFFFu) {
      return platform::UsageError(kProgramUsage, "bad --create size " + options.create_size);
    }
    const Creation creation = CreateImage(options.target, bytes);
    if (!creation.created) {
      std::cerr << "formatter-cli: " << creation.error << '\n';
      return 1;
    }
  }
  const Result result = Format(options);
  // An image made for a format that never started is of no use to anyone.
  if (!options.create_size.empty() && !result.written) {
    std::error_code ignored;
    std::filesystem::remove(std::filesystem::u8path(options.target), ignored);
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
