// formatter_bench: how close the low-level passes come to the disk's limit.
// A low-level run erases and then verifies a 1 GiB image (LowLevelPass twice,
// as a "Low" format does); beside it dd writes the same size in the same
// 16 KiB transfers with a flush per write (oflag=dsync) and reads it back,
// which is as fast as that pattern of transfers can go on this disk.
// Run it from the build: bin/formatter_bench [SCRATCH_FOLDER] [MIB]
// (defaults: the temporary folder, 1024). The goal is a ratio of 1.5 or less.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "formatter/layout.h"
#include "formatter/low_level_pass.h"
#include "formatter/system_area.h"
#include "platform/file_open.h"
#include "platform/system_info.h"
#include "platform/volume.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

class QuietUi : public formatter::FormatUi {
 public:
  bool AskYesNo(const std::string&, const std::string&) override { return true; }
  void ShowMessage(const std::string& text, const std::string&, formatter::MessageIcon) override {
    std::fprintf(stderr, "message: %s\n", text.c_str());
  }
  void ShowPassProgress(const formatter::PassProgress&) override {}
  void ShowPassEnd() override {}
  void ClearProgress() override {}
  void SetStatusText(const std::string&) override {}
  bool StopRequested() override { return false; }
  void SetRunning(bool, bool) override {}
  void SetWaitCursor(bool) override {}
  void NotifyDriveChanged(const std::string&) override {}
};

bool MakeImage(const std::string& path, std::uint64_t bytes) {
  std::FILE* file = platform::OpenFile(path, "wb");
  if (file == nullptr) return false;
  std::vector<char> block(1 << 20, 0);
  bool ok = true;
  for (std::uint64_t done = 0; ok && done < bytes; done += block.size())
    ok = std::fwrite(block.data(), 1, block.size(), file) == block.size();
  return std::fclose(file) == 0 && ok;
}

double TimeCommand(const std::string& command) {
  const auto start = Clock::now();
  if (std::system(command.c_str()) != 0) {
    std::fprintf(stderr, "failed: %s\n", command.c_str());
    std::exit(1);
  }
  return Seconds(Clock::now() - start);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? std::string(argv[1]) + "/" : platform::TempFolder();
  const std::uint32_t mib = argc > 2 ? static_cast<std::uint32_t>(std::atoi(argv[2])) : 1024;
  const std::uint64_t bytes = std::uint64_t{mib} << 20;
  const std::string image = folder + "formatter_bench.img";
  if (mib == 0 || mib > 1024 || !MakeImage(image, bytes)) {
    std::fprintf(stderr, "cannot make a %u MiB image in %s\n", mib, folder.c_str());
    return 1;
  }

  const std::string chunks = std::to_string(bytes / 16384);
  const double dd_write = TimeCommand("dd if=/dev/zero of='" + image + "' bs=16K count=" + chunks +
                                      " oflag=dsync conv=notrunc status=none");
  const double dd_read =
      TimeCommand("dd if='" + image + "' of=/dev/null bs=16K count=" + chunks + " status=none");

  formatter::Layout layout;
  formatter::ChooseLayout(static_cast<std::uint32_t>(bytes), layout);
  formatter::FormatReport report;
  formatter::FormatterTexts texts;
  QuietUi ui;
  std::vector<std::uint8_t> area;
  formatter::BuildSystemArea(layout, "", nullptr, area);
  auto volume = platform::VolumeByName(image);
  const std::uint32_t data_start = layout.SystemAreaSectors();
  const std::uint32_t data_sectors = static_cast<std::uint32_t>(bytes / 512) - data_start;
  double pass[2];
  for (int mode = 0; mode < 2; ++mode) {
    const auto start = Clock::now();
    if (formatter::LowLevelPass(*volume, data_start, data_sectors, area,
                                mode == 0 ? formatter::PassMode::kErase : formatter::PassMode::kVerify,
                                layout, report, texts, ui) != formatter::PassOutcome::kDone) {
      std::fprintf(stderr, "the low-level pass failed\n");
      return 1;
    }
    pass[mode] = Seconds(Clock::now() - start);
  }
  std::remove(image.c_str());

  const double ours = pass[0] + pass[1], limit = dd_write + dd_read;
  std::printf("low-level passes over %u MiB in %s\n", mib, folder.c_str());
  std::printf("%-22s %10s %10s %10s\n", "", "write s", "read s", "total s");
  std::printf("%-22s %10.2f %10.2f %10.2f\n", "dd (16 KiB, dsync)", dd_write, dd_read, limit);
  std::printf("%-22s %10.2f %10.2f %10.2f\n", "LowLevelPass", pass[0], pass[1], ours);
  std::printf("ratio %.2f (goal 1.5 or less)\n", ours / limit);
  return 0;
}
