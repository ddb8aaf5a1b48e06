/*
 * Picks and shows a dialog's window icon: by the brand words a text holds, from a user's icon file
 * with the program's resource behind it, and centred in the client area while minimised.
 */
#include "platform/ui/window_icon.h"

namespace platform::ui {

int BrandIconFor(const std::string& text, const BrandIcons& icons) {
  const struct {
    const char* word;
    int icon;
  } brands[] = {{"Brimsey", icons.brimsey}, {"Vintara", icons.vintara}, {"QZR", icons.qzr}, {"KALDOR", icons.kaldor}};
  for (const auto& brand : brands) {
    if (text.find(brand.word) != std::string::npos) return brand.icon;
  }
  return icons.fallback;
}

void SetWindowIcon(Dialog& dialog, const std::string& icon_file, int resource_id) {
  if (icon_file.empty() || !dialog.SetIconFromFile(icon_file)) dialog.SetIconFromResource(resource_id);
}

bool PaintIconWhenMinimized(Dialog& dialog) {
  if (!dialog.IsMinimized()) return false;
  const Size client = dialog.ClientSize();
  const Size icon = dialog.IconSize();
  // Halves round up: a 32-wide client and a 15-wide icon give (32 - 15 + 1) / 2 = 9.
  dialog.PaintIcon(Point{(client.cx - icon.cx + 1) / 2, (client.cy - icon.cy + 1) / 2});
  return true;
}

}  // namespace platform::ui
