/*
 * Works out and writes the results report shown after a format. ComputeReportFigures takes the
 * system area off the disk and keeps only whole clusters. ReportText fills one of three language
 * templates with those figures, the bytes of system files and bad clusters, and the free
 * remainder, and it may put a note in place of the bad-sector figure.
 */
#include "formatter/results_report.h"

#include <cstdio>

#include "formatter/layout.h"

namespace formatter {

ReportFigures ComputeReportFigures(std::uint32_t disk_bytes, std::uint32_t fat_sectors,
                                   std::uint32_t cluster_bytes) {
  // Example: 31457280 bytes with FATs of 120 sectors leave 31457280 − 273×512 = 31317504 bytes;
  // with 2048-byte clusters that is 15291 units, or 31315968 bytes, and the 1536-byte tail is
  // dropped.
  const std::uint32_t after_system_area = disk_bytes - SystemAreaSectors(fat_sectors) * kSectorBytes;
  const std::uint32_t units = after_system_area / cluster_bytes;
  return {units * cluster_bytes, units};
}

std::string ReportText(platform::TextLanguage language, const ReportFigures& figures,
                       std::uint32_t system_files_bytes, std::uint32_t bad_bytes,
                       std::uint32_t cluster_bytes, const std::optional<std::string>& bad_sectors_note) {
  const char* format;
  // What the disk's own listing shows free: neither bad clusters nor the
  // system files' clusters hold anything new.
  const long long available = static_cast<long long>(figures.total_bytes) - bad_bytes - system_files_bytes;
  switch (language) {
    case platform::TextLanguage::kSimplifiedChinese:
      format = "磁盘空间共: %lld bytes\n\n系统文件使用: %lld bytes\n\n坏扇区共: %lld bytes\n\n"
               "可用磁盘空间: %lld bytes\n\n\n\n每个分配单元共有: %lld bytes\n\n磁盘分配单元总数: %lld\n";
      break;
    case platform::TextLanguage::kTraditionalChinese:
      format = "磁碟空間共: %lld bytes\n\n系統文件使用: %lld bytes\n\n壞扇區共: %lld bytes\n\n"
               "可用磁碟空間: %lld bytes\n\n\n\n每個分配單元共有: %lld bytes\n\n磁碟分配單元總數: %lld\n";
      break;
    default:  // English
      format = "total disk space: %lld bytes\n\nsystem files use: %lld bytes\n\nbad sectors: %lld bytes\n\n"
               "available on disk: %lld bytes\n\n\n\neach allocation unit: %lld bytes\n\n"
               "total allocation units: %lld\n";
  }
  char text[512];
  std::snprintf(text, sizeof text, format, static_cast<long long>(figures.total_bytes),
                static_cast<long long>(system_files_bytes), static_cast<long long>(bad_bytes),
                available, static_cast<long long>(cluster_bytes),
                static_cast<long long>(figures.units));
  std::string report = text;
  if (bad_sectors_note) {
    // The third line's figure, "%lld bytes", is what the note replaces.
    std::size_t line = 0;
    // Each pass moves past the next blank line, so after two passes the search starts at the third
    // line, which is the bad sectors' line in all three templates.
    for (int i = 0; i < 2; ++i) line = report.find("\n\n", line) + 2;
    const std::size_t figure = report.find(": ", line) + 2;
    // Only the figure and its unit, up to the line's end, are replaced; the label before ": "
    // stays in the report's language.
    report.replace(figure, report.find('\n', figure) - figure, *bad_sectors_note);
  }
  return report;
}

}  // namespace formatter
