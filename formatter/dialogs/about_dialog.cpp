/*
 * Builds the formatter's About box from a fixed layout with two text lines and an OK button. The
 * constructor takes the caption and both line texts from the loaded formatter texts and hands them
 * to the base dialog, keyed by the control ids of the layout.
 */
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

// The About caption is the About menu text.
CAboutDlg::CAboutDlg(ui::Dialog* parent, const FormatterTexts& texts)
    : ui::AboutDialog(kAboutLayout, parent, texts[FormatterText::kAboutMenu],
                      {{kToolLine, texts[FormatterText::kAboutTool]},
                       {kCompanyLine, texts[FormatterText::kAboutCompany]}}) {}

}  // namespace formatter
