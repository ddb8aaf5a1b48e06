#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "formatter/format_request.h"
#include "formatter/layout.h"
#include "formatter/partition_table.h"
#include "formatter/system_files.h"
#include "platform/volume.h"

namespace formatter {

// A run made ready: the volume reserved and measured, and its layout chosen,
// once, for the whole run.
struct PreparedRun {
  FormatRequest request;
  std::uint32_t disk_bytes = 0;
  Layout layout;
  std::unique_ptr<platform::FormatReservation> reservation;  // keeps other runs off
  std::unique_ptr<platform::Volume> volume;
  std::unique_ptr<SystemFileTarget> system_files;  // where a bootable run copies to
};

enum class RefusalReason {
  kTarget,           // no volume that may be formatted: `target` says why
  kInUse,            // another format run holds it
  kCannotOpen,       // it does not open for writing: `error_code`
  kSizeUnknown,      // its size cannot be read
  kTooSmall,         // no layout for `disk_bytes`
  kTooLarge,
  kNotBootableSize,  // Bootable asked of a size class that cannot boot
  kSysFolder,        // the sys folder cannot make it bootable: `sys_folder`
  kPartitionTable,   // a whole disk that holds `table`
};

struct Refusal {
  RefusalReason reason = RefusalReason::kTarget;
  platform::TargetCheck target;
  std::uint32_t error_code = 0;
  std::uint32_t disk_bytes = 0;
  SysFolderCheck sys_folder;
  PartitionTable table = PartitionTable::kNone;
};

// A prepared run, or why there is none.
struct Preparation {
  std::unique_ptr<PreparedRun> run;
  Refusal refusal;
};

// Everything that is checked before a run may ask its question: the target
// may be formatted and is reserved for this run, its size has a layout, it
// holds no partition table, and a bootable run has system files that fit.
// Nothing is written.
Preparation PrepareRun(const FormatRequest& request);

// Why a run was refused, in one line in the language of `texts`, naming the
// disk.
std::string RefusalText(const Refusal& refusal, const FormatRequest& request, const FormatterTexts& texts);

// The refusal of a partition table in the language of `texts`.
std::string PartitionTableText(const std::string& target, PartitionTable table,
                               const FormatterTexts& texts);

}  // namespace formatter
