#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/text_table.h"

namespace formatter {

enum class FormatType {
  kQuick,  // a new system area that keeps the old bad-cluster marks
  kFull,   // a new system area
  kLow,    // every sector erased and verified first, bad clusters marked
};

// What the user asked a run to do. Fixed when the run is prepared: nothing
// the user or the system does afterwards changes it.
struct FormatRequest {
  std::string drive;   // as the captions name it: "E:", an image's file name
  std::string target;  // what the volume routes open: the drive, or a path
  std::string label;   // to write; empty for none
  FormatType type = FormatType::kQuick;
  bool bootable = false;
  std::string sys_folder;            // where a bootable run's system files come from
  platform::TextLanguage language = platform::TextLanguage::kEnglish;  // of the results report
};

// What a front end reads from its user for one run.
struct FormatChoices {
  std::string disk;        // a drive ("E:", "e:" too) or an image's path, as given
  std::string shown_name;  // how the captions name the disk; empty: as `disk` does
  std::string label;
  FormatType type = FormatType::kQuick;
  bool bootable = false;
  std::optional<std::string> sys_folder;  // named by the user; none: the program's own
};

// The request for `choices`, made alike for every front end of the program
// in `program_folder`: a drive named in either case is the drive, the sys
// folder not named is the program's own (DefaultSysFolder; empty when an
// installed program has none), and the results report is in the system's
// language.
FormatRequest MakeFormatRequest(const FormatChoices& choices, const std::string& program_folder);

// Where a stopped low-level run was: which pass, and how far into the data
// area it had got.
struct StopPoint {
  bool in_verify;
  std::uint32_t sectors_done;
  std::uint32_t data_sectors;
};

// What a run found and did: the figures of its results report and what
// became of the request's label and quick format.
struct FormatReport {
  std::string label;                 // as written, upper case; empty when none or rejected
  bool old_fat_unreadable = false;   // a quick run went on as a full one
  std::vector<std::uint32_t> bad_clusters;  // counted from 0 at the data area
  std::uint32_t cluster_bytes = 0;
  std::uint32_t bad_bytes = 0;
  std::uint32_t system_files_bytes = 0;
  std::uint32_t total_bytes = 0;
  std::optional<StopPoint> stopped;  // of a run that Stop ended
  std::uint32_t failure_code = 0;    // the system's reason of a failed transfer; 0 when unknown
};

}  // namespace formatter
