// formatter-cli's progress on a terminal, read back as the terminal shows it.
#include "formatter/cli/terminal_format_ui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/terminal_text.h"

namespace formatter {
namespace {

// The lines a terminal shows for `output`: a carriage return goes back to
// the line's start and overwrites it from there.
std::vector<std::string> Screen(const std::string& output) {
  std::vector<std::string> lines(1);
  std::size_t column = 0;
  for (char c : output) {
    if (c == '\n') {
      lines.emplace_back();
      column = 0;
    } else if (c == '\r') {
      column = 0;
    } else {
      std::string& line = lines.back();
      if (column < line.size())
        line[column] = c;
      else
        line += c;
      ++column;
    }
  }
  if (lines.back().empty()) lines.pop_back();
  return lines;
}

// Both passes over a 30 MiB disk (153 system sectors, 61287 data sectors),
// on a terminal of `columns` (0: into a log).
std::string RunBothPasses(std::size_t columns) {
  std::ostringstream captured;
  std::streambuf* saved = std::cerr.rdbuf(captured.rdbuf());
  {
    FormatterTexts texts;
    TerminalFormatUi ui(texts, true, columns);
    for (bool verify : {false, true}) {
      const PassStage system = verify ? PassStage::kSystemAreaRead : PassStage::kSystemAreaWrite;
      const PassStage data = verify ? PassStage::kDataAreaRead : PassStage::kDataAreaWrite;
      for (std::uint32_t i = 0; i < 153; i += 32) ui.ShowPassProgress({system, i, 0, i, 153});
      for (std::uint32_t j = 0; j < 61287; j += 32)
        ui.ShowPassProgress({data, 153 + j, (153 + j) * 100 / 61440, j, 61287});
      ui.ShowPassEnd();
    }
    ui.SetRunning(false, false);
  }
  std::cerr.rdbuf(saved);
  return captured.str();
}

TEST(TerminalProgress, EachStageEndsWithItsUnitAndAWholePercentage) {
  const std::vector<std::string> expected = {
      "Write system area: 153 of 153 sectors (100%)", "Write data area: 61287 of 61287 sectors (100%)",
      "Read system area: 153 of 153 sectors (100%)", "Read data area: 61287 of 61287 sectors (100%)"};
  // Nothing of a longer line before is left on a line, and no pass says
  // "End" before the next one starts.
  EXPECT_EQ(Screen(RunBothPasses(80)), expected);
}

// On a narrow terminal every rewrite stays within the line: one that
// wrapped would leave a new row at every update.
TEST(TerminalProgress, LinesFitANarrowTerminal) {
  const std::string output = RunBothPasses(40);
  std::size_t start = 0;
  while (start < output.size()) {
    const std::size_t end = std::min(output.find_first_of("\r\n", start), output.size());
    EXPECT_LT(platform::TextColumns(output.substr(start, end - start)), 40u) << output.substr(start, end - start);
    start = end + 1;
  }
  EXPECT_EQ(Screen(output).size(), 4u);
}

#ifndef _WIN32
// Stopped half-way, the line says where, as the report does: the last
// update shown may be older.
TEST(TerminalProgress, AStopShowsWhereTheRunStopped) {
  std::ostringstream captured;
  std::streambuf* saved = std::cerr.rdbuf(captured.rdbuf());
  {
    FormatterTexts texts;
    TerminalFormatUi ui(texts, true, 80);
    ui.SetRunning(true, true);
    ui.ShowPassProgress({PassStage::kDataAreaRead, 153, 0, 0, 61287});
    ui.ShowPassProgress({PassStage::kDataAreaRead, 30183, 49, 30030, 61287});
    std::raise(SIGINT);
    EXPECT_TRUE(ui.StopRequested());
    ui.SetRunning(false, false);
  }
  std::cerr.rdbuf(saved);
  const std::vector<std::string> screen = Screen(captured.str());
  ASSERT_EQ(screen.size(), 2u) << captured.str();
  EXPECT_EQ(screen[0], "Read data area: 30030 of 61287 sectors (48%)");
  EXPECT_EQ(screen[1], "Stopping...");
}
#endif

TEST(TerminalProgress, ALogGetsTheStartAndEndOfEachStage) {
  // In the same words as a terminal.
  const std::vector<std::string> log = Screen(RunBothPasses(0));
  ASSERT_EQ(log.size(), 8u);
  EXPECT_EQ(log[0], "Write system area: 0 of 153 sectors (0%)");
  EXPECT_EQ(log[1], "Write system area: 153 of 153 sectors (100%)");
  EXPECT_EQ(log[2], "Write data area: 0 of 61287 sectors (0%)");
  EXPECT_EQ(log[7], "Read data area: 61287 of 61287 sectors (100%)");
}

// A line of wide letters is overwritten by the columns it took, not by its
// bytes, which would leave blanks that wrap.
TEST(TerminalProgress, ALineIsRewrittenOverTheColumnsShown) {
  EXPECT_EQ(platform::LineRewrite("ab", 5), "\rab   ");
  EXPECT_EQ(platform::LineRewrite("读取", 5), "\r读取 ");
  EXPECT_EQ(platform::LineRewrite("abcdef", 5), "\rabcdef");
  EXPECT_EQ(platform::TextColumns("读取系统区: 1"), 13u);
}

}  // namespace
}  // namespace formatter
