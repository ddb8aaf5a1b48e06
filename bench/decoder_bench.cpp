// Our decoders as a user runs them (the program as a process, decoding one
// hour of random bits from a file to a WAV file) against bcg729 decoding the
// same hour of 8 kbit/s frames in-process, in interleaved pairs; and the peak
// memory of a kestrel run for one and ten hours of input.
//
//   decoder_bench KESTREL_PROGRAM OSPREY_PROGRAM [PAIRS]
extern "C" {
#include <bcg729/decoder.h>
}
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr double kSeconds = 3600;  // one hour of speech
constexpr size_t kSbsRecords = 90000;    // 22-byte records of 40 ms
constexpr size_t kG729Records = 360000;  // 10-byte records of 10 ms

std::vector<uint8_t> RandomBytes(size_t n) {
  std::mt19937 rng(729);
  std::vector<uint8_t> bytes(n);
  for (auto& b : bytes) b = static_cast<uint8_t>(rng());
  return bytes;
}

bool WriteRepeated(const std::string& path, const std::vector<uint8_t>& bytes, int times) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = true;
  for (int i = 0; i < times && ok; ++i) ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

double Seconds(const timeval& t) { return t.tv_sec + t.tv_usec * 1e-6; }

struct Run {
  double cpu = -1;   // user plus system time of the process, seconds
  long peak_kib = -1;
};

// Runs `program IN OUT` with its console output in a file of the scratch
// folder, as a user would; cpu stays -1 when it fails.
Run RunProgram(const std::string& program, const std::string& in, const std::string& scratch) {
  const std::string out = scratch + "/out.wav";
  const std::string console = scratch + "/console.txt";
  std::fflush(stdout);
  const pid_t pid = fork();
  if (pid == 0) {
    const int fd = open(console.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0 || dup2(fd, 1) < 0) _exit(127);
    execl(program.c_str(), program.c_str(), in.c_str(), out.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  Run run;
  int status = 0;
  rusage usage{};
  if (pid < 0 || wait4(pid, &status, 0, &usage) != pid) return run;
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
    run.cpu = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
    run.peak_kib = usage.ru_maxrss;
  }
  return run;
}

double CpuSeconds() {
  timespec t;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec + t.tv_nsec * 1e-9;
}

volatile int sink;

// CPU seconds of bcg729 decoding the stream in this process.
double Bcg729(const std::vector<uint8_t>& stream) {
  const double start = CpuSeconds();
  bcg729DecoderChannelContextStruct* ctx = initBcg729DecoderChannel();
  int16_t pcm[80];
  for (size_t at = 0; at + 10 <= stream.size(); at += 10) {
    bcg729Decoder(ctx, stream.data() + at, 10, 0, 0, 0, pcm);
    sink = pcm[0];
  }
  closeBcg729DecoderChannel(ctx);
  return CpuSeconds() - start;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Pairs {
  const char* name;
  std::string program;
  std::string input;
  std::vector<double> ours, theirs;  // real-time factors
};

void Report(const Pairs& p) {
  std::vector<double> ratios;
  for (size_t i = 0; i < p.ours.size(); ++i) ratios.push_back(p.ours[i] / p.theirs[i]);
  std::printf("  %-8s %7.0fx   bcg729 %7.0fx   ratio median %.2f (min %.2f, max %.2f):", p.name, Median(p.ours),
              Median(p.theirs), Median(ratios), *std::min_element(ratios.begin(), ratios.end()),
              *std::max_element(ratios.begin(), ratios.end()));
  for (double r : ratios) std::printf(" %.2f", r);
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s KESTREL_PROGRAM OSPREY_PROGRAM [PAIRS]\n", argv[0]);
    return 2;
  }
  const int pairs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 9;
  char folder[] = "/tmp/decoder-bench-XXXXXX";
  if (!mkdtemp(folder)) return 1;
  const std::string scratch = folder;
  const std::vector<uint8_t> sbs = RandomBytes(kSbsRecords * 22);
  const std::vector<uint8_t> g729 = RandomBytes(kG729Records * 10);
  Pairs kestrel{"kestrel", argv[1], scratch + "/hour.sbs", {}, {}};
  Pairs osprey{"osprey", argv[2], scratch + "/hour.bin", {}, {}};
  const std::string ten_hours = scratch + "/ten-hours.sbs";
  int status = 1;
  if (WriteRepeated(kestrel.input, sbs, 1) && WriteRepeated(osprey.input, g729, 1) &&
      WriteRepeated(ten_hours, sbs, 10)) {
    status = 0;
    // Each pair runs both sides back to back, their order alternating, so
    // that a change in the machine's load meets both.
    for (int r = 0; r < pairs && status == 0; ++r) {
      for (Pairs* p : {&kestrel, &osprey}) {
        double ours = -1, theirs = 0;
        for (int side = 0; side < 2; ++side) {
          if ((side + r) % 2 == 0) {
            ours = RunProgram(p->program, p->input, scratch).cpu;
          } else {
            theirs = Bcg729(g729);
          }
        }
        if (ours <= 0) {
          std::fprintf(stderr, "%s failed\n", p->program.c_str());
          status = 1;
          break;
        }
        p->ours.push_back(kSeconds / ours);
        p->theirs.push_back(kSeconds / theirs);
      }
    }
    if (status == 0) {
      std::printf("real-time factor (CPU time, one hour of random bits; ours as a process writing a file,\n");
      std::printf("bcg729 in-process), %d interleaved pairs; ratio = ours / bcg729 per pair:\n", pairs);
      Report(kestrel);
      Report(osprey);
      const long one = RunProgram(kestrel.program, kestrel.input, scratch).peak_kib;
      const long ten = RunProgram(kestrel.program, ten_hours, scratch).peak_kib;
      std::printf("peak RSS of kestrel: one hour %ld KiB, ten hours %ld KiB\n", one, ten);
    }
  }
  for (const char* name : {"/hour.sbs", "/hour.bin", "/ten-hours.sbs", "/out.wav", "/console.txt"}) {
    unlink((scratch + name).c_str());
  }
  rmdir(folder);
  return status;
}
