#pragma once
#include <string>
#include <vector>

#include "platform/ui/dialog.h"

namespace platform::ui {

// An About box: a program's layout, whose caption and controls take the
// program's texts when it opens.
class AboutDialog : public Dialog {
 public:
  struct ItemText {
    int id;
    std::string text;
  };

  AboutDialog(const DialogTemplate& layout, Dialog* parent, std::string caption, std::vector<ItemText> items);

 protected:
  bool OnInitDialog() override;

 private:
  std::string caption_;
  std::vector<ItemText> items_;
};

}  // namespace platform::ui
