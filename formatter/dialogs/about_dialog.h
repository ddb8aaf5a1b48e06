#pragma once
#include "formatter/formatter_texts.h"
#include "platform/ui/dialog.h"

namespace formatter {

// The formatter's About box: the AboutTool and AboutCompany texts, captioned
// with the About menu text.
class CAboutDlg : public platform::ui::Dialog {
 public:
  enum : int { kTemplate = 100, kToolLine = 1025, kCompanyLine = 1026 };

  CAboutDlg(platform::ui::Dialog* parent, const FormatterTexts& texts);

 protected:
  bool OnInitDialog() override;

 private:
  const FormatterTexts& texts_;
};

}  // namespace formatter
