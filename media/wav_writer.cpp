/*
 * Writes the decoders' WAV to a ByteSink. WriteHeader sizes the header from the records that will
 * be decoded and must come first. Put then turns samples into little-endian bytes in the fixed
 * bytes_ buffer, one batch of kSamplesPerWrite at a time, and stops at the first failed write.
 */
#include "media/wav_writer.h"

#include "media/wav_header.h"

namespace media {

bool WavWriter::WriteHeader(const decoder::FrameFormat& format, std::uint64_t records_size) {
  std::uint8_t header[kWavHeaderSize];
  const int pcm_bytes_per_record = 2 * format.frame() * format.frames_per_record;
  BuildWavHeader(WavDataSize(records_size, format.record_bytes, pcm_bytes_per_record), header);
  return out_.Write(header, sizeof header);
}

bool WavWriter::Put(const std::int16_t* samples, std::size_t count) {
  while (count > 0) {
    const std::size_t n = count < kSamplesPerWrite ? count : kSamplesPerWrite;
    const std::uint8_t* end = PutWavSamples(samples, static_cast<int>(n), bytes_);
    if (!out_.Write(bytes_, static_cast<std::size_t>(end - bytes_))) return false;
    samples += n;
    count -= n;
  }
  return true;
}

}  // namespace media
