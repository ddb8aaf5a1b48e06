// converter_bench: how fast the converter's own work is.
//   1. Extraction of a 100 MB recording of each record kind, against a plain
//      copy of the same file, the physical limit, in interleaved pairs.
//   2. A full conversion of one hour of 4.4 kbit/s speech with the real
//      kestrel beside this program: wall time, and the share outside kestrel.
// Run it from the build: bin/converter_bench [SCRATCH_FOLDER]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "converter/conversion.h"
#include "converter/recording_file.h"
#include "platform/file_ops.h"
#include "platform/system_info.h"
#include "platform/whole_file.h"
#include "tools/samplegen/recording_pack.h"

namespace {

using Clock = std::chrono::steady_clock;

// Converts a steady_clock duration to seconds as a double, the unit every printed time uses.
double Seconds(Clock::duration duration) { return std::chrono::duration<double>(duration).count(); }

// Counts the time spent waiting for children; shows nothing. A window
// message can be made to wait at every block, as in a busy dialog.
class QuietUi : public converter::ConversionUi {
 public:
  void ShowMessage(const std::string& text, converter::MessageIcon) override {
    std::fprintf(stderr, "message: %s\n", text.c_str());
  }
  // The dialog text is dropped; only the reason reaches standard error, through ShowMessage.
  void ShowFailure(const std::string&, converter::MessageIcon icon, const std::string& reason) override {
    ShowMessage(reason, icon);
  }
  // Never asks to stop, so each extraction and conversion runs to its end.
  bool StopRequested() override { return false; }
  void BeginExtraction(const std::string&) override {}
  void ShowExtractionProgress(std::int64_t, std::int64_t) override {}
  void EndExtraction() override {}
  // Returns the flag BenchExtraction sets for each row; as PumpOneMessage does nothing, a set flag
  // adds no message handling of this program's own.
  bool MessageWaiting() override { return message_waiting; }
  void PumpOneMessage() override {}
  // Polls the child's exit code once a millisecond and adds the whole wait to child_time, which
  // BenchHourConversion subtracts from the wall time; a wait can read up to about a millisecond
  // long.
  std::uint32_t WaitForChild(const std::string&, platform::Process& child) override {
    auto start = Clock::now();
    std::uint32_t code = 0;
    while (!converter::ChildExitCode(child, &code)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    child_time += Clock::now() - start;
    return code;
  }
  void SetPlayerFile(const std::string&) override {}

  bool message_waiting = false;
  Clock::duration child_time{};
};

template <typename Work>
double Timed(Work work) {
  auto start = Clock::now();
  work();
  return Seconds(Clock::now() - start);
}

// Takes its copy by value, so sorting leaves the caller's order alone; needs at least one value.
// With an even count the two middle values are averaged: {4, 1, 3, 2} sorts to 1 2 3 4 and gives
// 2.5.
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void BenchExtraction(const std::string& scratch) {
  constexpr int kPairs = 9;
  // 100 << 20 = 104857600 bytes.
  const std::size_t kSize = 100u << 20;
  std::vector<unsigned char> data(kSize);
  // A fixed seed, so every run writes the same bytes.
  std::mt19937 random(1);
  for (auto& byte : data) byte = static_cast<unsigned char>(random());
  const std::string recording = scratch + "bench.rec";
  const std::string output = scratch + "bench.out";
  QuietUi ui;
  std::printf("Extraction of a 100 MB recording against a plain copy of it, wall time, %d interleaved pairs;\n"
              "ratio = extraction / copy per pair (the command line and a dialog with no message waiting\n"
              "take the same route; \"waiting\" is a dialog with a message waiting at every block):\n",
              kPairs);
  for (unsigned char kind_byte : {0x40, 0x80}) {
    // Only the first byte changes between the two rows; the rest stays the same random bytes.
    data[0] = kind_byte;
    if (!platform::WriteWholeFile(recording, data)) {
      std::fprintf(stderr, "cannot write %s\n", recording.c_str());
      return;
    }
    for (bool waiting : {false, true}) {
      if (waiting && kind_byte == 0x40) continue;  // 22-byte records hand nothing over
      ui.message_waiting = waiting;
      std::vector<double> copies, extractions, ratios;
      for (int pair = 0; pair < kPairs; ++pair) {
        double copy = 0, extract = 0;
        for (int side = 0; side < 2; ++side) {
          // The order alternates, pair 0 copying first and pair 1 extracting first, so a drift in
          // the machine's load falls on both sides.
          if ((side + pair) % 2 == 0) {
            copy = Timed([&] { platform::CopyFileReplacing(recording, output); });
          } else {
            extract = Timed([&] { converter::ExtractBitstream(recording, output, "", ui); });
          }
        }
        copies.push_back(copy);
        extractions.push_back(extract);
        // Each ratio compares the two runs of one pair, so the ratio median is not the ratio of
        // the two medians.
        ratios.push_back(extract / copy);
      }
      std::printf("  kind byte 0x%02X%s: copy %.3f s, extraction %.3f s (medians); ratio median %.2f (min %.2f, "
                  "max %.2f)\n",
                  kind_byte, waiting ? ", waiting" : "", Median(copies), Median(extractions), Median(ratios),
                  *std::min_element(ratios.begin(), ratios.end()), *std::max_element(ratios.begin(), ratios.end()));
    }
  }
  platform::RemoveFile(recording);
  platform::RemoveFile(output);
}

void BenchHourConversion(const std::string& scratch) {
  // One hour is 3600 / 0.92 blocks of 23 records; the records come round
  // again from a reference bitstream of the decoder's tests.
  const samplegen::RecordLayout& layout = samplegen::kTwentyTwoByteRecords;
  const std::size_t record_size = static_cast<std::size_t>(layout.record_size);
  std::vector<unsigned char> sbs;
  platform::ReadWholeFile(std::string(KIT_SOURCE_DIR) + "/tests/decoder/vectors/rand_4000rec.sbs", &sbs);
  // A file shorter than one record would make records_in_source zero, and the modulo below would
  // divide by it.
  if (sbs.size() < record_size) {
    std::fprintf(stderr, "cannot read the reference bitstream\n");
    return;
  }
  // Whole records only; a trailing part of a record is never copied.
  const std::size_t records_in_source = sbs.size() / record_size;
  // 3600 / 0.92 = 3913.04 blocks, rounded up; 3914 × 0.92 s = 3600.88 s.
  const std::size_t blocks = 3914;  // 3601 s
  std::vector<unsigned char> bitstream;
  // Source records are used in turn and start over at the first: with 4000 in the file, record
  // 4000 repeats record 0.
  for (std::size_t record = 0; record < blocks * static_cast<std::size_t>(layout.records_per_block); ++record) {
    const auto words = sbs.begin() + static_cast<long>((record % records_in_source) * record_size);
    bitstream.insert(bitstream.end(), words, words + static_cast<long>(record_size));
  }
  std::vector<unsigned char> recording;
  // Packed with kind byte 0x40, the same kind byte the first benchmark writes for its 22-byte
  // records.
  samplegen::PackRecording(0x40, layout, bitstream, &recording);
  const std::string path = scratch + "hour.rec";
  platform::WriteWholeFile(path, recording);

  converter::ConverterSetup setup;
  // Both folders are this program's own, so the conversion runs the child programs that sit beside
  // the bench binary.
  setup.program_folder = setup.child_folder = platform::ProgramFolder();
  setup.temp_folder = scratch;
  converter::ConverterTexts texts;
  QuietUi ui;
  // The children's console output is discarded, so only their run time shows.
  converter::Converter converter(setup, texts, ui, platform::SystemProcessLauncher(platform::ChildOutput::kDiscard));
  auto start = Clock::now();
  bool converted = converter.ConvertRecording(path) == converter::ConversionOutcome::kConverted;
  double wall = Seconds(Clock::now() - start);
  // The share outside kestrel is what is left of the wall time: a wall of 40 s with 39.8 s of
  // waiting leaves 0.2 s, or 0.5%.
  double outside = wall - Seconds(ui.child_time);
  std::printf("Conversion of one hour of 4.4 kbit/s speech (%s, %s):\n  wall %.2f s, in kestrel %.2f s, "
              "outside kestrel %.3f s (%.1f%%)\n",
              converted ? "converted" : "FAILED", converter.output().time_text.c_str(), wall,
              Seconds(ui.child_time), outside, 100 * outside / wall);
  platform::RemoveFile(path);
  platform::RemoveFile(scratch + "hour.wav");
}

}  // namespace

// A folder given on the command line is used as it stands, with a '/' added, and kept; without one
// a unique folder is made in the temporary folder.
int main(int argc, char** argv) {
  std::string scratch;
  if (argc > 1) {
    scratch = std::string(argv[1]) + "/";
  } else if (!platform::CreateUniqueFolder(platform::TempFolder(), "converter-bench-", &scratch)) {
    std::fprintf(stderr, "cannot create a scratch folder\n");
    return 1;
  }
  BenchExtraction(scratch);
  BenchHourConversion(scratch);
  // Only the folder this program made itself is removed.
  if (argc <= 1) platform::RemoveFolder(scratch);
  return 0;
}
