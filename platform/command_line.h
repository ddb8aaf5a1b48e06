#pragma once
#include <string>
#include <vector>

#include "platform/process.h"

namespace platform {

// Windows hands a child one command line, which the child splits into its
// arguments by the rules of the C runtime; these two are those rules. Only
// the Windows backends use them: elsewhere arguments travel as they are.

// The command line that gives the child exactly the command's arguments, the
// program first, separated by single blanks. A path is enclosed in double
// quotes, and so is a word that is empty or holds a blank, a tab or a quote;
// inside the quotes, inner quotes and the backslashes before them are escaped.
// Any other word stands as it is.
std::string JoinCommandLine(const Command& command);

// Splits a command line into its arguments (the inverse of JoinCommandLine).
std::vector<std::string> SplitCommandLine(const std::string& command_line);

}  // namespace platform
