#pragma once
#include "platform/thread.h"

namespace platform {

// A child started with inherited handles takes every inheritable handle of
// the process, so while several threads open files and start children, a
// file of one thread could stay open in another thread's child (and could
// then be neither renamed nor removed). Files are therefore made
// non-inheritable as they are opened, and the only inheritable handles, a
// child's output file, exist only while this lock is held.
Mutex& HandleInheritanceLock();

}  // namespace platform
