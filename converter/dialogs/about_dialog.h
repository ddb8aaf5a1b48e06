#pragma once
#include "converter/converter_texts.h"
#include "platform/ui/dialog.h"

namespace converter {

// The About box: version line and second line, all texts from the table.
class CConvertAboutDlg : public platform::ui::Dialog {
 public:
  enum : int { kTemplate = 100, kVersionLine = 1014, kSecondLine = 1015 };

  CConvertAboutDlg(platform::ui::Dialog* parent, const ConverterTexts& texts);

 protected:
  bool OnInitDialog() override;

 private:
  const ConverterTexts& texts_;
};

}  // namespace converter
