/*
 * Turns the program's arguments into Options in one pass. platform::ReadProgramArguments splits
 * them into options (with a value for the five that take one) and plain words. The loop then fills
 * the MP3 settings, the tag frames and the two file names. It stops at the first failure recorded
 * in outcome. Only after the loop does it check that exactly two file names were given.
 */
#include "tools/plover/plover_options.h"

#include <cstdlib>
#include <cstring>

#include "platform/program_arguments.h"

namespace plover {

using platform::Outcome;

namespace {

constexpr int kLowestBitrate = 8;
constexpr int kHighestBitrate = 320;

// An ID3v2 text frame id: T and three capital letters or digits.
bool IsTextFrameId(const std::string& id) {
  // Every character is checked, including the leading 'T', which already passes as a capital;
  // "TDAT" passes, while "TXt" and "TIT22" fail.
  if (id.size() != 4 || id[0] != 'T') return false;
  for (char c : id) {
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

// A year as the tag's year frame holds it: up to four digits, not all zero.
bool IsYear(const std::string& text) {
  if (text.empty() || text.size() > 4) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  // The digits alone would let "0" or "0000" through; atoi of those is 0, so they fail, while
  // "0042" gives 42 and passes.
  return std::atoi(text.c_str()) > 0;
}

// strtod must use up the whole text: "128" parses, "128k" stops at 'k' and fails, and "" fails
// because end stays at the start.
bool ParseNumber(const std::string& text, double* value) {
  char* end = nullptr;
  *value = std::strtod(text.c_str(), &end);
  return end != text.c_str() && *end == '\0';
}

}  // namespace

Options ReadOptions(int argc, const char* const* argv) {
  Options options;
  // The listed options are the ones whose value the loop reads from argument.value; any other
  // option is matched on its text alone.
  const platform::ProgramArguments arguments = platform::ReadProgramArguments(argc, argv, {"-b", "-V", "--tt", "--ty", "--tv"});
  options.outcome = arguments.outcome;
  int files = 0;
  for (const platform::ProgramArgument& argument : arguments.arguments) {
    // Once a failure is recorded the remaining arguments are ignored, so the first error is the
    // one reported.
    if (!options.outcome.ok) break;
    const std::string& arg = argument.text;
    double number = 0;
    if (!argument.is_option) {
      // Plain words are taken in order: the first is the input, the second the output, and a third
      // fails.
      if (files == 0) {
        options.input = arg;
      } else if (files == 1) {
        options.output = arg;
      } else {
        options.outcome = Outcome::Failed("too many file names");
      }
      ++files;
    } else if (arg == "-h") {
      options.mp3.high_quality = true;
    } else if (arg == "--quiet") {
      options.quiet = true;
    } else if (arg == "--help") {
      options.help = true;
    } else if (arg == "--version") {
      // Reaching this point with --version counts as a failed command line.
      options.outcome = Outcome::Failed("--version is given alone");
    } else if (arg == "-b") {
      // The cast comparison rejects fractions, so "128.5" fails while "128" and "128.0" pass.
      if (!ParseNumber(argument.value, &number) || number != static_cast<int>(number) ||
          number < kLowestBitrate || number > kHighestBitrate) {
        options.outcome = Outcome::Failed("-b needs a bit rate in kbit/s from 8 to 320");
      }
      options.mp3.bitrate_kbps = static_cast<int>(number);
    } else if (arg == "-V") {
      // Fractions are kept as a float, so "-V 2.5" gives 2.5, while 10 and negative values fail.
      if (!ParseNumber(argument.value, &number) || number < 0 || number >= 10) {
        options.outcome = Outcome::Failed("-V needs a quality from 0 (best) to 9");
      }
      options.mp3.vbr_quality = static_cast<float>(number);
    } else if (arg == "--tt") {
      options.mp3.tag_frames.push_back({"TIT2", argument.value});
    } else if (arg == "--ty") {
      if (!IsYear(argument.value)) {
        options.outcome = Outcome::Failed("--ty needs a year from 1 to 9999");
      }
      options.mp3.tag_frames.push_back({"TYER", argument.value});
    } else if (arg == "--tv") {
      const std::string::size_type equals = argument.value.find('=');
      const std::string id = argument.value.substr(0, equals);
      if (equals == std::string::npos || !IsTextFrameId(id)) {
        options.outcome = Outcome::Failed("--tv needs FRAME=TEXT, FRAME being a text frame such as TDAT");
      }
      options.mp3.tag_frames.push_back({id, argument.value.substr(equals + 1)});
    } else {
      options.outcome = Outcome::Failed("unknown option " + arg);
    }
  }
  // --help waives the file names; a failure already recorded keeps its own message.
  if (options.outcome.ok && !options.help && files != 2) {
    options.outcome = Outcome::Failed("an input WAV file and an output MP3 file are needed");
  }
  return options;
}

}  // namespace plover
