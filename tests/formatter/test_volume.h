/*
 * Both the direct sector calls and the reads and writes of an opened handle go through Move, so a
 * failing sector, a weak sector or an out-of-range span behaves the same either way. Only the
 * opened handle's calls are logged in transfers. Open hands out an Opened that refers back to the
 * volume, counting opens when created and closes when destroyed, so a test can check that each
 * open was closed. refuse_lock is checked first in Open and WriteSectors, but ReadSectors ignores
 * it.
 */
#pragma once
// A volume in memory that can fail or corrupt chosen sectors, refuse its
// lock, and record every transfer, for the format run's error paths.
#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "platform/system_info.h"
#include "platform/volume.h"

namespace formatter_test {

// One read or write through an opened volume, compared field by field so a test can match the
// whole log against an expected vector.
struct Transfer {
  bool write;
  std::uint32_t first, count;
  bool operator==(const Transfer& o) const {
    return write == o.write && first == o.first && count == o.count;
  }
};

class TestVolume : public platform::Volume {
 public:
  // Each sector is 512 bytes, and the count is widened to size_t before multiplying so it cannot
  // overflow 32 bits; with 4 sectors and fill 0xAA, data holds 2048 bytes of 0xAA.
  explicit TestVolume(std::uint32_t sectors, std::uint8_t fill = 0)
      : data(std::size_t{sectors} * 512, fill) {}

  std::vector<std::uint8_t> data;
  std::set<std::uint32_t> failing;  // any transfer touching these fails
  std::uint32_t failing_code = 0;   // the system's error code such a failure leaves
  std::set<std::uint32_t> weak;     // written, but read back as zeros
  bool refuse_lock = false;
  std::uint32_t reported_size = 0;  // 0: the real size
  std::vector<Transfer> transfers;  // on an open volume
  int opens = 0, closes = 0;

  // Points at sector s's first byte without a bounds check, so s must be below the sector count.
  const std::uint8_t* Sector(std::uint32_t s) const { return &data[std::size_t{s} * 512]; }

  // The span and every sector are checked before any byte moves, so a failed transfer leaves both
  // data and the buffer untouched. The sum is taken in 64 bits: first 0xFFFFFFFF with count 2 is
  // refused rather than wrapping to 1. Weak sectors are zeroed only in the copy handed back, so
  // data still holds what was written.
  bool Move(bool write, std::uint32_t first, std::uint32_t count, void* into, const void* from) {
    if (std::uint64_t{first} + count > data.size() / 512) return false;
    for (std::uint32_t s = first; s < first + count; ++s) {
      if (failing.count(s)) {
        platform::SetLastErrorCode(failing_code);
        return false;
      }
    }
    std::uint8_t* at = &data[std::size_t{first} * 512];
    if (write) {
      std::memcpy(at, from, std::size_t{count} * 512);
      return true;
    }
    std::memcpy(into, at, std::size_t{count} * 512);
    for (std::uint32_t s = first; s < first + count; ++s)
      if (weak.count(s)) std::memset(static_cast<std::uint8_t*>(into) + (s - first) * 512, 0, 512);
    return true;
  }

  // The real size is data.size(), a byte count; a nonzero reported_size replaces it without
  // changing the memory behind it.
  std::uint32_t GetDiskSize() override {
    return reported_size != 0 ? reported_size : static_cast<std::uint32_t>(data.size());
  }
  platform::VolumeResult ReadSectors(void* buffer, std::uint32_t first,
                                     std::uint32_t count) override {
    return Move(false, first, count, buffer, nullptr) ? platform::VolumeResult::kOk
                                                      : platform::VolumeResult::kFailed;
  }
  platform::VolumeResult WriteSectors(const void* buffer, std::uint32_t first,
                                      std::uint32_t count) override {
    // A refused lock fails a write before the range is checked, so it wins even over an
    // out-of-range span.
    if (refuse_lock) return platform::VolumeResult::kLockRefused;
    return Move(true, first, count, nullptr, buffer) ? platform::VolumeResult::kOk
                                                     : platform::VolumeResult::kFailed;
  }
  platform::VolumeResult Open(std::unique_ptr<platform::OpenVolume>& opened) override {
    if (refuse_lock) return platform::VolumeResult::kLockRefused;
    // Only successful opens are counted; a refused lock leaves opens unchanged.
    ++opens;
    opened = std::make_unique<Opened>(*this);
    return platform::VolumeResult::kOk;
  }

 private:
  // Keeps a reference to its TestVolume, so the volume must outlive every handle it gave out.
  class Opened : public platform::OpenVolume {
   public:
    explicit Opened(TestVolume& v) : v_(v) {}
    ~Opened() override { ++v_.closes; }
    bool Read(void* buffer, std::uint32_t first, std::uint32_t count) override {
      // The transfer is logged before Move runs, so failed and out-of-range transfers also appear
      // in transfers.
      v_.transfers.push_back({false, first, count});
      return v_.Move(false, first, count, buffer, nullptr);
    }
    bool Write(const void* buffer, std::uint32_t first, std::uint32_t count) override {
      v_.transfers.push_back({true, first, count});
      return v_.Move(true, first, count, nullptr, buffer);
    }

   private:
    TestVolume& v_;
  };
};

}  // namespace formatter_test
