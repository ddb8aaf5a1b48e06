#pragma once
#include <string>
#include <vector>

namespace media {

// A text frame of the MP3's ID3v2 tag: its four-character id ("TIT2") and
// its text in UTF-8.
struct TagFrame {
  std::string id;
  std::string text;
};

// How an MP3 is encoded.
struct Mp3Settings {
  int bitrate_kbps = 0;    // 0: the encoder's default; with VBR the least bit rate
  float vbr_quality = -1;  // 0 (best) to 9 (smallest); below 0: constant bit rate
  bool high_quality = false;
  std::vector<TagFrame> tag_frames;  // in order; none: no tag
};

// The arguments that give the MP3 encoder program (plover) a tag of
// `frames` in their order: --tt for the title (TIT2), --ty for the year
// (TYER), --tv FRAME=TEXT for the others.
std::vector<std::string> TagArguments(const std::vector<TagFrame>& frames);

}  // namespace media
