#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

namespace converter {

// How long an output file plays, in seconds; 0 when it cannot be measured.
// A name ending in "wav" (any case) is a 16-bit PCM WAV file, measured by its
// header's data size and sample rate; anything else is walked as MPEG audio
// frames.
double MeasureDuration(const std::string& path);

// The summed duration of the MPEG audio frames of a file, each frame counted
// by its byte length and bit rate; 0 when the file cannot be opened or holds
// no usable frame.
double MpegStreamDuration(const std::string& path);

// How long a file opened for listening plays, in seconds, by its own header:
// a RIFF WAVE file by its data size and byte rate, anything else by its MPEG
// audio frames after any ID3v2 tag; 0 when it cannot be told.
double PlaybackDuration(const std::string& path);

struct FrameSync {
  std::uint32_t header;  // the last 4 bytes examined, big-endian
  bool found;            // whether they are a frame header
};

// Skips `skip` bytes (none when 0 or less), then slides a 4-byte window one
// byte at a time, at most 10000 times, until it holds a frame sync. The file
// is left just after the window.
FrameSync FindFrameSync(std::FILE* file, std::int64_t skip);

}  // namespace converter
