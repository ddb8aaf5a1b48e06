/*
 * Builds the About box from a fixed layout of two empty static lines and a default OK button,
 * handing the base dialog the loaded title and texts for those controls.
 */
#include "converter/dialogs/about_dialog.h"

namespace ui = platform::ui;

namespace converter {

namespace {

const ui::DialogTemplate kAboutLayout = {
    CConvertAboutDlg::kTemplate,
    ui::kDialogCaption | ui::kDialogSystemMenu | ui::kDialogModalFrame,
    "About",
    216,
    71,
    "MS Sans Serif",
    8,
    {
        {CConvertAboutDlg::kVersionLine, ui::ControlKind::kStatic, "", 14, 12, 188, 8},
        {CConvertAboutDlg::kSecondLine, ui::ControlKind::kStatic, "", 14, 28, 188, 8},
        {ui::kIdOk, ui::ControlKind::kDefaultPushButton, "OK", 159, 50, 50, 14},
    }};

}  // namespace

// Each pair gives a control of the layout its text from the table, keyed by the same identifiers
// the layout uses.
CConvertAboutDlg::CConvertAboutDlg(ui::Dialog* parent, const ConverterTexts& texts)
    : ui::AboutDialog(kAboutLayout, parent, texts[ConverterText::kAboutTitle],
                      {{ui::kIdOk, texts[ConverterText::kAboutIdOk]},
                       {kVersionLine, texts[ConverterText::kAboutIdcStatic1]},
                       {kSecondLine, texts[ConverterText::kAboutIdcStatic2]}}) {}

}  // namespace converter
