#pragma once
// The tag of an MP3 made from a recording: the recording's name as its
// title, and the recording's date as ID3v2.3 keeps it, the year (TYER) apart
// from the day (TDAT, ddMM) and the time (TIME, hhmm).
#include <string>
#include <vector>

#include "media/mp3_settings.h"

namespace converter {

// A moment in the recording's local time.
struct RecordingDate {
  int year;
  int month;  // 1-12
  int day;    // 1-31
  int hour;
  int minute;
};

// The tag's frames, in the order plover takes them from --tt, --ty and --tv;
// a date whose year a tag cannot hold (1-9999) is left out.
std::vector<media::TagFrame> RecordingTagFrames(const std::string& title, const RecordingDate& date);

}  // namespace converter
