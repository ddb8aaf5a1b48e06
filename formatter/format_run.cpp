#include "formatter/format_run.h"

#include <new>
#include <vector>

#include "formatter/low_level_pass.h"
#include "formatter/results_report.h"
#include "formatter/system_area.h"
#include "formatter/volume_label.h"

namespace formatter {
namespace {

class Run {
 public:
  Run(FormatState& state, const LanguageTable& texts, FormatUi& ui, const RunTargets& targets)
      : state_(state), texts_(texts), ui_(ui), targets_(targets) {}

  RunOutcome Go() {
    if (state_.layout.size_class == SizeClass::kUnsupported) {
      ui_.ShowMessage(texts_[kMsgUnsupport], "Sorry!", MessageIcon::kError);
      return RunOutcome::kUnsupported;
    }
    state_.bad_bytes = state_.system_files_bytes = state_.total_bytes = 0;
    state_.bad_clusters.clear();
    state_.cluster_bytes = state_.layout.ClusterBytes();
    if (!ui_.AskYesNo(texts_[kMsgWarnFormat], "Warning - Removable Disk(" + state_.drive + ")"))
      return RunOutcome::kDeclined;

    ui_.SetWaitCursor(true);
    RunOutcome outcome = Format();
    Close();
    return outcome;
  }

 private:
  RunOutcome Format() {
    disk_bytes_ = targets_.volume.GetDiskSize();
    const std::uint32_t total_sectors = disk_bytes_ >> 9;
    // A disk smaller than the file system of its layout (a different disk
    // since the layout was chosen, or no size at all) would be left with a
    // volume that reaches past its end: refuse it before anything is written.
    if (total_sectors < state_.layout.FileSystemSectors() ||
        total_sectors < state_.layout.SystemAreaSectors()) {
      ui_.ShowMessage(texts_[kMsgUnsupport], "Sorry!", MessageIcon::kError);
      return RunOutcome::kUnsupported;
    }
    try {
      BuildImage();
    } catch (const std::bad_alloc&) {
      return Fail();
    }

    const std::uint32_t data_start = state_.layout.SystemAreaSectors();
    ui_.SetRunning(true, state_.low_level);
    state_.busy = true;
    RunOutcome outcome = RunOutcome::kDone;
    if (state_.low_level) {
      if (!WriteSystemArea()) return Fail();
      const std::uint32_t data_sectors = total_sectors - data_start;
      PassOutcome passed = LowLevelPass(targets_.volume, data_start, data_sectors, image_,
                                        PassMode::kErase, state_, texts_, ui_);
      if (passed == PassOutcome::kDone)
        passed = LowLevelPass(targets_.volume, data_start, data_sectors, image_, PassMode::kVerify,
                              state_, texts_, ui_);
      if (passed == PassOutcome::kStopped) outcome = RunOutcome::kStopped;
      if (passed == PassOutcome::kFailed) outcome = Fail();
    }
    // A disk whose system area could not be written has no file system to
    // copy to or report on.
    if (!WriteSystemArea()) return Fail();

    if (state_.bootable) {
      state_.system_files_bytes = EstimateSystemFilesBytes(state_.layout);
      if (!CopySystemFiles(targets_.sys_folder, targets_.system_files, texts_, ui_,
                           targets_.wait_ms))
        return Fail();
    }
    // The figures of a failed run describe no disk anyone can rely on.
    if (outcome != RunOutcome::kFailed) ShowReport();
    return outcome;
  }

  void BuildImage() {
    if (!state_.label.empty()) {
      if (IsValidVolumeLabel(state_.label)) {
        state_.label = UpperCaseLabel(state_.label);
      } else {
        ui_.ShowMessage(texts_[kMsgInvalidVol], "Ignore!", MessageIcon::kInformation);
        state_.label.clear();
      }
    }
    std::vector<std::uint8_t> old_fat;
    if (state_.quick) {
      old_fat.resize(std::size_t{state_.layout.fat_sectors} * kSectorBytes);
      // An old FAT that cannot be read has no marks to keep: go on as a full
      // format, and stay full until Quick is chosen again.
      if (targets_.volume.ReadSectors(old_fat.data(), 1, state_.layout.fat_sectors) !=
          platform::VolumeResult::kOk)
        state_.quick = false;
    }
    state_.bad_bytes +=
        BuildSystemArea(state_.layout, state_.label, state_.quick ? &old_fat : nullptr, image_);
  }

  bool WriteSystemArea() {
    platform::VolumeResult result = targets_.volume.WriteSectors(
        image_.data(), 0, state_.layout.SystemAreaSectors());
    if (result == platform::VolumeResult::kLockRefused)
      ui_.ShowMessage(texts_[kMsgLockFail], "Sorry!", MessageIcon::kError);
    return result == platform::VolumeResult::kOk;
  }

  RunOutcome Fail() {
    ui_.ShowMessage(texts_[kMsgFormatFail], "Sorry!", MessageIcon::kError);
    return RunOutcome::kFailed;
  }

  void ShowReport() {
    ReportFigures figures = ComputeReportFigures(state_.layout.CoveredBytes(disk_bytes_),
                                                 state_.layout.fat_sectors, state_.cluster_bytes);
    state_.total_bytes = figures.total_bytes;
    ui_.ShowMessage(ReportText(state_.language, figures, state_.system_files_bytes,
                               state_.bad_bytes, state_.cluster_bytes),
                    "Format Results - Removable Disk(" + state_.drive + ")", MessageIcon::kNone);
  }

  void Close() {
    state_.busy = false;
    ui_.SetRunning(false, false);
    ui_.ClearProgress();
    ui_.SetWaitCursor(false);
    image_.clear();
    image_.shrink_to_fit();
    ui_.NotifyDriveChanged(state_.drive);
  }

  FormatState& state_;
  const LanguageTable& texts_;
  FormatUi& ui_;
  const RunTargets& targets_;
  std::uint32_t disk_bytes_ = 0;
  std::vector<std::uint8_t> image_;
};

}  // namespace

RunOutcome RunFormat(FormatState& state, const LanguageTable& texts, FormatUi& ui,
                     const RunTargets& targets) {
  return Run(state, texts, ui, targets).Go();
}

}  // namespace formatter
