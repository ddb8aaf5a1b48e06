/*
 * Turns a tag's frames into arguments for the encoder program, two arguments per frame.
 */
#include "media/mp3_settings.h"

namespace media {

std::vector<std::string> TagArguments(const std::vector<TagFrame>& frames) {
  std::vector<std::string> arguments;
  for (const TagFrame& frame : frames) {
    if (frame.id == "TIT2") {
      arguments.insert(arguments.end(), {"--tt", frame.text});
    } else if (frame.id == "TYER") {
      arguments.insert(arguments.end(), {"--ty", frame.text});
    } else {
      // For example, {"TALB", "X"} gives "--tv" and "TALB=X".
      arguments.insert(arguments.end(), {"--tv", frame.id + "=" + frame.text});
    }
  }
  return arguments;
}

}  // namespace media
