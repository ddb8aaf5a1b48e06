#pragma once
#include "formatter/language_table.h"
#include "platform/ui/dialog.h"

namespace formatter {

// The formatter's About box: the AboutTool and AboutCompany texts, captioned
// with the About menu text.
class CAboutDlg : public platform::ui::Dialog {
 public:
  enum : int { kTemplate = 100, kToolLine = 1025, kCompanyLine = 1026 };

  CAboutDlg(platform::ui::Dialog* parent, const LanguageTable& texts);

 protected:
  bool OnInitDialog() override;

 private:
  const LanguageTable& texts_;
};

}  // namespace formatter
