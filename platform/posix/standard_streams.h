#pragma once

namespace platform {

// Opens /dev/null on whichever of descriptors 0, 1 and 2 the program was
// started without. Called before anything else is opened: otherwise the
// first file the program opens takes the closed descriptor's number, and its
// messages or its reading of the answer go to or come from that file (a
// report written over a disk's boot sector). False, with the reason on
// standard error, when /dev/null cannot be opened: the program must not run.
bool OpenMissingStandardStreams();

}  // namespace platform
