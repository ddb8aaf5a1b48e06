/*
 * Holds the language table, startup folder and start file for the main dialog, and runs that
 * dialog modally. A dialog that fails to start is reported with the table's no-player text, and
 * Run returns 0 in every case.
 */
#include "converter/dialogs/convert_app.h"

#include <utility>

#include "converter/dialogs/convert_dialog.h"
#include "platform/ui/message_box.h"

namespace ui = platform::ui;

namespace converter {

CConvertApp::CConvertApp(ConverterTexts texts, std::string startup_folder, std::string start_file)
    : ui::App("Dider Uvorezu"),
      texts_(std::move(texts)),
      startup_folder_(std::move(startup_folder)),
      start_file_(std::move(start_file)) {}

int CConvertApp::Run() {
  CConvertDlg dialog(*this);
  if (dialog.DoModal() == ui::kDialogFailed) {
    // Without a player the dialog cannot be created.
    ui::ShowMessageBox(nullptr, texts_[ConverterText::kAppNoMsdxm], ui::MessageButtons::kOk, ui::MessageIcon::kNone);
  }
  return 0;
}

}  // namespace converter
