#pragma once
#include <cstdio>

namespace platform {

// Whether a stream is an interactive terminal (a console on Windows).
bool IsTerminal(std::FILE* stream);

// The width of the terminal a stream shows on, in columns; 80 when it
// cannot be told.
int TerminalColumns(std::FILE* stream);

// Makes the console show the UTF-8 text that the programs write: what they
// stream to std::cout and std::cerr reaches a console as UTF-16, and files and
// pipes get the UTF-8 bytes. A no-op where terminals take UTF-8 already.
void UseUtf8Console();

}  // namespace platform
