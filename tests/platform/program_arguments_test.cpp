/*
 * Tests platform::ReadProgramArguments by rendering each result as text: options in brackets with
 * any value after an equals sign, operands in angle brackets, and the problem text when reading
 * failed.
 */
#include "platform/program_arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Prepends a program name as argv[0] and declares -j and --label as the options that take a value;
// the vector is taken by value so argv can point into its own strings.
platform::ProgramArguments Read(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "program");
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  return platform::ReadProgramArguments(static_cast<int>(argv.size()), argv.data(), {"-j", "--label"});
}

std::string Describe(const platform::ProgramArguments& read) {
  std::string text;
  for (const platform::ProgramArgument& argument : read.arguments) {
    text += argument.is_option ? "[" + argument.text + (argument.value.empty() ? "" : "=" + argument.value) + "]"
                               : "<" + argument.text + ">";
  }
  return read.outcome.ok ? text : text + " problem: " + read.outcome.error;
}

TEST(ReadProgramArguments, OptionsValuesAndOperands) {
  const struct {
    std::vector<std::string> arguments;
    const char* read;
  } cases[] = {
      {{"--mp3", "a.rec", "-", "b c.rec"}, "[--mp3]<a.rec><-><b c.rec>"},
      {{"-j", "4", "-j2", "--label", "-x", "--label=A=B"}, "[-j=4][-j=2][--label=-x][--label=A=B]"},
      {{"--", "-a.rec", "--mp3"}, "<-a.rec><--mp3>"},
      {{"-r", "-jx", "--bogus=1", ""}, "[-r][-j=x][--bogus=1]<>"},
      {{"a.rec", "-j"}, "<a.rec> problem: -j needs a value"},
  };
  for (const auto& test : cases) EXPECT_EQ(Describe(Read(test.arguments)), test.read);
}

}  // namespace
