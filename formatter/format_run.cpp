#include "formatter/format_run.h"

#include <cstdio>
#include <new>
#include <vector>

#include "formatter/low_level_pass.h"
#include "formatter/results_report.h"
#include "formatter/system_area.h"
#include "formatter/volume_label.h"
#include "platform/system_info.h"

namespace formatter {
namespace {

class Run {
 public:
  Run(const PreparedRun& run, const FormatterTexts& texts, FormatUi& ui,
      const std::function<void(int)>& wait_ms)
      : request_(run.request), layout_(run.layout), prepared_bytes_(run.disk_bytes), volume_(*run.volume),
        system_files_(*run.system_files), texts_(texts), ui_(ui), wait_ms_(wait_ms) {}

  RunResult Go() {
    if (layout_.size_class == SizeClass::kUnsupported) {
      ui_.ShowMessage(texts_[FormatterText::kMsgUnsupport], texts_[FormatterText::kCapSorry], MessageIcon::kError);
      return {RunOutcome::kUnsupported, report_};
    }
    report_.cluster_bytes = layout_.ClusterBytes();
    if (!ui_.AskYesNo(WarningText(), FillIn(texts_[FormatterText::kCapWarning], {request_.drive})))
      return {RunOutcome::kDeclined, report_};

    ui_.SetWaitCursor(true);
    const RunOutcome outcome = Format();
    Close();
    return {outcome, report_};
  }

 private:
  RunOutcome Format() {
    disk_bytes_ = volume_.GetDiskSize();
    const std::uint32_t total_sectors = disk_bytes_ >> 9;
    // A disk smaller than the file system of its layout (a different disk
    // since the layout was chosen, or no size at all) would be left with a
    // volume that reaches past its end: refuse it before anything is written.
    if (total_sectors < layout_.FileSystemSectors() || total_sectors < layout_.SystemAreaSectors()) {
      ui_.ShowMessage(texts_[FormatterText::kMsgUnsupport], texts_[FormatterText::kCapSorry], MessageIcon::kError);
      return RunOutcome::kUnsupported;
    }
    try {
      BuildImage();
    } catch (const std::bad_alloc&) {
      return Fail();
    }

    const bool low_level = request_.type == FormatType::kLow;
    const std::uint32_t data_start = layout_.SystemAreaSectors();
    ui_.SetRunning(true, low_level);
    RunOutcome outcome = RunOutcome::kDone;
    if (low_level) {
      if (!WriteSystemArea()) return Fail();
      const std::uint32_t data_sectors = total_sectors - data_start;
      PassOutcome passed = LowLevelPass(volume_, data_start, data_sectors, image_, PassMode::kErase,
                                        layout_, report_, texts_, ui_);
      if (passed == PassOutcome::kDone)
        passed = LowLevelPass(volume_, data_start, data_sectors, image_, PassMode::kVerify, layout_,
                              report_, texts_, ui_);
      if (passed == PassOutcome::kStopped) outcome = RunOutcome::kStopped;
      if (passed == PassOutcome::kFailed) outcome = Fail();
    }
    // A disk whose system area could not be written has no file system to
    // copy to or report on.
    if (!WriteSystemArea()) return Fail();

    if (request_.bootable) {
      if (!CopySystemFiles(request_.sys_folder, system_files_, texts_, ui_, wait_ms_)) {
        report_.failure_code = platform::LastErrorCode();
        return Fail();
      }
      report_.system_files_bytes = SystemFilesBytes(request_.sys_folder, layout_);
    }
    // The figures of a failed run describe no disk anyone can rely on.
    if (outcome != RunOutcome::kFailed) ShowReport();
    return outcome;
  }

  // The question names the disk in full, whatever the caption has room
  // for, and says when the layout leaves part of it unused.
  std::string WarningText() const {
    char mib[32];
    std::snprintf(mib, sizeof mib, "%.2f", prepared_bytes_ / 1048576.0);
    std::string text = texts_[FormatterText::kMsgWarnFormat] + "\n\n" +
                       FillIn(texts_[FormatterText::kMsgWarnDisk],
                              {request_.target, std::to_string(prepared_bytes_), mib});
    const std::uint32_t covered = layout_.CoveredBytes(prepared_bytes_);
    const std::uint32_t unused_mib = (prepared_bytes_ - covered) >> 20;
    if (unused_mib > 0)
      text += "\n" + FillIn(texts_[FormatterText::kMsgLayoutPart],
                            {std::to_string(covered >> 20), std::to_string(unused_mib)});
    return text;
  }

  void BuildImage() {
    if (!request_.label.empty()) {
      if (IsValidVolumeLabel(request_.label)) {
        report_.label = UpperCaseLabel(request_.label);
      } else {
        ui_.ShowMessage(texts_[FormatterText::kMsgInvalidVol], texts_[FormatterText::kCapIgnore],
                        MessageIcon::kInformation);
      }
    }
    std::vector<std::uint8_t> old_fat;
    bool keep_marks = request_.type == FormatType::kQuick;
    if (keep_marks) {
      old_fat.resize(std::size_t{layout_.fat_sectors} * kSectorBytes);
      // An old FAT that cannot be read has no marks to keep: go on as a full
      // format.
      if (volume_.ReadSectors(old_fat.data(), 1, layout_.fat_sectors) != platform::VolumeResult::kOk) {
        report_.old_fat_unreadable = true;
        keep_marks = false;
      }
    }
    report_.bad_bytes += BuildSystemArea(layout_, report_.label, keep_marks ? &old_fat : nullptr, image_);
  }

  bool WriteSystemArea() {
    const platform::VolumeResult result =
        volume_.WriteSectors(image_.data(), 0, layout_.SystemAreaSectors());
    if (result == platform::VolumeResult::kFailed) report_.failure_code = platform::LastErrorCode();
    if (result == platform::VolumeResult::kLockRefused)
      ui_.ShowMessage(texts_[FormatterText::kMsgLockFail], texts_[FormatterText::kCapSorry], MessageIcon::kError);
    return result == platform::VolumeResult::kOk;
  }

  // "Format fail!", with the system's reason when a failed transfer left one.
  RunOutcome Fail() {
    std::string text = texts_[FormatterText::kMsgFormatFail];
    if (report_.failure_code != 0) text += " " + platform::ErrorMessageText(report_.failure_code);
    ui_.ShowMessage(text, texts_[FormatterText::kCapSorry], MessageIcon::kError);
    return RunOutcome::kFailed;
  }

  void ShowReport() {
    const ReportFigures figures = ComputeReportFigures(layout_.CoveredBytes(disk_bytes_),
                                                       layout_.fat_sectors, report_.cluster_bytes);
    report_.total_bytes = figures.total_bytes;
    ui_.ShowMessage(ReportText(request_.language, figures, report_.system_files_bytes,
                               report_.bad_bytes, report_.cluster_bytes, BadSectorsNote()),
                    FillIn(texts_[FormatterText::kCapResults], {request_.drive}), MessageIcon::kNone);
  }

  // What stands for the bad sectors' figure when a Stop kept the verify from
  // finishing: no figure counts the sectors it never read.
  std::optional<std::string> BadSectorsNote() const {
    if (!report_.stopped) return std::nullopt;
    const StopPoint& at = *report_.stopped;
    if (!at.in_verify) return texts_[FormatterText::kMsgVerifyNotRun];
    const std::uint64_t percent =
        at.data_sectors == 0 ? 100 : 100 * std::uint64_t{at.sectors_done} / at.data_sectors;
    return FillIn(texts_[FormatterText::kMsgVerifyStopped],
                  {std::to_string(at.sectors_done), std::to_string(at.data_sectors), std::to_string(percent)});
  }

  void Close() {
    ui_.SetRunning(false, false);
    ui_.ClearProgress();
    ui_.SetWaitCursor(false);
    image_.clear();
    image_.shrink_to_fit();
    ui_.NotifyDriveChanged(request_.drive);
  }

  const FormatRequest& request_;
  const Layout& layout_;
  const std::uint32_t prepared_bytes_;  // the disk's size when the run was prepared
  platform::Volume& volume_;
  SystemFileTarget& system_files_;
  const FormatterTexts& texts_;
  FormatUi& ui_;
  const std::function<void(int)>& wait_ms_;
  FormatReport report_;
  std::uint32_t disk_bytes_ = 0;
  std::vector<std::uint8_t> image_;
};

}  // namespace

RunResult RunFormat(const PreparedRun& run, const FormatterTexts& texts, FormatUi& ui,
                    const std::function<void(int)>& wait_ms) {
  return Run(run, texts, ui, wait_ms).Go();
}

}  // namespace formatter
