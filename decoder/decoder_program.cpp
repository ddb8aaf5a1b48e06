#include "decoder/decoder_program.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "decoder/decoder.h"
#include "decoder/wav_header.h"
#include "platform/file_open.h"
#include "platform/file_ops.h"
#include "platform/output_file.h"
#include "platform/scoped_file.h"
#include "platform/stop_signal.h"

namespace decoder {
namespace {

void PrintBanner(const ProgramTexts& texts) {
  std::printf("\n");
  std::printf("*************   %s  ************\n", texts.banner);
  std::printf("\n");
  std::printf("------------------- Fixed point C simulation ----------------\n");
  std::printf("\n");
  std::printf("-----------------          Version 1.1        ---------------\n");
  std::printf("\n");
}

void PrintUsage(const char* program) {
  std::printf("Usage :%s bitstream_file  outputspeech_file\n", program);
  std::printf("\n");
  std::printf("Format for outputspeech_file:\n");
  std::printf("  Synthesis is written to a binary file of 16 bits data.\n");
}

// The classic line, with the system's reason after it; a stop request that
// ended the wait for a FIFO gives the stop's status instead.
int OpenFailure(const char* program, const char* path) {
  if (platform::StopSignal() != 0) return 128 + platform::StopSignal();
  std::printf("%s - Error opening file  %s !! (%s)\n", program, path, std::strerror(errno));
  return 1;
}

void PrintBox(const ProgramTexts& texts, const char* input, const char* output) {
  std::printf("*********************************************************\n");
  std::printf("*                                                       *\n");
  std::printf("*%s*\n", texts.box_title);
  std::printf("*                      Versoin 1.0                      *\n");
  std::printf("*                                                       *\n");
  std::printf("*********************************************************\n");
  std::printf("Input file         :  %s\n", input);
  std::printf("Output file        :  %s\n\n", output);
}

uint64_t FileSize(std::FILE* f) {
  int64_t size = 0;
  const bool known = platform::SeekStream(f, 0, SEEK_END) && platform::StreamPosition(f, &size);
  std::rewind(f);
  return known && size > 0 ? static_cast<uint64_t>(size) : 0;
}

// "Frame =N\r" after every record; printf's cost would be a few percent of
// the decoding.
void PrintFrameCount(long frames) {
  char digits[24];
  int n = 0;
  do {
    digits[n++] = static_cast<char>('0' + frames % 10);
    frames /= 10;
  } while (frames > 0);
  char text[32] = "Frame =";
  int length = 7;
  while (n > 0) text[length++] = digits[--n];
  text[length++] = '\r';
  std::fwrite(text, 1, length, stdout);
}

// Puts n samples at `bytes` little-endian; returns the end.
uint8_t* PutSamples(const Word16* pcm, int n, uint8_t* bytes) {
  for (int i = 0; i < n; ++i) {
    *bytes++ = static_cast<uint8_t>(pcm[i]);
    *bytes++ = static_cast<uint8_t>(static_cast<uint16_t>(pcm[i]) >> 8);
  }
  return bytes;
}

int Decode(const FrameFormat& fmt, std::FILE* in, std::FILE* out) {
  DecoderState st;
  ResetDecoder(st, stdout);
  // Records are read and samples written a batch at a time: a library call
  // per record would cost a few percent of the decoding.
  constexpr int kBatch = 64;
  uint8_t records[kBatch * kMaxRecordBytes];
  uint8_t samples[kBatch * kMaxFramesPerRecord * 2 * kMaxFrame];
  Word16 params[kParamsPerFrame * kMaxFramesPerRecord];
  Word16 pcm[kMaxFrame];
  long frames = 0;
  size_t count;
  // A part-record at the end is ignored.
  while ((count = std::fread(records, fmt.record_bytes, kBatch, in)) > 0) {
    if (platform::StopSignal() != 0) return 1;
    uint8_t* end = samples;
    for (size_t r = 0; r < count; ++r) {
      frames += fmt.frames_per_record;
      PrintFrameCount(frames);
      UnpackRecord(fmt, records + r * fmt.record_bytes, params);
      for (int f = 0; f < fmt.frames_per_record; ++f) {
        DecodeToPcm(st, fmt, params + f * kParamsPerFrame, pcm);
        end = PutSamples(pcm, fmt.frame(), end);
      }
    }
    const size_t size = static_cast<size_t>(end - samples);
    if (std::fwrite(samples, 1, size, out) != size) return 1;
  }
  return 0;
}

}  // namespace

int RunDecoderProgram(const FrameFormat& fmt, const ProgramTexts& texts, int argc, char** argv) {
  PrintBanner(texts);
  if (argc != 3) {
    PrintUsage(argv[0]);
    return 1;
  }
  // A stop request (Ctrl-C, the converter ending its child) ends the
  // decoding between batches, and the unfinished output goes with it.
  platform::CatchStopSignals();
  // Declared before the streams that use them, so that they outlive them.
  char in_buffer[1 << 16];
  char out_buffer[1 << 16];
  // An input or output that cannot be opened is a failure (status 1), so
  // that a caller never takes a stale output for this run's result.
  platform::ScopedFile in(platform::OpenFile(argv[1], "rb"));
  if (!in) return OpenFailure(argv[0], argv[1]);
  // Decoding a file onto itself would destroy it.
  if (platform::IsSameFile(argv[1], argv[2])) {
    std::printf("%s - Output file  %s is the input file !!\n", argv[0], argv[2]);
    return 1;
  }
  // The WAV appears only when whole: a failed run leaves no file whose
  // header announces more samples than it holds, and an older file stays.
  platform::OutputFile out;
  if (!out.Open(argv[2])) return OpenFailure(argv[0], argv[2]);
  // Large buffers: an hour of speech is 58 MB of samples, written a frame at
  // a time. They are given here because glibc ignores the size when
  // setvbuf is left to allocate, and keeps 4 KiB: a system call every two
  // frames.
  std::setvbuf(in.get(), in_buffer, _IOFBF, sizeof in_buffer);
  std::setvbuf(out.stream(), out_buffer, _IOFBF, sizeof out_buffer);
  uint8_t header[kWavHeaderSize];
  const int pcm_bytes_per_record = 2 * fmt.frame() * fmt.frames_per_record;
  BuildWavHeader(WavDataSize(FileSize(in.get()), fmt.record_bytes, pcm_bytes_per_record), header);
  int status = std::fwrite(header, sizeof header, 1, out.stream()) == 1 ? 0 : 1;
  if (status == 0) {
    PrintBox(texts, argv[1], argv[2]);
    status = Decode(fmt, in.get(), out.stream());
    if (platform::StopSignal() != 0) return 128 + platform::StopSignal();
  }
  if (status == 0 && out.Commit()) return 0;
  std::printf("\n%s - Error writing file  %s: %s\n", argv[0], argv[2], std::strerror(errno));
  return 1;
}

}  // namespace decoder
