#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "platform/stop_signal.h"

namespace platform {

namespace {

volatile sig_atomic_t stop_signal = 0;
volatile sig_atomic_t end_at_once = 0;

void OnStopSignal(int signal_number) {
  if (end_at_once) _exit(128 + signal_number);
  stop_signal = signal_number;
}

// Every signal whose usual effect ends the program and that can be caught,
// but the two that a write raises.
std::vector<int> StopSignals() {
  std::vector<int> signals = {SIGHUP,  SIGINT,    SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2, SIGALRM,
                              SIGVTALRM, SIGPROF, SIGXCPU, SIGIO,   SIGPWR,  SIGSTKFLT};
  for (int real_time = SIGRTMIN; real_time <= SIGRTMAX; ++real_time) signals.push_back(real_time);
  return signals;
}

// A write to a pipe whose reader has gone, or past the file-size limit,
// raises these; ignored, the write fails with its reason instead, which the
// program tells.
const int kWriteSignals[] = {SIGPIPE, SIGXFSZ};

void SetAction(int signal_number, void (*handler)(int), int flags) {
  struct sigaction action = {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  sigaction(signal_number, &action, nullptr);
}

// The file that a stop request removes; the handler may use nothing else.
char remove_on_stop[PATH_MAX];

void RemoveThenStop(int signal_number) {
  if (remove_on_stop[0] != '\0') unlink(remove_on_stop);
  signal(signal_number, SIG_DFL);
  raise(signal_number);
}

// The usual effect of a stop request: the program ends, with the file to
// remove removed.
void SetUsualEffect() {
  for (int signal_number : StopSignals()) {
    SetAction(signal_number, remove_on_stop[0] != '\0' ? RemoveThenStop : SIG_DFL, 0);
  }
}

}  // namespace

void CatchStopSignals() {
  // Interrupted reads and writes go on; the second signal has its usual effect.
  for (int signal_number : StopSignals()) SetAction(signal_number, OnStopSignal, SA_RESTART | SA_RESETHAND);
  FailBrokenWrites();
}

void ReleaseStopSignals() {
  SetUsualEffect();
  stop_signal = 0;
}

void FailBrokenWrites() {
  for (int signal_number : kWriteSignals) SetAction(signal_number, SIG_IGN, 0);
}

void RemoveOnStop(const std::string& path) {
  // Blocked meanwhile, so that the handler never sees half a path.
  sigset_t stops, previous;
  sigemptyset(&stops);
  for (int signal_number : StopSignals()) sigaddset(&stops, signal_number);
  sigprocmask(SIG_BLOCK, &stops, &previous);
  // A path too long to keep is kept nowhere: the file stays.
  if (path.size() < sizeof remove_on_stop)
    std::memcpy(remove_on_stop, path.c_str(), path.size() + 1);
  else
    remove_on_stop[0] = '\0';
  // Caught requests stay caught; the others get the new effect.
  struct sigaction current = {};
  sigaction(SIGINT, nullptr, &current);
  if (current.sa_handler != OnStopSignal) SetUsualEffect();
  sigprocmask(SIG_SETMASK, &previous, nullptr);
}

void EndAtOnceOnStop() { end_at_once = 1; }

int StopSignal() { return stop_signal; }

}  // namespace platform
