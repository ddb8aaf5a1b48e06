#pragma once
// The codec's test vectors as the converter's tests use them: read from the
// copy the build puts beside the tests, and packed into recordings.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/system_info.h"
#include "tools/samplegen/recording_pack.h"

// A file of tests/decoder/vectors, by its name.
inline std::string VectorFile(const std::string& name) {
  return platform::ProgramFolder() + platform::PathSeparator() + "test-vectors" + platform::PathSeparator() + name;
}

// A recording of the first whole blocks' worth of records of a bitstream.
inline std::string PackWholeBlocks(std::uint8_t kind_byte, const converter::RecordLayout& layout,
                                   const std::string& bitstream, std::size_t* records) {
  const std::size_t record_size = static_cast<std::size_t>(layout.record_size);
  const std::size_t per_block = static_cast<std::size_t>(layout.records_per_block);
  *records = bitstream.size() / record_size / per_block * per_block;
  std::vector<std::uint8_t> words(bitstream.begin(), bitstream.begin() + static_cast<long>(*records * record_size));
  std::vector<std::uint8_t> recording;
  samplegen::PackRecording(kind_byte, layout, words, &recording);
  return std::string(recording.begin(), recording.end());
}
