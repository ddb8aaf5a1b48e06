/*
 * Builds the ID3v2.3 text frames for a recording's MP3. The title is always included; year, day
 * and time are added only for years 1 to 9999.
 */
#include "converter/mp3_tag.h"

#include <cstdio>

namespace converter {

std::vector<media::TagFrame> RecordingTagFrames(const std::string& title, const RecordingDate& date) {
  std::vector<media::TagFrame> frames = {{"TIT2", title}};
  if (date.year < 1 || date.year > 9999) return frames;
  char year[8];
  char day[8];
  char time[8];
  std::snprintf(year, sizeof year, "%04d", date.year);
  // % 100 keeps each field to two digits; day 7 of month 3 gives "0703".
  std::snprintf(day, sizeof day, "%02d%02d", date.day % 100, date.month % 100);
  std::snprintf(time, sizeof time, "%02d%02d", date.hour % 100, date.minute % 100);
  frames.push_back({"TYER", year});
  frames.push_back({"TDAT", day});
  frames.push_back({"TIME", time});
  return frames;
}

}  // namespace converter
