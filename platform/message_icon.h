#pragma once

namespace platform {

// The icon that goes with a message, for every front end: a message box
// shows it, a terminal marks errors. A stop sign is the error icon.
enum class MessageIcon { kNone, kError, kWarning, kQuestion, kInformation, kStop = kError };

}  // namespace platform
