/*
 * Copies a host file into the root directory of a FAT16 volume by writing its sectors directly.
 * CopyIn reads the boot sector and derives the layout with ReadGeometry, then loads every sector
 * before the data area so the FATs and root directory can be changed in memory. It builds the
 * entry name with ShortName, frees the clusters of an existing entry of that name, takes free
 * clusters first-fit, writes the data, stamps the entry with StampNow, and last writes FATs and
 * root back in one transfer.
 */
#include "formatter/fat_image_target.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

#include "formatter/layout.h"
#include "platform/little_endian.h"
#include "platform/text.h"
#include "platform/whole_file.h"

namespace formatter {
namespace {

// The geometry of a FAT16 volume, from its boot sector.
struct Geometry {
  std::uint32_t per_cluster, fat_start, fat_sectors, fats, root_start, root_entries;
  std::uint32_t data_start, clusters;
};

// Only sectors of kSectorBytes are accepted. The last check makes sure the FAT holds one 16-bit
// entry per cluster plus the two reserved ones: 250 FAT sectors of 512 bytes hold 64000 entries,
// so at most 63998 clusters.
bool ReadGeometry(const std::uint8_t* boot, Geometry& g) {
  if (platform::GetLe16(boot + 0x0B) != kSectorBytes) return false;
  g.per_cluster = boot[0x0D];
  g.fat_start = platform::GetLe16(boot + 0x0E);
  g.fats = boot[0x10];
  g.root_entries = platform::GetLe16(boot + 0x11);
  g.fat_sectors = platform::GetLe16(boot + 0x16);
  // The 16-bit total is zero on volumes too large for it; the 32-bit field is used then.
  const std::uint32_t total = platform::GetLe16(boot + 0x13) != 0 ? platform::GetLe16(boot + 0x13) : platform::GetLe32(boot + 0x20);
  g.root_start = g.fat_start + g.fats * g.fat_sectors;
  g.data_start = g.root_start + (g.root_entries * 32 + kSectorBytes - 1) / kSectorBytes;
  if (g.per_cluster == 0 || g.fats == 0 || total <= g.data_start) return false;
  g.clusters = (total - g.data_start) / g.per_cluster;
  return g.clusters + 2 <= g.fat_sectors * (kSectorBytes / 2);
}

void StampNow(std::uint8_t* entry) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  const std::tm* t = std::localtime(&now);
  if (t != nullptr) local = *t;
  // DOS time and date: 14:30:46 packs as (14<<11)|(30<<5)|23, seconds being halved. Years count
  // from 1980, and earlier ones become 0.
  const std::uint32_t time = (local.tm_hour << 11) | (local.tm_min << 5) | (local.tm_sec / 2);
  const int year = local.tm_year + 1900 < 1980 ? 0 : local.tm_year + 1900 - 1980;
  const std::uint32_t date = (year << 9) | ((local.tm_mon + 1) << 5) | local.tm_mday;
  platform::PutLe16(entry + 22, time);
  platform::PutLe16(entry + 24, date);
}

}  // namespace

std::optional<std::string> ShortName(const std::string& name) {
  // The last dot splits base from extension, so "a.b.c" keeps a dot in its base and is refused,
  // ".x" has an empty base, and a name with no dot gets a blank extension.
  const std::size_t dot = name.rfind('.');
  const std::string base = name.substr(0, dot);
  const std::string ext = dot == std::string::npos ? "" : name.substr(dot + 1);
  if (base.empty() || base.size() > 8 || ext.size() > 3) return std::nullopt;
  std::string short_name(11, ' ');
  for (std::size_t i = 0; i < base.size() + ext.size(); ++i) {
    char c = i < base.size() ? base[i] : ext[i - base.size()];
    unsigned char u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u >= 0x7F || std::strchr("\"*+,./:;<=>?[\\]|", c) != nullptr)
      return std::nullopt;
    short_name[i < base.size() ? i : 8 + i - base.size()] = platform::ToUpperAscii(c);
  }
  return short_name;
}

bool FatImageTarget::CopyIn(const std::string& source, const std::string& name) {
  const std::optional<std::string> short_name = ShortName(name);
  std::vector<std::uint8_t> content;
  if (!short_name || !platform::ReadWholeFile(source, &content)) return false;

  std::vector<std::uint8_t> boot(kSectorBytes);
  Geometry g;
  if (volume_.ReadSectors(boot.data(), 0, 1) != platform::VolumeResult::kOk ||
      !ReadGeometry(boot.data(), g))
    return false;
  // FAT and root edits stay in this buffer until the final write.
  std::vector<std::uint8_t> area(std::size_t{g.data_start} * kSectorBytes);
  if (volume_.ReadSectors(area.data(), 0, g.data_start) != platform::VolumeResult::kOk)
    return false;
  std::uint8_t* fat = &area[std::size_t{g.fat_start} * kSectorBytes];
  std::uint8_t* root = &area[std::size_t{g.root_start} * kSectorBytes];

  // The entry of a file of the same name is reused and its clusters freed;
  // otherwise the first free entry is taken.
  std::uint8_t* entry = nullptr;
  for (std::uint32_t i = 0; i < g.root_entries && entry == nullptr; ++i) {
    std::uint8_t* e = root + i * 32;
    // Never-used (0) and deleted (0xE5) slots and the volume label (attribute 0x08) never match.
    if (e[0] != 0 && e[0] != 0xE5 && !(e[11] & 0x08) && std::memcmp(e, short_name->data(), 11) == 0)
      entry = e;
  }
  if (entry != nullptr) {
    // The range test stops at the end mark or at an out-of-range entry, and the step limit stops a
    // chain that loops.
    for (std::uint32_t c = platform::GetLe16(entry + 26), steps = 0; c >= 2 && c < g.clusters + 2 &&
                                                         steps < g.clusters; ++steps) {
      const std::uint32_t next = platform::GetLe16(fat + 2 * c);
      platform::PutLe16(fat + 2 * c, 0);
      c = next;
    }
  }
  for (std::uint32_t i = 0; i < g.root_entries && entry == nullptr; ++i) {
    std::uint8_t* e = root + i * 32;
    if (e[0] == 0 || e[0] == 0xE5) entry = e;
  }
  if (entry == nullptr) return false;

  const std::uint32_t cluster_bytes = g.per_cluster * kSectorBytes;
  // Rounded up: 1500 bytes in 2048-byte clusters need 1 cluster, and an empty file needs none, so
  // its entry gets first cluster 0.
  const std::size_t needed = (content.size() + cluster_bytes - 1) / cluster_bytes;
  std::vector<std::uint32_t> chain;
  for (std::uint32_t c = 2; c < g.clusters + 2 && chain.size() < needed; ++c)
    if (platform::GetLe16(fat + 2 * c) == 0) chain.push_back(c);
  if (chain.size() < needed) return false;

  std::vector<std::uint8_t> cluster(cluster_bytes);
  for (std::size_t i = 0; i < chain.size(); ++i) {
    const std::size_t from = i * cluster_bytes;
    const std::size_t length = std::min<std::size_t>(cluster_bytes, content.size() - from);
    // The last cluster is zero-filled past the file's end.
    std::fill(cluster.begin(), cluster.end(), 0);
    std::memcpy(cluster.data(), content.data() + from, length);
    const std::uint32_t sector = g.data_start + (chain[i] - 2) * g.per_cluster;
    if (volume_.WriteSectors(cluster.data(), sector, g.per_cluster) != platform::VolumeResult::kOk)
      return false;
    // Each entry links to the next cluster; the last gets the end mark 0xFFFF.
    platform::PutLe16(fat + 2 * chain[i], i + 1 < chain.size() ? chain[i + 1] : 0xFFFF);
  }
  // Only the first FAT was edited; it is copied over the others.
  for (std::uint32_t copy = 1; copy < g.fats; ++copy)
    std::memcpy(fat + std::size_t{copy} * g.fat_sectors * kSectorBytes, fat,
                std::size_t{g.fat_sectors} * kSectorBytes);

  std::memset(entry, 0, 32);
  std::memcpy(entry, short_name->data(), 11);
  entry[11] = 0x20;  // archive
  StampNow(entry);
  platform::PutLe16(entry + 26, chain.empty() ? 0 : chain.front());
  platform::PutLe32(entry + 28, static_cast<std::uint32_t>(content.size()));
  // The boot sector is left as it is; FATs and root directory go back in one write.
  return volume_.WriteSectors(&area[kSectorBytes], 1, g.data_start - 1) ==
         platform::VolumeResult::kOk;
}

}  // namespace formatter
