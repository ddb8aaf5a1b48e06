#pragma once
#include "converter/text_table.h"
#include "platform/ui/dialog.h"

namespace converter {

// The About box: version line and second line, all texts from the table.
class CConvertAboutDlg : public platform::ui::Dialog {
 public:
  enum : int { kTemplate = 100, kVersionLine = 1014, kSecondLine = 1015 };

  CConvertAboutDlg(platform::ui::Dialog* parent, const TextTable& texts);

 protected:
  bool OnInitDialog() override;

 private:
  const TextTable& texts_;
};

}  // namespace converter
