#include "tools/plover/plover_options.h"

#include <cstdlib>
#include <cstring>

#include "platform/program_arguments.h"

namespace plover {
namespace {

constexpr int kLowestBitrate = 8;
constexpr int kHighestBitrate = 320;

bool ParseNumber(const std::string& text, double* value) {
  char* end = nullptr;
  *value = std::strtod(text.c_str(), &end);
  return end != text.c_str() && *end == '\0';
}

}  // namespace

Options ReadOptions(int argc, const char* const* argv) {
  Options options;
  const platform::ProgramArguments arguments = platform::ReadProgramArguments(argc, argv, {"-b", "-V"});
  options.problem = arguments.problem;
  int files = 0;
  for (const platform::ProgramArgument& argument : arguments.arguments) {
    if (!options.problem.empty()) break;
    const std::string& arg = argument.text;
    double number = 0;
    if (!argument.is_option) {
      if (files == 0) {
        options.input = arg;
      } else if (files == 1) {
        options.output = arg;
      } else {
        options.problem = "too many file names";
      }
      ++files;
    } else if (arg == "-h") {
      options.high_quality = true;
    } else if (arg == "--quiet") {
      options.quiet = true;
    } else if (arg == "-b") {
      if (!ParseNumber(argument.value, &number) || number != static_cast<int>(number) ||
          number < kLowestBitrate || number > kHighestBitrate) {
        options.problem = "-b needs a bit rate in kbit/s from 8 to 320";
      }
      options.bitrate_kbps = static_cast<int>(number);
    } else if (arg == "-V") {
      if (!ParseNumber(argument.value, &number) || number < 0 || number >= 10) {
        options.problem = "-V needs a quality from 0 (best) to 9";
      }
      options.vbr_quality = static_cast<float>(number);
    } else {
      options.problem = "unknown option " + arg;
    }
  }
  if (options.problem.empty() && files != 2) {
    options.problem = "an input WAV file and an output MP3 file are needed";
  }
  return options;
}

}  // namespace plover
