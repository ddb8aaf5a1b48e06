#pragma once
#include "converter/converter_texts.h"
#include "platform/ui/about_dialog.h"

namespace converter {

// The About box: version line and second line, all texts from the table.
class CConvertAboutDlg : public platform::ui::AboutDialog {
 public:
  enum : int { kTemplate = 100, kVersionLine = 1014, kSecondLine = 1015 };

  CConvertAboutDlg(platform::ui::Dialog* parent, const ConverterTexts& texts);
};

}  // namespace converter
