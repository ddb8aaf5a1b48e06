#include "formatter/low_level_pass.h"

#include <cstring>

#include "formatter/system_area.h"
#include "platform/system_info.h"

namespace formatter {
namespace {

constexpr std::size_t kChunkBytes = kChunkSectors * kSectorBytes;

// Where the chunk at `sector` is, of the `whole` disk, and `done` of the
// `stage_sectors` of its stage.
PassProgress At(PassStage stage, std::uint32_t sector, std::uint64_t whole, std::uint32_t done,
                std::uint32_t stage_sectors) {
  return {stage, sector, static_cast<std::uint32_t>(100 * std::uint64_t{sector} / whole), done,
          stage_sectors};
}

// A failed transfer: its reason, kept before anything else can change it.
PassOutcome Failed(FormatReport& report) {
  report.failure_code = platform::LastErrorCode();
  return PassOutcome::kFailed;
}

bool AllErased(const std::uint8_t* bytes, std::size_t length) {
  for (std::size_t i = 0; i < length; ++i)
    if (bytes[i] != 0xFF) return false;
  return true;
}

// Appends the clusters of the chunk at data-area sector `j` that hold a byte
// other than 0xFF, each once.
void ListBadClusters(const std::uint8_t* chunk, std::size_t length, std::uint32_t j,
                     std::uint32_t cluster_bytes, std::vector<std::uint32_t>& bad) {
  const std::uint64_t chunk_offset = std::uint64_t{j} * kSectorBytes;
  std::size_t b = 0;
  while (b < length) {
    // Whole 8-byte words first: a healthy chunk is scanned at memory speed.
    std::uint64_t word;
    if (b + 8 <= length && (std::memcpy(&word, chunk + b, 8), word == ~std::uint64_t{0})) {
      b += 8;
      continue;
    }
    if (chunk[b] == 0xFF) {
      ++b;
      continue;
    }
    const std::uint32_t cluster = static_cast<std::uint32_t>((chunk_offset + b) / cluster_bytes);
    if (bad.empty() || bad.back() != cluster) bad.push_back(cluster);
    // The rest of this cluster adds nothing: skip to the next one.
    const std::uint64_t next = (std::uint64_t{cluster} + 1) * cluster_bytes - chunk_offset;
    b = next < length ? static_cast<std::size_t>(next) : length;
  }
}

}  // namespace

PassOutcome LowLevelPass(platform::Volume& volume, std::uint32_t data_start,
                         std::uint32_t data_sectors, std::vector<std::uint8_t>& image,
                         PassMode mode, const Layout& layout, FormatReport& report,
                         const FormatterTexts& texts, FormatUi& ui) {
  const bool erase = mode == PassMode::kErase;
  const std::uint64_t whole = std::uint64_t{data_start} + data_sectors;
  const std::uint32_t cluster_bytes = layout.ClusterBytes();
  report.bad_bytes = 0;

  std::unique_ptr<platform::OpenVolume> opened;
  platform::VolumeResult open = volume.Open(opened);
  if (open != platform::VolumeResult::kOk) {
    if (open == platform::VolumeResult::kFailed) return Failed(report);
    if (open == platform::VolumeResult::kLockRefused)
      ui.ShowMessage(texts[FormatterText::kMsgLockFail], texts[FormatterText::kCapSorry], MessageIcon::kError);
    return PassOutcome::kFailed;
  }

  std::vector<std::uint8_t> buffer(kChunkBytes, erase ? 0xFF : 0x00);
  const PassStage system_stage = erase ? PassStage::kSystemAreaWrite : PassStage::kSystemAreaRead;
  for (std::uint32_t i = 0; i < data_start; i += kChunkSectors) {
    const std::uint32_t n = std::min(kChunkSectors, data_start - i);
    ui.ShowPassProgress(At(system_stage, i, whole, i, data_start));
    if (erase) {
      if (!opened->Write(buffer.data(), i, n)) return Failed(report);
      continue;
    }
    std::memset(buffer.data(), 0x00, kChunkBytes);
    if (!opened->Read(buffer.data(), i, n)) return Failed(report);
    if (!AllErased(buffer.data(), n * kSectorBytes)) {
      opened.reset();
      ui.ShowMessage(texts[FormatterText::kMsgSysAreaErr], texts[FormatterText::kCapSorry], MessageIcon::kError);
      return PassOutcome::kFailed;
    }
  }

  const PassStage data_stage = erase ? PassStage::kDataAreaWrite : PassStage::kDataAreaRead;
  for (std::uint32_t j = 0; j < data_sectors; j += kChunkSectors) {
    if (ui.StopRequested()) {
      report.stopped = StopPoint{!erase, j, data_sectors};
      return PassOutcome::kStopped;
    }
    const std::uint32_t n = DataChunkSectors(j, data_sectors);
    const std::uint32_t s = data_start + j;
    ui.ShowPassProgress(At(data_stage, s, whole, j, data_sectors));
    if (n == 0) continue;  // a zero-length transfer has nothing to check
    if (erase) {
      if (!opened->Write(buffer.data(), s, n)) return Failed(report);
      continue;
    }
    std::memset(buffer.data(), 0x00, kChunkBytes);
    if (!opened->Read(buffer.data(), s, n)) return Failed(report);
    ListBadClusters(buffer.data(), n * kSectorBytes, j, cluster_bytes, report.bad_clusters);
  }

  // Clusters whose FAT entry would lie past the FATs belong to no cluster of
  // the volume (the disk is larger than its file system): neither marked nor counted.
  for (std::uint32_t k : report.bad_clusters)
    if (MarkBadCluster(layout, k + 2, image)) report.bad_bytes += cluster_bytes;

  opened.reset();
  ui.ShowPassEnd();
  return PassOutcome::kDone;
}

}  // namespace formatter
