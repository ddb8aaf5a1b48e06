/*
 * Builds and splits Windows-style command lines. JoinCommandLine passes each argument that
 * NeedsQuotes flags to AppendQuoted, and SplitCommandLine undoes this by the same backslash and
 * quote rules.
 */
#include "platform/command_line.h"

#include "platform/process.h"
#include "platform/system_info.h"

namespace platform {

namespace {

bool NeedsQuotes(const Argument& argument) {
  // Paths are quoted whatever they hold, and an empty word needs quotes to survive as an argument
  // at all.
  return argument.is_path || argument.text.empty() || argument.text.find_first_of(" \t\"") != std::string::npos;
}

// Encloses the argument in quotes. Backslashes count only in front of a
// quote: they are doubled there, and the quote itself is escaped.
void AppendQuoted(const std::string& argument, std::string* line) {
  *line += '"';
  std::size_t backslashes = 0;
  for (char c : argument) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    // One backslash followed by a quote becomes three backslashes and the quote, which
    // SplitCommandLine reads back as one backslash and a literal quote.
    if (c == '"') line->append(backslashes * 2 + 1, '\\');
    else line->append(backslashes, '\\');
    *line += c;
    backslashes = 0;
  }
  // The closing quote must not be escaped by a trailing backslash.
  line->append(backslashes * 2, '\\');
  *line += '"';
}

}  // namespace

std::string JoinCommandLine(const Command& command) {
  std::string line;
  for (const Argument& argument : command) {
    if (!line.empty()) line += ' ';
    if (NeedsQuotes(argument)) AppendQuoted(argument.text, &line);
    else line += argument.text;
  }
  return line;
}

Argument PathArgument(const std::string& path) {
  // A path starting with a dash gets the current folder in front, so -x becomes ./-x or .\-x
  // depending on the separator, still naming the same file.
  Argument argument(path.empty() || path[0] != '-' ? path : std::string(".") + PathSeparator() + path);
  argument.is_path = true;
  return argument;
}

std::vector<std::string> SplitCommandLine(const std::string& command_line) {
  std::vector<std::string> arguments;
  std::string current;
  bool in_argument = false;
  bool quoted = false;
  std::size_t i = 0;
  while (i < command_line.size()) {
    char c = command_line[i];
    if (!quoted && (c == ' ' || c == '\t')) {
      if (in_argument) arguments.push_back(current);
      current.clear();
      in_argument = false;
      ++i;
      continue;
    }
    in_argument = true;
    if (c == '\\') {
      std::size_t backslashes = 0;
      while (i < command_line.size() && command_line[i] == '\\') {
        ++backslashes;
        ++i;
      }
      // An odd run of backslashes before a quote ends in a literal quote. An even run leaves the
      // quote for the next pass to toggle quoting, so four backslashes and a quote give two
      // backslashes.
      if (i < command_line.size() && command_line[i] == '"') {
        current.append(backslashes / 2, '\\');
        if (backslashes % 2 == 1) {
          current += '"';
          ++i;
        }
      } else {
        current.append(backslashes, '\\');
      }
      continue;
    }
    if (c == '"') {
      // Inside quotes a doubled quote stands for one quote.
      if (quoted && i + 1 < command_line.size() && command_line[i + 1] == '"') {
        current += '"';
        i += 2;
        continue;
      }
      quoted = !quoted;
      ++i;
      continue;
    }
    current += c;
    ++i;
  }
  // Any quote marks an argument as seen, so a pair of empty quotes yields an empty argument.
  if (in_argument) arguments.push_back(current);
  return arguments;
}

}  // namespace platform
