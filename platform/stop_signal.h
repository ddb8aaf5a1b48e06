#pragma once
#include <string>

namespace platform {

// Requests from outside to end the program (Ctrl-C, a termination request, a
// closed terminal, and every other signal that would end it) become a flag
// that long work polls, so that the program can end its children and remove
// its scratch files before it ends. A second request ends the program at
// once. A write to a closed pipe or past the file-size limit fails with its
// reason rather than ending the program.
void CatchStopSignals();

// Gives the requests back their usual effect (ending the program) and
// forgets one that was caught: for a program that can stop cleanly during
// part of its work only. Writes keep failing with their reason.
void ReleaseStopSignals();

// From now on a write to a closed pipe or past the file-size limit fails
// with its reason rather than ending the program, which tells it, stop
// requests or not. CatchStopSignals does this too.
void FailBrokenWrites();

// From now on a stop request ends the program at once with 128 + the signal:
// for a program whose remaining work leaves nothing behind, such as one that
// writes straight to a FIFO, which a reader that never reads would otherwise
// hold in its write for ever.
void EndAtOnceOnStop();

// From now on a stop request that ends the program at once (one that is not
// caught as above) removes the file at `path` first: for a file the program
// made that is of no use unfinished. An empty `path` keeps the file again.
void RemoveOnStop(const std::string& path);

// The signal that asked the program to stop (SIGINT 2, SIGTERM 15, SIGHUP 1 and the rest;
// Ctrl-C and Ctrl-Break count as 2 and a closed console as 1 on Windows), or
// 0 when none has.
int StopSignal();

}  // namespace platform
