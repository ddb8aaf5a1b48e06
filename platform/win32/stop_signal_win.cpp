#include <windows.h>

#include "platform/stop_signal.h"
#include "platform/win32/wide.h"

namespace platform {

namespace {

volatile LONG stop_signal = 0;
volatile LONG end_at_once = 0;

// Runs on a thread of its own while the program goes on.
BOOL WINAPI OnConsoleEvent(DWORD event) {
  LONG signal_number = event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT ? 2 : event == CTRL_CLOSE_EVENT ? 1 : 0;
  if (signal_number == 0) return FALSE;
  // A second request takes the usual way out.
  if (InterlockedCompareExchange(&stop_signal, signal_number, 0) != 0) return FALSE;
  if (end_at_once) ExitProcess(128 + static_cast<UINT>(signal_number));
  // A closed console ends the process when this returns: give the program
  // time to clean up and end by itself first.
  if (event == CTRL_CLOSE_EVENT) Sleep(4000);
  return TRUE;
}

// The file that a stop request removes, kept as the handler needs it.
std::wstring remove_on_stop;

// Called after OnConsoleEvent, and alone while requests are not caught: the
// program is about to end.
BOOL WINAPI RemoveThenStop(DWORD event) {
  if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT || event == CTRL_CLOSE_EVENT)
    DeleteFileW(remove_on_stop.c_str());
  return FALSE;
}

}  // namespace

void RemoveOnStop(const std::string& path) {
  SetConsoleCtrlHandler(RemoveThenStop, FALSE);
  remove_on_stop = Widen(path);
  if (path.empty()) return;
  SetConsoleCtrlHandler(RemoveThenStop, TRUE);
  // The handler added last is asked first: catching stays in front.
  if (SetConsoleCtrlHandler(OnConsoleEvent, FALSE)) SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

void CatchStopSignals() { SetConsoleCtrlHandler(OnConsoleEvent, TRUE); }

void ReleaseStopSignals() {
  SetConsoleCtrlHandler(OnConsoleEvent, FALSE);
  InterlockedExchange(&stop_signal, 0);
}

// A write to a closed pipe fails with its reason on Windows anyway.
void FailBrokenWrites() {}

void EndAtOnceOnStop() { InterlockedExchange(&end_at_once, 1); }

int StopSignal() { return static_cast<int>(stop_signal); }

}  // namespace platform
