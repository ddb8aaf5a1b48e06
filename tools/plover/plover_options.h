#pragma once
#include <string>

#include "media/mp3_settings.h"
#include "platform/outcome.h"

namespace plover {

// What a user gives in the manner of the usual MP3 encoder command line:
// -b N (constant bit rate, or the least bit rate with -V), -V N (variable
// bit rate, 0 best to 9 smallest), -h (better quality), --quiet (no
// progress); for the tag --tt TITLE, --ty YEAR and --tv FRAME=TEXT (any text
// frame, such as TDAT=ddMM and TIME=hhmm); then the input and output files.
// media::TagArguments writes the tag options.
struct Options {
  media::Mp3Settings mp3;
  bool quiet = false;
  bool help = false;  // --help: the usage, and nothing else
  std::string input;
  std::string output;
  platform::Outcome outcome = platform::Outcome::Done();  // when failed, what is wrong with the command line
};

// Reads the arguments after the program name (argv[0]).
Options ReadOptions(int argc, const char* const* argv);

}  // namespace plover
