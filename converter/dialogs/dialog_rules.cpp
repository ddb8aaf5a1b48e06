#include "converter/dialogs/dialog_rules.h"

#include <cctype>

#include "converter/dialogs/resource_ids.h"
#include "platform/ui/window_icon.h"

namespace converter {

namespace {

bool EqualsIgnoringCase(const std::string& text, const char* word) {
  std::string::size_type i = 0;
  for (; word[i] != '\0'; ++i) {
    if (i >= text.size() ||
        std::tolower(static_cast<unsigned char>(text[i])) != static_cast<unsigned char>(word[i])) {
      return false;
    }
  }
  return i == text.size();
}

}  // namespace

std::string TextAfterLastDot(const std::string& text) {
  std::string::size_type dot = text.rfind('.');
  return dot == std::string::npos ? text : text.substr(dot + 1);
}

bool IsRecordingExtension(const std::string& extension) {
  return EqualsIgnoringCase(extension, "act") || EqualsIgnoringCase(extension, "rcd") ||
         EqualsIgnoringCase(extension, "rec");
}

bool IsListeningExtension(const std::string& extension) {
  return EqualsIgnoringCase(extension, "mp3") || EqualsIgnoringCase(extension, "wav");
}

std::string AboutMenuText(const std::string& about_text) {
  return about_text.find('&') == std::string::npos ? about_text + "(&A)" : about_text;
}

int BrandIconId(const std::string& text) {
  return ui::BrandIconFor(text,
                          {{"Brimsey", IDI_BRAND_BRIMSEY},
                           {"Vintara", IDI_BRAND_VINTARA},
                           {"QZR", IDI_BRAND_QZR},
                           {"KALDOR", IDI_BRAND_KALDOR}},
                          IDI_VOXCONV);
}

std::string SpinnerText(const std::string& stage_text, int& counter) {
  static const char* const kSigns[] = {" |", " /", "---", " \\"};
  std::string text = stage_text + kSigns[counter % 4];
  counter = (counter + 1) % 4;
  return text;
}

}  // namespace converter
