#include "tools/decoder_program/decoder_program.h"

#include <cstdio>
#include <string>

#include "media/file_sink.h"
#include "media/speech_decoding.h"
#include "media/wav_writer.h"
#include "platform/file_open.h"
#include "platform/file_ops.h"
#include "platform/output_file.h"
#include "platform/scoped_file.h"
#include "platform/stop_signal.h"
#include "platform/system_info.h"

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

// The system's words for the last failure.
std::string LastErrorText() { return platform::ErrorMessageText(platform::LastErrorCode()); }

// The classic line, with the system's reason after it; a stop request that
// ended the wait for a FIFO gives the stop's status instead.
int OpenFailure(const char* program, const char* path) {
  if (platform::StopSignal() != 0) return 128 + platform::StopSignal();
  std::printf("%s - Error opening file  %s !! (%s)\n", program, path, LastErrorText().c_str());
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

uint64_t StreamSize(std::FILE* f) {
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

// The decoding's progress in the classic words: "Frame =N\r" after every
// record, and the codec's notes on each frame.
class ConsoleListener : public media::DecodingListener {
 public:
  void RecordStarted(std::uint64_t frames) override { PrintFrameCount(static_cast<long>(frames)); }
  void FrameDecoded(const FrameNotes& notes) override {
    if (notes.lsf_floor) std::fputs("lsp_stability warning Low \n", stdout);
    if (notes.lsf_ceiling) std::fputs("lsp_stability warning High \n", stdout);
  }
};

enum class DecodeEnd { kDone, kReadFailed, kWriteFailed, kStopped, kDivisionMisuse };

DecodeEnd Decode(const FrameFormat& fmt, std::FILE* in, media::WavWriter& wav) {
  media::SpeechDecoding decoding(fmt);
  ConsoleListener listener;
  // Records are read a batch at a time: a library call per record would
  // cost a few percent of the decoding.
  uint8_t records[media::kRecordsPerBatch * kMaxRecordBytes];
  for (;;) {
    size_t got = 0;
    if (!platform::ReadChunk(in, records, media::kRecordsPerBatch * fmt.record_bytes, &got)) {
      return DecodeEnd::kReadFailed;
    }
    // A part-record at the end is ignored.
    const size_t count = got / fmt.record_bytes;
    if (count == 0) return DecodeEnd::kDone;
    if (platform::StopSignal() != 0) return DecodeEnd::kStopped;
    switch (media::DecodeRecords(decoding, records, count, wav, &listener)) {
      case media::DecodingEnd::kDecoded:
        break;
      case media::DecodingEnd::kDivisionMisuse:
        std::printf("%s\n", media::DivisionMisuseText(decoding.codec.op.misuse).c_str());
        return DecodeEnd::kDivisionMisuse;
      case media::DecodingEnd::kSinkFailed:
        return DecodeEnd::kWriteFailed;
    }
  }
}

}  // namespace

int RunDecoderProgram(const FrameFormat& fmt, const ProgramTexts& texts, int argc, char** argv) {
  PrintBanner(texts);
  if (argc == 2 && std::string(argv[1]) == "--help") {
    PrintUsage(argv[0]);
    // The classic lines above say less than the program does.
    std::printf("  The file is a WAV file: a 44-byte header, then 16-bit PCM samples,\n"
                "  8000 Hz, mono. It appears when whole; a device or FIFO is written directly.\n");
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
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
  // A FIFO's reader that never reads must not hold a stopped run in its write.
  if (out.direct()) platform::EndAtOnceOnStop();
  // Large buffers: an hour of speech is 58 MB of samples, written a frame at
  // a time. They are given here because glibc ignores the size when
  // setvbuf is left to allocate, and keeps 4 KiB: a system call every two
  // frames.
  std::setvbuf(in.get(), in_buffer, _IOFBF, sizeof in_buffer);
  std::setvbuf(out.stream(), out_buffer, _IOFBF, sizeof out_buffer);
  media::FileSink sink(out.stream(), out.direct());
  media::WavWriter wav(sink);
  DecodeEnd end = wav.WriteHeader(fmt, StreamSize(in.get())) ? DecodeEnd::kDone : DecodeEnd::kWriteFailed;
  if (end == DecodeEnd::kDone) {
    PrintBox(texts, argv[1], argv[2]);
    end = Decode(fmt, in.get(), wav);
    if (platform::StopSignal() != 0) return 128 + platform::StopSignal();
  }
  // A misused division ends the run with status 0 and no WAV, as the
  // decoder always has.
  if (end == DecodeEnd::kDivisionMisuse) return 0;
  if (end == DecodeEnd::kReadFailed) {
    std::printf("\n%s - Error reading file  %s: %s\n", argv[0], argv[1], LastErrorText().c_str());
    return 1;
  }
  if (end == DecodeEnd::kDone && out.Commit()) return 0;
  const std::uint32_t error = end == DecodeEnd::kWriteFailed ? sink.error() : platform::LastErrorCode();
  std::printf("\n%s - Error writing file  %s: %s\n", argv[0], argv[2], platform::ErrorMessageText(error).c_str());
  return 1;
}

}  // namespace decoder
