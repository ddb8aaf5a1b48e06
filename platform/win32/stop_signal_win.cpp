#include <windows.h>

#include "platform/stop_signal.h"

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

}  // namespace

void CatchStopSignals() { SetConsoleCtrlHandler(OnConsoleEvent, TRUE); }

void ReleaseStopSignals() {
  SetConsoleCtrlHandler(OnConsoleEvent, FALSE);
  InterlockedExchange(&stop_signal, 0);
}

void EndAtOnceOnStop() { InterlockedExchange(&end_at_once, 1); }

int StopSignal() { return static_cast<int>(stop_signal); }

}  // namespace platform
