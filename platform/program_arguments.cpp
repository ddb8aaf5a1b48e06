/*
 * Splits a console program's argv into options and operands, and prints usage errors, usage and
 * version with their exit statuses. Arguments are read in one pass, and the only failure is a
 * value-taking option with nothing after it.
 */
#include "platform/program_arguments.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "kit_config.h"

namespace platform {

ProgramArguments ReadProgramArguments(int argc, const char* const* argv,
                                      const std::vector<std::string>& with_value) {
  ProgramArguments result{{}, Outcome::Done()};
  const auto takes_value = [&](const std::string& name) {
    return std::find(with_value.begin(), with_value.end(), name) != with_value.end();
  };
  bool options_ended = false;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (options_ended || argument.empty() || argument[0] != '-' || argument == "-") {
      result.arguments.push_back({false, argument, std::string()});
      continue;
    }
    if (argument == "--") {
      options_ended = true;
      continue;
    }
    ProgramArgument option{true, argument, std::string()};
    const std::string::size_type equals = argument.find('=');
    // Only a long option whose name before '=' takes a value is split: "--label=X" gives "--label"
    // and "X", while "--mp3=1" stays whole when "--mp3" takes none.
    if (argument.compare(0, 2, "--") == 0 && equals != std::string::npos &&
        takes_value(argument.substr(0, equals))) {
      option.text = argument.substr(0, equals);
      option.value = argument.substr(equals + 1);
    } else if (argument[1] != '-' && argument.size() > 2 && takes_value(argument.substr(0, 2))) {
      option.text = argument.substr(0, 2);
      option.value = argument.substr(2);
    } else if (takes_value(argument)) {
      if (i + 1 >= argc) {
        result.outcome = Outcome::Failed(argument + " needs a value");
        return result;
      }
      // The next argument is taken as the value even when it starts with '-'.
      option.value = argv[++i];
    }
    result.arguments.push_back(option);
  }
  return result;
}

int UsageError(const ProgramUsage& usage, const std::string& problem) {
  std::fprintf(stderr, "%s: %s\nTry '%s --help'.\n", usage.name, problem.c_str(), usage.name);
  return 2;
}

int ShowUsage(const ProgramUsage& usage) {
  std::fputs(usage.text, stdout);
  // A failed flush, such as to a closed pipe, becomes status 1.
  return std::fflush(stdout) == 0 ? 0 : 1;
}

bool AsksForVersion(int argc, const char* const* argv) {
  return argc == 2 && std::strcmp(argv[1], "--version") == 0;
}

int ShowVersion(const char* name) {
  std::printf("%s (voicekit) %s\n", name, KIT_VERSION);
  return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace platform
