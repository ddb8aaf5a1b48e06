#pragma once
#include <string>

namespace plover {

// The encoder settings a user gives in the manner of the usual MP3 encoder
// command line: -b N (constant bit rate, or the least bit rate with -V),
// -V N (variable bit rate, 0 best to 9 smallest), -h (better quality),
// --quiet (no progress).
struct Options {
  int bitrate_kbps = 0;      // 0: the encoder's default
  float vbr_quality = -1;    // below 0: constant bit rate
  bool high_quality = false;
  bool quiet = false;
  std::string input;
  std::string output;
  std::string problem;  // what is wrong with the command line; empty when nothing is
};

// Reads the arguments after the program name (argv[0]).
Options ReadOptions(int argc, const char* const* argv);

}  // namespace plover
