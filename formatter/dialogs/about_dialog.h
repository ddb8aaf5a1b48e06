#pragma once
#include "formatter/formatter_texts.h"
#include "platform/ui/about_dialog.h"

namespace formatter {

// The formatter's About box: the AboutTool and AboutCompany texts, captioned
// with the About menu text.
class CAboutDlg : public platform::ui::AboutDialog {
 public:
  enum : int { kTemplate = 100, kToolLine = 1025, kCompanyLine = 1026 };

  CAboutDlg(platform::ui::Dialog* parent, const FormatterTexts& texts);
};

}  // namespace formatter
