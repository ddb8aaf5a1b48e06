#include "converter/dialogs/dialog_rules.h"

#include "platform/text.h"

namespace converter {

std::string TextAfterLastDot(const std::string& text) {
  std::string::size_type dot = text.rfind('.');
  return dot == std::string::npos ? text : text.substr(dot + 1);
}

bool IsListeningExtension(const std::string& extension) {
  return platform::EqualNoCase(extension, "mp3") || platform::EqualNoCase(extension, "wav");
}

std::string AboutMenuText(const std::string& about_text) {
  return about_text.find('&') == std::string::npos ? about_text + "(&A)" : about_text;
}

std::string SpinnerText(const std::string& stage_text, int& counter) {
  static const char* const kSigns[] = {" |", " /", "---", " \\"};
  std::string text = stage_text + kSigns[counter % 4];
  counter = (counter + 1) % 4;
  return text;
}

}  // namespace converter
