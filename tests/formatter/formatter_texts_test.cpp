/*
 * Checks how the formatter's dialog texts are chosen and loaded. A system language ID is narrowed
 * to one of three built-in languages, each with its own built-in table, and fmt.ini can then
 * override single keys in the section named after that language's ID. LoadFormatterTexts fills the
 * whole table, while LoadNoDiskText reads its one message alone. FillIn then substitutes numbered
 * arguments into a loaded text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "formatter/formatter_texts.h"
#include "platform/text.h"
#include "tests/common/test_folder.h"

namespace formatter {
namespace {

constexpr platform::TextLanguage kEnglish = platform::TextLanguage::kEnglish;
constexpr platform::TextLanguage kSimplifiedChinese = platform::TextLanguage::kSimplifiedChinese;
constexpr platform::TextLanguage kTraditionalChinese = platform::TextLanguage::kTraditionalChinese;

TEST(BuiltInLanguage, MapsTheSystemLanguageToOneOfThree) {
  // IDs 0x0C04 and 0x1004 fold into the traditional Chinese ID 0x0404, and every ID outside the
  // Chinese ones, 0x1404 included, falls back to 0x0409.
  const std::pair<std::uint16_t, std::uint16_t> cases[] = {
      {0x0404, 0x0404}, {0x0C04, 0x0404}, {0x1004, 0x0404}, {0x0804, 0x0804},
      {0x0409, 0x0409}, {0x0809, 0x0409}, {0x0407, 0x0409}, {0x1404, 0x0409},
  };
  for (const auto& c : cases)
    EXPECT_EQ(platform::LanguageIdOf(platform::BuiltInLanguage(c.first)), c.second) << std::hex << c.first;
  // A section name is the ID in hexadecimal without leading zeros, so 0x0404 is read from [404].
  EXPECT_EQ(platform::LanguageSection(0x0404), "404");
  EXPECT_EQ(platform::LanguageSection(0x0409), "409");
}

class FmtIniTest : public ::testing::Test {
 protected:
  // Only the path is worked out here and nothing is written, so a test that never calls Write sees
  // no fmt.ini at all.
  void SetUp() override {
    ini = FmtIniPath(folder.path());
  }
  void Write(const std::string& text) { WriteFile(ini, text); }

  TestFolder folder;
  std::string ini;
};

TEST_F(FmtIniTest, MissingFileKeepsTheBuiltInTexts) {
  const FormatterTexts table = LoadFormatterTexts(kEnglish, ini);
  EXPECT_EQ(table[FormatterText::kTitle], "RE3 Ridoru Zarazu V2.0");
  EXPECT_EQ(table[FormatterText::kMsgStop], "Stop");
  EXPECT_EQ(table[FormatterText::kIconFile], "");
  EXPECT_EQ(LoadNoDiskText(kTraditionalChinese, ini), "未發現可移動磁碟!");
  EXPECT_EQ(LoadNoDiskText(kSimplifiedChinese, ini), "未发现可移动磁盘!");
  EXPECT_EQ(LoadNoDiskText(kEnglish, ini), "Removable Disk Drive Not Find!");
}

TEST_F(FmtIniTest, ReadsTheLanguagesSectionKeyByKey) {
  const std::string long_text(150, 'x');
  Write("[409]\nMsgStop=Halt\n"
        "[404]\nTitle=\nMsgFormatFail=" + long_text + "\nMsgExit=離開\n");
  // 0x0C04 narrows to traditional Chinese, so only [404] is consulted and the [409] value is
  // ignored.
  const FormatterTexts table = LoadFormatterTexts(platform::BuiltInLanguage(0x0C04), ini);
  EXPECT_EQ(table[FormatterText::kTitle], "");                           // an empty value empties the text
  EXPECT_EQ(table[FormatterText::kMsgFormatFail], long_text.substr(0, 99));  // cut to 99 characters
  EXPECT_EQ(table[FormatterText::kMsgExit], "離開");
  EXPECT_EQ(table[FormatterText::kMsgStop], "Stop");                     // another section's key
  EXPECT_EQ(table[FormatterText::kMsgWarnFormat], "ALL DATA ON THIS DISK WILL BE LOST! ARE YOU SURE?(Y/N)");
  EXPECT_EQ(LoadNoDiskText(kTraditionalChinese, ini), "未發現可移動磁碟!");
}

TEST_F(FmtIniTest, NoDiskTextIsReadAloneFromItsSection) {
  // The [409] value shows that a traditional Chinese lookup falls back neither to it nor to [804]
  // but keeps its built-in text.
  Write("[804]\nMsgNoFindDisk=No disk\n[409]\nMsgNoFindDisk=Nothing here\n");
  EXPECT_EQ(LoadNoDiskText(kSimplifiedChinese, ini), "No disk");
  EXPECT_EQ(LoadNoDiskText(kTraditionalChinese, ini), "未發現可移動磁碟!");
  const FormatterTexts table = LoadFormatterTexts(kEnglish, ini);  // the table leaves MsgNoFindDisk out
  EXPECT_EQ(table[FormatterText::kMsgNoFindDisk], "Removable Disk Drive Not Find!");
}

// The later keys have built-in texts in each language; fmt.ini replaces them
// like the others.
TEST_F(FmtIniTest, LaterKeysComeInEachLanguageAndFromTheIni) {
  EXPECT_EQ(FormatterTexts(kEnglish)[FormatterText::kMsgSysEmpty], "%1: holds no system files");
  EXPECT_EQ(FormatterTexts(kSimplifiedChinese)[FormatterText::kMsgSysEmpty], "%1: 其中没有系统文件");
  EXPECT_EQ(FormatterTexts(kTraditionalChinese)[FormatterText::kMsgSysEmpty], "%1: 其中沒有系統檔案");
  // The keys of old stay English in every language.
  EXPECT_EQ(FormatterTexts(kSimplifiedChinese)[FormatterText::kMsgFormatFail], "Format fail!");
  Write("[804]\nMsgSysEmpty=%1 is empty\n");
  const FormatterTexts table = LoadFormatterTexts(kSimplifiedChinese, ini);
  EXPECT_EQ(FillIn(table[FormatterText::kMsgSysEmpty], {"sys"}), "sys is empty");
  // Each %n is replaced by the nth argument, counted from one, while a percent sign not followed
  // by a digit stays as it is: "(%3%)" becomes "(c%)" and the trailing "100%" is unchanged.
  EXPECT_EQ(FillIn("%2 of %1 (%3%) 100%", {"a", "b", "c"}), "b of a (c%) 100%");
}

}  // namespace
}  // namespace formatter
