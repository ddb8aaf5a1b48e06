#pragma once
#include <string>
#include <vector>

namespace platform {

// Windows hands a child one command line, which the child splits into its
// arguments by the rules of the C runtime; these two are those rules. Only
// the Windows backends use them: elsewhere arguments travel as they are.

// The command line that gives the child exactly these arguments (the program
// first). An argument without blanks, tabs or quotes stands as it is; any
// other, and an empty one, is enclosed in double quotes, with its inner
// quotes and the backslashes before them escaped.
std::string JoinCommandLine(const std::vector<std::string>& arguments);

// Splits a command line into its arguments (the inverse of JoinCommandLine).
std::vector<std::string> SplitCommandLine(const std::string& command_line);

}  // namespace platform
