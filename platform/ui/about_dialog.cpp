/*
 * An About box that takes its caption and control texts at construction and sets them once its
 * controls exist, after the initial data exchange.
 */
#include "platform/ui/about_dialog.h"

#include <utility>

namespace platform::ui {

AboutDialog::AboutDialog(const DialogTemplate& layout, Dialog* parent, std::string caption,
                         std::vector<ItemText> items)
    : Dialog(layout, parent), caption_(std::move(caption)), items_(std::move(items)) {}

bool AboutDialog::OnInitDialog() {
  SetCaption(caption_);
  for (const ItemText& item : items_) SetItemText(item.id, item.text);
  return true;
}

}  // namespace platform::ui
