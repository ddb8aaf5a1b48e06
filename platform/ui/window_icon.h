#pragma once
#include <string>
#include <vector>

#include "platform/ui/dialog.h"

namespace platform::ui {

// A word that, found in a text, chooses a window icon.
struct BrandIcon {
  const char* word;
  int icon;
};

// The icon of the first brand in table order whose word the text holds (not
// the first word in the text); `fallback` when it holds none.
int BrandIconFor(const std::string& text, const std::vector<BrandIcon>& brands, int fallback);

// Sets the window icon from the icon file a user named, or from the resource
// when none is named or the file is not an icon.
void SetWindowIcon(Dialog& dialog, const std::string& icon_file, int resource_id);

// While the dialog is minimised, paints its icon in the middle of the client
// area and returns true; false otherwise, for the default painting.
bool PaintIconWhenMinimized(Dialog& dialog);

}  // namespace platform::ui
