/*
 * Runs the formatter program. It loads the no-disk warning and the format caption from fmt.ini for
 * the built-in language, then asks Retry or Cancel until a drive or image is found. Only after
 * that does it show the main dialog modally.
 */
#include "formatter/dialogs/format_app.h"

#include <utility>

#include "formatter/dialogs/format_dialog.h"
#include "formatter/formatter_texts.h"
#include "platform/system_info.h"
#include "platform/ui/message_box.h"
#include "platform/volume.h"

namespace ui = platform::ui;

namespace formatter {

CFormatApp::CFormatApp(std::string program_folder, std::vector<std::string> images)
    : ui::App("Format"), program_folder_(std::move(program_folder)), images_(std::move(images)) {}

int CFormatApp::Run() {
  const platform::TextLanguage language = platform::BuiltInLanguage(platform::DefaultLanguageId());
  const std::string no_disk_text = LoadNoDiskText(language, FmtIniPath(program_folder_));
  const std::string caption = LoadFormatterTexts(language, FmtIniPath(program_folder_))[FormatterText::kCapFormat];
  CFormatDlg dialog(platform::GetOsFamily(), program_folder_, images_);
  // Any answer but Retry ends the program with status 0 without showing the dialog; Retry
  // enumerates again.
  while (!dialog.EnumerateDrives()) {
    if (ui::ShowMessageBox(nullptr, no_disk_text, caption, ui::MessageButtons::kRetryCancel,
                           ui::MessageIcon::kWarning) != ui::kIdRetry)
      return 0;
  }
  dialog.DoModal();
  return 0;
}

}  // namespace formatter
