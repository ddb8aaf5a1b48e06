#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/text_table.h"

namespace formatter {

struct ReportFigures {
  std::uint32_t total_bytes;  // the data area in whole clusters
  std::uint32_t units;        // clusters in it
};

// The figures of the results report for a disk of `disk_bytes` with FATs of
// `fat_sectors` and clusters of `cluster_bytes`. The disk must hold its
// system area.
ReportFigures ComputeReportFigures(std::uint32_t disk_bytes, std::uint32_t fat_sectors,
                                   std::uint32_t cluster_bytes);

// The report's text in `language` (UTF-8). The available space is what
// is free: the data area without bad clusters and system files.
// `bad_sectors_note`, when given, stands in the bad sectors' line for their
// figure (a verify that did not finish counted nothing).
std::string ReportText(platform::TextLanguage language, const ReportFigures& figures,
                       std::uint32_t system_files_bytes, std::uint32_t bad_bytes,
                       std::uint32_t cluster_bytes,
                       const std::optional<std::string>& bad_sectors_note = std::nullopt);

}  // namespace formatter
