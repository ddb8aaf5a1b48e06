// Every compiled table against the binding data file.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "decoder/tables.h"

namespace decoder {
namespace {

// Parses the data file. Blank lines and lines starting with '#' are skipped, "table NAME" starts a
// table, and each later line appends its numbers to that table; numbers before the first table are
// ignored. A file that cannot be opened yields an empty map, and a repeated name appends to the
// same table.
std::map<std::string, std::vector<int>> ReadTables() {
  std::ifstream in(CODEC_TABLES_FILE);
  std::map<std::string, std::vector<int>> tables;
  std::vector<int>* current = nullptr;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string first;
    if (!(words >> first) || first[0] == '#') continue;
    if (first == "table") {
      std::string name;
      words >> name;
      current = &tables[name];
      continue;
    }
    if (!current) continue;
    current->push_back(std::stoi(first));
    for (int v; words >> v;) current->push_back(v);
  }
  return tables;
}

// Views a table as its raw Word16 array. This holds for Word16 arrays of any dimension, since
// their elements are laid out contiguously.
template <typename T>
std::vector<int> Flatten(const T& table) {
  const Word16* p = reinterpret_cast<const Word16*>(&table);
  return std::vector<int>(p, p + sizeof(T) / sizeof(Word16));
}

TEST(CodecTables, MatchTheDataFile) {
  auto tables = ReadTables();
  // Eighteen tables are expected; a file that cannot be read gives none, hence the message.
  ASSERT_EQ(tables.size(), 18u) << "could not read " << CODEC_TABLES_FILE;
  // The data file calls cos_table "table2".
  const std::map<std::string, std::vector<int>> compiled = {
      {"lspcb1", Flatten(lspcb1)},   {"lspcb2", Flatten(lspcb2)}, {"fg", Flatten(fg)},
      {"fg_sum", Flatten(fg_sum)},   {"table2", Flatten(cos_table)}, {"slope_cos", Flatten(slope_cos)},
      {"tabpow", Flatten(tabpow)},   {"tablog", Flatten(tablog)}, {"tabsqr", Flatten(tabsqr)},
      {"inter_3l", Flatten(inter_3l)}, {"gbk1", Flatten(gbk1)},  {"gbk2", Flatten(gbk2)},
      {"imap1", Flatten(imap1)},     {"imap2", Flatten(imap2)},   {"pred", Flatten(pred)},
      {"freq_prev_reset", Flatten(freq_prev_reset)}, {"b100", Flatten(b100)}, {"a100", Flatten(a100)},
  };
  // Each compiled table must appear in the file with the same values in the same order.
  for (const auto& [name, values] : compiled) {
    ASSERT_TRUE(tables.count(name)) << name;
    EXPECT_EQ(values, tables[name]) << name;
  }
}

}  // namespace
}  // namespace decoder
