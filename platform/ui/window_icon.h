#pragma once
#include <string>

#include "platform/ui/dialog.h"

namespace platform::ui {

// A program's window icons: one per brand, in the brand table's order, and
// its own for a text that names no brand.
struct BrandIcons {
  int brimsey;
  int vintara;
  int qzr;
  int kaldor;
  int fallback;
};

// The icon of the first brand in table order whose word the text holds (not
// the first word in the text); the fallback when it holds none.
int BrandIconFor(const std::string& text, const BrandIcons& icons);

// Sets the window icon from the icon file a user named, or from the resource
// when none is named or the file is not an icon.
void SetWindowIcon(Dialog& dialog, const std::string& icon_file, int resource_id);

// While the dialog is minimised, paints its icon in the middle of the client
// area and returns true; false otherwise, for the default painting.
bool PaintIconWhenMinimized(Dialog& dialog);

}  // namespace platform::ui
