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
};

// Parses the arguments after the program name. On failure `error` says why.
bool ParseOptions(int argc, const char* const* argv, Options* options, std::string* error);

}  // namespace plover
