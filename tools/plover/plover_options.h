#pragma once
#include <string>
#include <vector>

#include "platform/outcome.h"

namespace plover {

// A text frame of the ID3v2 tag: its four-character id ("TIT2") and its
// text in UTF-8.
struct TagFrame {
  std::string id;
  std::string text;
};

// The encoder settings a user gives in the manner of the usual MP3 encoder
// command line: -b N (constant bit rate, or the least bit rate with -V),
// -V N (variable bit rate, 0 best to 9 smallest), -h (better quality),
// --quiet (no progress); for the tag --tt TITLE, --ty YEAR and
// --tv FRAME=TEXT (any text frame, such as TDAT=ddMM and TIME=hhmm).
struct Options {
  int bitrate_kbps = 0;      // 0: the encoder's default
  float vbr_quality = -1;    // below 0: constant bit rate
  bool high_quality = false;
  bool quiet = false;
  bool help = false;  // --help: the usage, and nothing else
  std::vector<TagFrame> tag_frames;  // in the order given; none: no tag
  std::string input;
  std::string output;
  platform::Outcome outcome = platform::Outcome::Done();  // when failed, what is wrong with the command line
};

// Reads the arguments after the program name (argv[0]).
Options ReadOptions(int argc, const char* const* argv);

// The arguments that give plover a tag of `frames` in their order: --tt for
// the title (TIT2), --ty for the year (TYER), --tv FRAME=TEXT for the others.
std::vector<std::string> TagArguments(const std::vector<TagFrame>& frames);

}  // namespace plover
