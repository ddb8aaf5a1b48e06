#include "tools/plover/plover_options.h"

#include <cstdlib>
#include <cstring>

namespace plover {
namespace {

constexpr int kLowestBitrate = 8;
constexpr int kHighestBitrate = 320;

// The value of an option given as "-b 32" or "-b32"; null when it is missing.
const char* OptionValue(const char* arg, int argc, const char* const* argv, int* i) {
  if (arg[2] != '\0') return arg + 2;
  if (*i + 1 >= argc) return nullptr;
  return argv[++*i];
}

bool ParseNumber(const char* text, double* value) {
  char* end = nullptr;
  *value = std::strtod(text, &end);
  return end != text && *end == '\0';
}

}  // namespace

bool ParseOptions(int argc, const char* const* argv, Options* options, std::string* error) {
  int files = 0;
  bool options_ended = false;
  for (int i = 0; i < argc; ++i) {
    const char* arg = argv[i];
    double number = 0;
    const bool option = !options_ended && arg[0] == '-' && arg[1] != '\0';
    if (option && std::strcmp(arg, "--") == 0) {
      options_ended = true;  // what follows are file names, even "-x.wav"
    } else if (!option) {
      if (files == 0) {
        options->input = arg;
      } else if (files == 1) {
        options->output = arg;
      } else {
        *error = "too many file names";
        return false;
      }
      ++files;
    } else if (std::strcmp(arg, "-h") == 0) {
      options->high_quality = true;
    } else if (std::strcmp(arg, "--quiet") == 0) {
      options->quiet = true;
    } else if (std::strncmp(arg, "-b", 2) == 0) {
      const char* value = OptionValue(arg, argc, argv, &i);
      if (!value || !ParseNumber(value, &number) || number != static_cast<int>(number) ||
          number < kLowestBitrate || number > kHighestBitrate) {
        *error = "-b needs a bit rate in kbit/s from 8 to 320";
        return false;
      }
      options->bitrate_kbps = static_cast<int>(number);
    } else if (std::strncmp(arg, "-V", 2) == 0) {
      const char* value = OptionValue(arg, argc, argv, &i);
      if (!value || !ParseNumber(value, &number) || number < 0 || number >= 10) {
        *error = "-V needs a quality from 0 (best) to 9";
        return false;
      }
      options->vbr_quality = static_cast<float>(number);
    } else {
      *error = std::string("unknown option ") + arg;
      return false;
    }
  }
  if (files != 2) {
    *error = "an input WAV file and an output MP3 file are needed";
    return false;
  }
  return true;
}

}  // namespace plover
