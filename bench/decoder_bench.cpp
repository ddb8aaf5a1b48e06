// Real-time factors of our decoders against bcg729 on the same machine, and
// the peak memory of a kestrel run for one and ten hours of input.
//
//   decoder_bench [KESTREL_PROGRAM]
extern "C" {
#include <bcg729/decoder.h>
}
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <random>
#include <string>
#include <vector>

#include "decoder/decoder.h"

namespace {

constexpr double kSeconds = 3600;  // one hour of speech
constexpr int kRuns = 5;

std::vector<uint8_t> RandomBytes(size_t n) {
  std::mt19937 rng(729);
  std::vector<uint8_t> bytes(n);
  for (auto& b : bytes) b = static_cast<uint8_t>(rng());
  return bytes;
}

double CpuSeconds() {
  timespec t;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec + t.tv_nsec * 1e-9;
}

// Median real-time factor of `decode` over kRuns runs.
template <typename F>
double RealTimeFactor(F decode) {
  std::vector<double> factors;
  for (int r = 0; r < kRuns; ++r) {
    double start = CpuSeconds();
    decode();
    factors.push_back(kSeconds / (CpuSeconds() - start));
  }
  std::sort(factors.begin(), factors.end());
  return factors[kRuns / 2];
}

volatile int sink;

double Ours(const codec::FrameFormat& fmt, const std::vector<uint8_t>& stream) {
  return RealTimeFactor([&] {
    codec::DecoderState st;
    codec::ResetDecoder(st, nullptr);
    codec::Word16 params[codec::kParamsPerFrame * codec::kMaxFramesPerRecord];
    codec::Word16 pcm[codec::kMaxFrame];
    for (size_t at = 0; at + fmt.record_bytes <= stream.size(); at += fmt.record_bytes) {
      codec::UnpackRecord(fmt, stream.data() + at, params);
      for (int f = 0; f < fmt.frames_per_record; ++f) {
        codec::DecodeToPcm(st, fmt, params + f * codec::kParamsPerFrame, pcm);
        sink = pcm[0];
      }
    }
  });
}

double Bcg729(const std::vector<uint8_t>& stream) {
  return RealTimeFactor([&] {
    bcg729DecoderChannelContextStruct* ctx = initBcg729DecoderChannel();
    int16_t pcm[80];
    for (size_t at = 0; at + 10 <= stream.size(); at += 10) {
      bcg729Decoder(ctx, stream.data() + at, 10, 0, 0, 0, pcm);
      sink = pcm[0];
    }
    closeBcg729DecoderChannel(ctx);
  });
}

// Peak resident memory, in KiB, of the program decoding `records` records.
long PeakRss(const char* program, const std::vector<uint8_t>& record_source, size_t records) {
  char input[] = "/tmp/decoder-bench-XXXXXX";
  int fd = mkstemp(input);
  if (fd < 0) return -1;
  for (size_t done = 0; done < records;) {
    size_t n = std::min(records - done, record_source.size() / 22);
    if (write(fd, record_source.data(), n * 22) < 0) break;
    done += n;
  }
  close(fd);
  std::fflush(stdout);
  pid_t pid = fork();
  if (pid == 0) {
    if (!freopen("/dev/null", "w", stdout)) _exit(127);
    execl(program, program, input, "/dev/null", static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  unlink(input);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? usage.ru_maxrss : -1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<uint8_t> sbs = RandomBytes(90000 * 22);   // one hour at 4.4 kbit/s
  const std::vector<uint8_t> g729 = RandomBytes(360000 * 10); // one hour at 8 kbit/s
  const double kestrel = Ours(codec::kSbsFormat, sbs);
  const double osprey = Ours(codec::kG729Format, g729);
  const double bcg = Bcg729(g729);
  std::printf("real-time factor, CPU time, median of %d runs of one hour of random bits\n", kRuns);
  std::printf("  kestrel (4.4 kbit/s)  %8.0fx\n", kestrel);
  std::printf("  osprey  (8 kbit/s)    %8.0fx\n", osprey);
  std::printf("  bcg729  (8 kbit/s)    %8.0fx\n", bcg);
  std::printf("  kestrel / bcg729      %8.2f\n", kestrel / bcg);
  std::printf("  osprey  / bcg729      %8.2f\n", osprey / bcg);
  if (argc > 1) {
    std::printf("peak RSS of %s: one hour %ld KiB, ten hours %ld KiB\n", argv[1], PeakRss(argv[1], sbs, 90000),
                PeakRss(argv[1], sbs, 900000));
  }
  return 0;
}
