#pragma once
#include <string>
#include <vector>

#include "platform/outcome.h"

namespace platform {

// The start every console program of the kit shares: its arguments (UTF-8,
// see utf8_main.h) read by one rule, and its usage text given alike.

// One argument: an option ("--mp3", "-j") with the value it takes, or an
// operand (a file name).
struct ProgramArgument {
  bool is_option;
  std::string text;   // the option's name, or the operand
  std::string value;  // of an option that takes one
};

struct ProgramArguments {
  std::vector<ProgramArgument> arguments;
  Outcome outcome;  // when failed, what is wrong with the command line
};

// Reads argv[1..]: "--" ends the options; "-", and anything that does not
// start with '-', is an operand. An option named in `with_value` takes the
// next argument as its value, or the rest of its own ("-j4", "--label=X").
ProgramArguments ReadProgramArguments(int argc, const char* const* argv,
                                      const std::vector<std::string>& with_value);

// A console program's name and usage text.
struct ProgramUsage {
  const char* name;
  const char* text;
};

// "NAME: problem" and "Try 'NAME --help'." on standard error, so that the
// problem stays in sight; returns 2, the exit status of a wrong command line.
int UsageError(const ProgramUsage& usage, const std::string& problem);

// The usage on standard output, as --help shows it; returns the exit status:
// 0, or 1 when it could not be written.
int ShowUsage(const ProgramUsage& usage);

// True when the one argument is --version: every program of the kit answers
// it, the helper programs too, whose command lines are otherwise fixed.
bool AsksForVersion(int argc, const char* const* argv);

// "NAME (voicekit) VERSION" on standard output, the kit's version; returns
// the exit status as ShowUsage does.
int ShowVersion(const char* name);

}  // namespace platform
