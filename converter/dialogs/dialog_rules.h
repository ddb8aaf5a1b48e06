#pragma once
#include <string>

namespace converter {

// The text after the last '.' of a path; the whole text when it has none.
std::string TextAfterLastDot(const std::string& text);

// Whether an extension names a file for listening (mp3, wav), in any case.
bool IsListeningExtension(const std::string& extension);

// The system-menu text of the About command: "(&A)" is added unless the
// text has an accelerator of its own.
std::string AboutMenuText(const std::string& about_text);

// The window icon for a text: the first brand of the brand table that the
// text names, or the default icon.
int BrandIconId(const std::string& text);

// The four-step spinner: the stage text with the sign of the counter, which
// then moves on.
std::string SpinnerText(const std::string& stage_text, int& counter);

}  // namespace converter
