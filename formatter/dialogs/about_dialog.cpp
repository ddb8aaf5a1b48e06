#include "formatter/dialogs/about_dialog.h"

namespace ui = platform::ui;

namespace formatter {
namespace {

const ui::DialogTemplate kAboutLayout = {
    CAboutDlg::kTemplate,
    ui::kDialogCaption | ui::kDialogSystemMenu | ui::kDialogModalFrame,
    "About",
    217,
    78,
    "MS Sans Serif",
    8,
    {
        {CAboutDlg::kToolLine, ui::ControlKind::kStatic, "", 23, 12, 187, 8, ui::kControlNoPrefix},
        {CAboutDlg::kCompanyLine, ui::ControlKind::kStatic, "", 22, 29, 170, 8},
        {ui::kIdOk, ui::ControlKind::kDefaultPushButton, "OK", 129, 50, 50, 14},
    }};

}  // namespace

CAboutDlg::CAboutDlg(ui::Dialog* parent, const FormatterTexts& texts)
    : ui::Dialog(kAboutLayout, parent), texts_(texts) {}

bool CAboutDlg::OnInitDialog() {
  SetItemText(kToolLine, texts_[FormatterText::kAboutTool]);
  SetItemText(kCompanyLine, texts_[FormatterText::kAboutCompany]);
  // The About caption is the About menu text.
  SetCaption(texts_[FormatterText::kAboutMenu]);
  return true;
}

}  // namespace formatter
