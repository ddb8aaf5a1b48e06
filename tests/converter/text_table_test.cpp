/*
 * Checks how the converter chooses the texts of its dialogs. A language ID is first folded onto
 * the section of a related variant. Without an ini file, that section's built-in table is used;
 * with one, English is overlaid key by key with the file's section. The ini path comes from the
 * program path, and each key has the name the ini file uses.
 */
#include <gtest/gtest.h>

#include "converter/text_table.h"
#include "platform/text.h"
#include "tests/common/test_folder.h"

namespace {

using namespace converter;

// English variants 0x0809, 0x1009 and 0x2C09 fold to 409, but 0x3009 keeps its own section. Of the
// Chinese IDs, 0x0C04 and 0x1004 fold to 404, while 0x0804 and 0x1404 stay apart. Sections print
// in hex without leading zeros, so 0x0009 gives "9".
TEST(FoldLanguageId, FoldsEnglishAndTraditionalChineseVariants) {
  const struct {
    std::uint16_t language;
    const char* section;
  } cases[] = {
      {0x0409, "409"}, {0x0809, "409"}, {0x1009, "409"}, {0x2C09, "409"}, {0x3009, "3009"},
      {0x0404, "404"}, {0x0C04, "404"}, {0x1004, "404"}, {0x0804, "804"}, {0x1404, "1404"},
      {0x0407, "407"}, {0x0009, "9"},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::LanguageSection(FoldLanguageId(c.language)), c.section) << std::hex << c.language;
}

// Only the text after the last dot of the file name is replaced. A dot in a folder name stays, a
// name with no extension gets ".ini" added, and the new extension is lower case even after ".EXE".
TEST(IniPathForProgram, ReplacesTheExtensionOfTheProgramName) {
  EXPECT_EQ(IniPathForProgram("C:\\Kit\\voxconv.exe"), "C:\\Kit\\voxconv.ini");
  EXPECT_EQ(IniPathForProgram("/opt/kit.d/voxconv"), "/opt/kit.d/voxconv.ini");
  EXPECT_EQ(IniPathForProgram("C:\\Kit.2\\voxconv.EXE"), "C:\\Kit.2\\voxconv.ini");
}

TEST(LoadTextTable, WithoutAnIniFileTheBuiltInTableOfTheLanguage) {
  TestFolder folder;
  std::string missing = folder.Path("voxconv.ini");
  const struct {
    std::uint16_t language;
    const char* title;
  } cases[] = {{0x0804, "录音转换工具2.0"}, {0x0404, "錄音轉換工具2.0"}, {0x0C04, "錄音轉換工具2.0"},
               {0x0407, "Dider Uvorezu Tool 2.0"}, {0x1009, "Dider Uvorezu Tool 2.0"}};
  // 0x0C04 folds onto the traditional table. 0x0407 has no built-in table and 0x1009 folds onto
  // 409, so both get the English title.
  for (const auto& c : cases) EXPECT_EQ(LoadTextTable(c.language, missing)[kTitle], c.title) << std::hex << c.language;

  TextTable english = LoadTextTable(0x0409, missing);
  EXPECT_EQ(english[kPcmToMp3], "      Encoding WAV to MP3...");
  EXPECT_EQ(english[kNotFindExeFile], "Can't find above file,Please copy it to %s.");
  // The built-in English table names no icon file.
  EXPECT_EQ(english[kIconFile], "");
  TextTable traditional = LoadTextTable(0x0404, missing);
  EXPECT_EQ(traditional[kIdExit], " 退出");
  EXPECT_EQ(traditional[kHelpFile], "helpfan.htm");
  EXPECT_EQ(LoadTextTable(0x0804, missing)[kAppNoMsdxm],
            "Windows系统没有 \"msdxm.ocx\" 文件，请拷贝到system目录并注册!程序已退出!");
}

TEST(LoadTextTable, AnIniFileReplacesTextsKeyByKeyOverEnglish) {
  TestFolder folder;
  std::string ini = folder.Path("voxconv.ini");
  WriteFile(ini, "[804]\nTitle=只有标题\n[407]\nTitle=Aufnahmewandler\nConvertErr=" + std::string(300, 'x') +
                     "\n[409]\nBadFormatFile=\n");
  TextTable simplified = LoadTextTable(0x0804, ini);
  EXPECT_EQ(simplified[kTitle], "只有标题");
  EXPECT_EQ(simplified[kIdExit], "Exit");  // English, not the built-in Chinese
  EXPECT_EQ(LoadTextTable(0x0407, ini)[kTitle], "Aufnahmewandler");
  // A value longer than the buffer is cut to its first 259 characters.
  EXPECT_EQ(LoadTextTable(0x0407, ini)[kConvertErr], std::string(259, 'x'));
  // 0x0809 folds onto the [409] section, whose empty BadFormatFile replaces the English text with
  // an empty one.
  EXPECT_EQ(LoadTextTable(0x0809, ini)[kBadFormatFile], "");
  EXPECT_EQ(LoadTextTable(0x0C04, ini)[kTitle], "Dider Uvorezu Tool 2.0");  // no [404]

  // An empty ini file still counts as present. The result is English throughout, even the help
  // page, and not the built-in simplified table.
  WriteFile(ini, "");
  EXPECT_EQ(LoadTextTable(0x0804, ini)[kTitle], "Dider Uvorezu Tool 2.0");
  EXPECT_EQ(LoadTextTable(0x0804, ini)[kHelpFile], "helpen.htm");
}

TEST(LoadTextTable, TheShippedSampleIniHoldsTheBuiltInTextsOfItsLanguages) {
  ASSERT_EQ(ReadFile(KIT_SAMPLE_INI).substr(0, 2), "\xFF\xFE");  // UTF-16LE, read alike everywhere
  for (std::uint16_t language : {0x0409, 0x0804, 0x0404}) {
    TextTable from_ini = LoadTextTable(language, KIT_SAMPLE_INI);
    TextTable built_in = BuiltInTextTable(language);
    // Every key below kDialogTextCount must match, so a text added to the built-in tables but not
    // to the sample ini fails here.
    for (int i = 0; i < kDialogTextCount; ++i) {
      TextKey key = static_cast<TextKey>(i);
      EXPECT_EQ(from_ini[key], built_in[key]) << std::hex << language << " " << TextKeyName(key);
    }
  }
}

TEST(TextKeyName, NamesEveryKeyInTableOrder) {
  // The names keep the ini file's spelling and case, as IDC_BTN_START shows.
  EXPECT_STREQ(TextKeyName(kActToPcm), "ActToPcm");
  EXPECT_STREQ(TextKeyName(kIdcBtnStart), "IDC_BTN_START");
  EXPECT_STREQ(TextKeyName(kAboutIdcStatic2), "AboutIDC_STATIC2");
  EXPECT_STREQ(TextKeyName(kInforIdCancel), "InforIDCANCEL");
  EXPECT_STREQ(TextKeyName(kIconFile), "IconFile");
}

}  // namespace
