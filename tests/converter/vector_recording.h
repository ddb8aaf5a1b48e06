#pragma once
// The codec's test vectors as the converter's tests use them: read from the
// copy the build puts beside the tests, and packed into recordings.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/system_info.h"
#include "platform/whole_file.h"
#include "tools/samplegen/recording_pack.h"

// A file of tests/decoder/vectors, by its name.
inline std::string VectorFile(const std::string& name) {
  return platform::ProgramFolder() + platform::PathSeparator() + "test-vectors" + platform::PathSeparator() + name;
}

// A bitstream of the vectors and its decoder's reference decoding.
struct ReferenceDecoding {
  converter::RecordLayout layout;
  const char* bitstream;
  const char* wav;
  std::size_t wav_bytes_per_record;
};
inline constexpr ReferenceDecoding kLongRecordsDecoding{samplegen::kTwentyTwoByteRecords, "steady_voiced.sbs",
                                                        "steady_voiced.wav", 640};
inline constexpr ReferenceDecoding kShortRecordsDecoding{samplegen::kTenByteRecords, "steady_voiced.bin",
                                                         "steady_voiced_8k.wav", 160};

// A recording of kind `kind_byte` of the first whole blocks' worth of records
// of a reference bitstream; `records` is how many.
inline std::string PackWholeBlocks(std::uint8_t kind_byte, const ReferenceDecoding& decoding, std::size_t* records) {
  std::vector<std::uint8_t> bitstream;
  EXPECT_TRUE(platform::ReadWholeFile(VectorFile(decoding.bitstream), &bitstream)) << decoding.bitstream;
  const std::size_t record_size = static_cast<std::size_t>(decoding.layout.record_size);
  const std::size_t per_block = static_cast<std::size_t>(decoding.layout.records_per_block);
  *records = bitstream.size() / record_size / per_block * per_block;
  bitstream.resize(*records * record_size);
  std::vector<std::uint8_t> recording;
  samplegen::PackRecording(kind_byte, decoding.layout, bitstream, &recording);
  return std::string(recording.begin(), recording.end());
}
