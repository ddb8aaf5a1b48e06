#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "formatter/dialogs/drive_list.h"
#include "formatter/format_request.h"
#include "formatter/format_ui.h"
#include "formatter/formatter_texts.h"
#include "formatter/layout.h"
#include "platform/system_info.h"
#include "platform/ui/desktop.h"
#include "platform/ui/dialog.h"

namespace formatter {

// The formatter's main dialog: the drive list with the chosen drive's size
// and label, the format type, Bootable, Format Now and Exit (Stop while a
// low-level run works). It is the format run's user interface.
class CFormatDlg : public platform::ui::Dialog, private FormatUi {
 public:
  enum : int {
    kTemplate = 102,
    kFormatByCommand = 1000,
    kDriveList = 1003,
    kTypeQuick = 1006,
    kTypeFull = 1007,
    kVolumeLabel = 1008,
    kFormatNow = 1009,
    kSizeText = 1010,
    kSelectText = 1011,
    kDriveText = 1012,
    kSizeCaption = 1013,
    kTypeGroup = 1014,
    kVolumeCaption = 1016,
    kTypeLow = 1017,
    kCurrentText = 1021,
    kTotalText = 1022,
    kBootable = 1023,
    kStatusText = 1024,
  };
  static const unsigned kAboutCommand = 16;
  // Events of the device-change message.
  static const std::uintptr_t kDeviceArrival = 0x8000;
  static const std::uintptr_t kDeviceRemoveComplete = 0x8004;

  // `program_folder` holds fmt.ini and the sys folder; `images` are disk
  // image files to offer beside the removable drives.
  CFormatDlg(platform::OsFamily os_family, std::string program_folder, std::vector<std::string> images);

  // Fills the drive list afresh; false when it is empty.
  bool EnumerateDrives();

  // The format type's flags (a quick run whose old FAT cannot be read clears
  // the quick flag until Quick is chosen again) and whether a run is under way.
  bool quick() const { return quick_; }
  bool low_level() const { return low_level_; }
  bool busy() const { return busy_; }

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(platform::ui::DataExchange& exchange) override;
  // Exit; while a run works, Stop.
  void OnOK() override;
  // Escape, the close box and Close act as Exit.
  void OnCancel() override { OnOK(); }

 private:
  void OnTypeQuick() { SetType(FormatType::kQuick, kTypeQuick); }
  void OnTypeFull() { SetType(FormatType::kFull, kTypeFull); }
  void OnTypeLow() { SetType(FormatType::kLow, kTypeLow); }
  void OnSelchangeDrive();
  void OnFormatNow();
  void OnFormatByCommand();
  bool OnSysCommand(unsigned command);
  bool OnSize(platform::ui::SizeKind kind, platform::ui::Size client);
  bool OnPaint(const platform::ui::MessageArgs& args);
  bool OnDeviceChange(const platform::ui::MessageArgs& args);

  void InitLabels();
  void SetCurrentText(const std::string& text);
  void SetType(FormatType type, int button);
  FormatType CurrentType() const;
  // Shows the drive's label, size and texts, and chooses its layout; false
  // when the volume information cannot be read.
  bool UpdateDriveInfo(const DriveEntry& entry);
  void FillDriveCombo();
  // The entry that the list's selection shows, looked up afresh; null for
  // the blank placeholder or no selection.
  const DriveEntry* SelectedEntry() const;
  // Selects the list's entry of that name.
  void SelectName(const std::string& name);
  // The drive list afresh after a device change.
  void RefreshDrives();

  // FormatUi
  bool AskYesNo(const std::string& text, const std::string& caption) override;
  void ShowMessage(const std::string& text, const std::string& caption, MessageIcon icon) override;
  void ShowPassProgress(const PassProgress& progress) override;
  void ShowPassEnd() override;
  void ClearProgress() override;
  void SetStatusText(const std::string& text) override;
  bool StopRequested() override;
  void SetRunning(bool running, bool stoppable) override;
  void SetWaitCursor(bool waiting) override;
  void NotifyDriveChanged(const std::string& drive) override;

  platform::OsFamily os_family_;
  std::string program_folder_;
  std::vector<std::string> images_;
  std::vector<DriveEntry> drives_;
  FormatterTexts texts_;
  Layout layout_;  // of the drive shown
  bool quick_ = true;
  bool low_level_ = false;
  // From the question before a run to its end: device changes wait, and
  // Exit asks whether to stop.
  bool busy_ = false;
  bool stop_requested_ = false;
  platform::ui::ComboBox drive_combo_;
  platform::ui::Control bootable_button_;
  std::string label_;
  std::string current_text_ = "Current:";
  std::string total_text_ = "Total Sectors:";
  std::string status_text_;
  bool deferred_device_change_ = false;
  DriveEntry run_entry_;  // of the run under way
  std::optional<platform::ui::WaitCursor> wait_cursor_;
};

}  // namespace formatter
