#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>
#include <initializer_list>

#include "platform/stop_signal.h"

namespace platform {

namespace {

volatile sig_atomic_t stop_signal = 0;

void OnStopSignal(int signal_number) { stop_signal = signal_number; }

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
  struct sigaction action = {};
  action.sa_handler = remove_on_stop[0] != '\0' ? RemoveThenStop : SIG_DFL;
  sigemptyset(&action.sa_mask);
  for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal_number, &action, nullptr);
}

}  // namespace

void CatchStopSignals() {
  struct sigaction action = {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  // Interrupted reads and writes go on; the second signal has its usual effect.
  action.sa_flags = SA_RESTART | SA_RESETHAND;
  for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal_number, &action, nullptr);
}

void ReleaseStopSignals() {
  SetUsualEffect();
  stop_signal = 0;
}

void RemoveOnStop(const std::string& path) {
  // Blocked meanwhile, so that the handler never sees half a path.
  sigset_t stops, previous;
  sigemptyset(&stops);
  for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&stops, signal_number);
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

int StopSignal() { return stop_signal; }

}  // namespace platform
