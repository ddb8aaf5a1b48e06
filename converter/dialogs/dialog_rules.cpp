/*
 * Small text rules for the dialogs: splitting off an extension, the About menu text, the brand
 * icon choice and the spinner frame.
 */
#include "converter/dialogs/dialog_rules.h"

#include "converter/dialogs/resource_ids.h"
#include "platform/text.h"
#include "platform/ui/window_icon.h"

namespace ui = platform::ui;

namespace converter {

std::string TextAfterLastDot(const std::string& text) {
  std::string::size_type dot = text.rfind('.');
  // "a.b.act" gives "act", while "README" has no dot and comes back whole.
  return dot == std::string::npos ? text : text.substr(dot + 1);
}

bool IsListeningExtension(const std::string& extension) {
  return platform::EqualNoCase(extension, "mp3") || platform::EqualNoCase(extension, "wav");
}

std::string AboutMenuText(const std::string& about_text) {
  // "About" becomes "About(&A)", but "&About" is kept as it is.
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
  // The counter must not be negative. A counter of 3 adds " \" and then wraps to 0.
  std::string text = stage_text + kSigns[counter % 4];
  counter = (counter + 1) % 4;
  return text;
}

}  // namespace converter
