// plover: encodes a 16-bit PCM WAV file to MP3.
//   plover [-b N] [-V N] [-h] [--quiet] [--tt TITLE] [--ty YEAR]
//          [--tv FRAME=TEXT]... IN.wav OUT.mp3
// The MP3 is written under a temporary name of its own beside OUT.mp3 and
// renamed at the end, so a failed or interrupted run never leaves a partial
// OUT.mp3 behind; a device or FIFO named as OUT.mp3 is written directly.
// Ctrl-C or a termination request ends the run between reads, removing the
// temporary file, with the status 128 + the signal.

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "media/file_sink.h"
#include "media/mp3_encoder.h"
#include "media/wav_reader.h"
#include "platform/file_open.h"
#include "platform/file_ops.h"
#include "platform/output_file.h"
#include "platform/program_arguments.h"
#include "platform/scoped_file.h"
#include "platform/stop_signal.h"
#include "platform/system_info.h"
#include "platform/utf8_main.h"
#include "tools/plover/plover_options.h"

namespace {

using platform::Outcome;

const char* program = "plover";

const char kUsageLine[] =
    "Usage: plover [-b kbit/s] [-V 0-9] [-h] [--quiet] [--tt title] [--ty year] [--tv FRAME=text]... [--] "
    "input.wav output.mp3\n";
const char kHelpText[] =
    "Encodes a 16-bit PCM WAV file (mono or stereo, 8 to 192 kHz) into an MP3 file.\n"
    "  -b N            constant bit rate in kbit/s, one the input's sample rate can\n"
    "                  carry (with -V: the least bit rate)\n"
    "  -V N            variable bit rate, quality 0 (best) to 9 (smallest)\n"
    "  -h              better quality, slower\n"
    "  --quiet         no progress\n"
    "  --tt TITLE, --ty YEAR, --tv FRAME=TEXT\n"
    "                  an ID3v2.3 tag: the title, the year (1 to 9999), any other\n"
    "                  text frame (--tv TDAT=1712 --tv TIME=0135)\n"
    "  --help          show this text\n"
    "  --version       show the kit's version (given alone)\n"
    "The MP3 appears only when the whole encoding succeeded; a device or FIFO is\n"
    "written directly. A WAV file cut short or without samples is refused.\n"
    "Exit status: 0 done, 1 failed, 128 + the signal when stopped.\n";

int Fail(const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", program, message.c_str());
  return 1;
}

class Progress {
 public:
  Progress(bool quiet, std::uint64_t total_frames) : quiet_(quiet), total_(total_frames) {}
  void Add(std::size_t frames) {
    done_ += frames;
    if (quiet_ || total_ == 0) return;
    const int percent = static_cast<int>(done_ * 100 / total_);
    if (percent != shown_ && percent <= 100) {
      shown_ = percent;
      std::printf("\rEncoding: %3d%%", percent);
      std::fflush(stdout);
    }
  }
  void End() {
    if (!quiet_ && total_ != 0) std::printf("\n");
  }

 private:
  bool quiet_;
  std::uint64_t total_;
  std::uint64_t done_ = 0;
  int shown_ = -1;
};

// What failed, with the system's words for its error code after it.
std::string WithReason(const std::string& what, std::uint32_t error = platform::LastErrorCode()) {
  return what + ": " + platform::ErrorMessageText(error);
}

Outcome SystemFailure(const std::string& what, std::uint32_t error = platform::LastErrorCode()) {
  return Outcome::Failed(WithReason(what, error));
}

// The input, read for the WAV reader; a failed read keeps its error code
// until the reader's caller looks.
class InputReader {
 public:
  explicit InputReader(std::FILE* in) : in_(in) {}
  std::size_t operator()(void* buffer, std::size_t size) {
    std::size_t got = 0;
    if (!platform::ReadChunk(in_, buffer, size, &got)) {
      failed_ = true;
      failure_ = platform::LastErrorCode();
    }
    return got;
  }
  bool failed() const { return failed_; }
  std::uint32_t failure() const { return failure_; }

 private:
  std::FILE* in_;
  bool failed_ = false;
  std::uint32_t failure_ = 0;
};

// Why the encoding into `out` failed.
Outcome EncodingFailure(media::Mp3End end, const std::string& output, const media::FileSink& out) {
  if (end == media::Mp3End::kSinkFailed) return SystemFailure(output + ": cannot write", out.error());
  return Outcome::Failed("the encoder failed");
}

// Encodes everything from `wav` into `out`, the input read in the encoder's
// portions; a failure names the file it concerns.
Outcome EncodeStream(const plover::Options& options, media::WavReader& wav, const InputReader& input,
                     media::Mp3Encoder& encoder, media::FileSink& out, Progress& progress) {
  std::vector<std::int16_t> samples(media::kMp3PortionFrames * wav.channels());
  std::size_t frames;
  std::uint64_t all_frames = 0;
  while ((frames = wav.ReadFrames(samples.data(), media::kMp3PortionFrames)) > 0) {
    if (platform::StopSignal() != 0) return Outcome::Failed("stopped");
    const media::Mp3End encoded = encoder.Encode(samples.data(), frames, out);
    if (encoded != media::Mp3End::kDone) return EncodingFailure(encoded, options.output, out);
    progress.Add(frames);
    all_frames += frames;
  }
  if (input.failed()) return SystemFailure(options.input + ": cannot read", input.failure());
  // A cut file or one without samples would give an MP3 that looks whole.
  if (wav.missing_bytes() != 0) {
    return Outcome::Failed(options.input + ": cut short: " + std::to_string(wav.missing_bytes()) + " of the " +
                           std::to_string(wav.declared_data_bytes()) + " data bytes its header announces are missing");
  }
  if (all_frames == 0) return Outcome::Failed(options.input + ": holds no samples");
  // The information frame replaces its placeholder; a FIFO, which cannot go
  // back, keeps the placeholder, and a file that cannot go back fails.
  const media::Mp3End finished = encoder.Finish(out);
  if (finished != media::Mp3End::kDone) return EncodingFailure(finished, options.output, out);
  return Outcome::Done();
}

}  // namespace

int Utf8Main(int argc, char** argv) {
  if (platform::AsksForVersion(argc, argv)) return platform::ShowVersion("plover");
  const plover::Options options = plover::ReadOptions(argc, argv);
  if (!options.outcome.ok) {
    Fail(options.outcome.error);
    std::fprintf(stderr, "%s", kUsageLine);
    return 1;
  }
  if (options.help) {
    std::printf("%s%s", kUsageLine, kHelpText);
    return std::fflush(stdout) == 0 ? 0 : 1;
  }

  // Encoding a file over itself would lose the recording once the MP3 is
  // renamed into place.
  if (platform::IsSameFile(options.input, options.output)) {
    return Fail(options.output + ": is the input file itself");
  }

  // A stop request (Ctrl-C, the converter ending its child) ends the
  // encoding between reads, and the unfinished output goes with it.
  platform::CatchStopSignals();
  platform::ScopedFile in(platform::OpenFile(options.input, "rb"));
  if (!in && platform::StopSignal() != 0) return 128 + platform::StopSignal();  // waiting for a FIFO
  if (!in) return Fail(WithReason(options.input + ": cannot open"));
  InputReader input(in.get());
  media::WavReader wav(std::ref(input));
  media::Mp3Encoder encoder;
  Outcome start = wav.ReadHeader();
  if (start.ok) start = encoder.Start(wav.channels(), wav.sample_rate(), options.mp3);
  if (!start.ok && input.failed()) start = SystemFailure("cannot read", input.failure());
  if (!start.ok) return Fail(options.input + ": " + start.error);

  platform::OutputFile out;
  if (!out.Open(options.output)) {
    if (platform::StopSignal() != 0) return 128 + platform::StopSignal();  // waiting for a FIFO
    return Fail(WithReason(options.output + ": cannot create"));
  }
  // A FIFO's reader that never reads must not hold a stopped run in its write.
  if (out.direct()) platform::EndAtOnceOnStop();
  Progress progress(options.quiet, wav.declared_data_bytes() / (2u * wav.channels()));
  media::FileSink sink(out.stream(), out.direct());
  Outcome encoded = EncodeStream(options, wav, input, encoder, sink, progress);
  progress.End();
  if (platform::StopSignal() != 0) return 128 + platform::StopSignal();
  if (encoded.ok && !out.Commit()) encoded = SystemFailure(options.output + ": cannot write");
  if (!encoded.ok) return Fail(encoded.error);
  return 0;
}
