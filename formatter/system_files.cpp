#include "formatter/system_files.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/file_ops.h"

namespace formatter {
namespace fs = std::filesystem;

bool DriveFileTarget::CopyIn(const std::string& source, const std::string& name) {
  return platform::CopyFileReplacing(source, drive_ + "\\" + name);
}

std::uint32_t EstimateSystemFilesBytes(const Layout& layout) {
  const std::uint32_t p = layout.SectorsPerCluster();
  if (p == 0) return 0;
  const std::uint32_t clusters = layout.template_index == 3 ? (p + 2959) / p + 1 : (p + 2910) / p;
  return clusters * p * kSectorBytes;
}

bool CopySystemFiles(const std::string& sys_folder, SystemFileTarget& target,
                     const LanguageTable& texts, FormatUi& ui,
                     const std::function<void(int)>& wait_ms) {
  std::error_code error;
  std::vector<std::string> names;
  for (fs::directory_iterator it(fs::u8path(sys_folder), error), end; !error && it != end;
       it.increment(error)) {
    if (!it->is_directory(error)) names.push_back(it->path().filename().u8string());
  }
  if (names.empty()) return false;
  std::sort(names.begin(), names.end());
  const auto source = [&](const std::string& name) {
    return (fs::u8path(sys_folder) / fs::u8path(name)).u8string();
  };

  // Names are matched without regard to case, as on the disk.
  std::string io_sys = "io.sys";
  for (const std::string& name : names) {
    std::string lower = name;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == io_sys) io_sys = name;
  }

  ui.SetStatusText(texts["MsgMaking"]);
  // Its outcome does not count here: the full copy below repeats it.
  target.CopyIn(source(io_sys), io_sys);
  wait_ms(3000);
  bool copied = true;
  for (const std::string& name : names) {
    if (!target.CopyIn(source(name), name)) {
      copied = false;
      break;
    }
  }
  ui.SetStatusText("");
  return copied;
}

}  // namespace formatter
