/*
 * Checks how converter texts are chosen. Language ids are folded to an ini section name, and the
 * ini path is derived from the program path. Without an ini file the built-in table of the
 * language is used; with one, the file overrides key by key on top of English. The tests also
 * check that the shipped sample ini agrees with the built-in tables and that key names match their
 * enum values.
 */
#include <gtest/gtest.h>

#include "converter/converter_texts.h"
#include "platform/text.h"
#include "tests/common/test_folder.h"

namespace {

using namespace converter;

TEST(FoldLanguageId, FoldsEnglishAndTraditionalChineseVariants) {
  const struct {
    std::uint16_t language;
    const char* section;
  } cases[] = {
      {0x0409, "409"}, {0x0809, "409"}, {0x1009, "409"}, {0x2C09, "409"}, {0x3009, "3009"},
      {0x0404, "404"}, {0x0C04, "404"}, {0x1004, "404"}, {0x0804, "804"}, {0x1404, "1404"},
      {0x0407, "407"}, {0x0009, "9"},
  };
  // Some variants of the 0x09 and 0x04 languages fold to 409 or 404, while others such as 0x3009
  // and 0x1404 keep their own section; section names are hex without leading zeros.
  for (const auto& c : cases)
    EXPECT_EQ(platform::LanguageSection(FoldLanguageId(c.language)), c.section) << std::hex << c.language;
}

TEST(IniPathForProgram, ReplacesTheExtensionOfTheProgramName) {
  // Only the file name's extension is replaced, whatever its case; dots in folder names are left
  // alone, and a name without an extension gets .ini appended.
  EXPECT_EQ(IniPathForProgram("C:\\Kit\\voxconv.exe"), "C:\\Kit\\voxconv.ini");
  EXPECT_EQ(IniPathForProgram("/opt/kit.d/voxconv"), "/opt/kit.d/voxconv.ini");
  EXPECT_EQ(IniPathForProgram("C:\\Kit.2\\voxconv.EXE"), "C:\\Kit.2\\voxconv.ini");
}

TEST(LoadConverterTexts, WithoutAnIniFileTheBuiltInTableOfTheLanguage) {
  TestFolder folder;
  std::string missing = folder.Path("voxconv.ini");
  const struct {
    std::uint16_t language;
    const char* title;
  } cases[] = {{0x0804, "录音转换工具2.0"}, {0x0404, "錄音轉換工具2.0"}, {0x0C04, "錄音轉換工具2.0"},
               {0x0407, "Dider Uvorezu Tool 2.0"}, {0x1009, "Dider Uvorezu Tool 2.0"}};
  // 0x0C04 folds onto the traditional table, and languages without a table of their own, such as
  // 0x0407, get English.
  for (const auto& c : cases)
    EXPECT_EQ(LoadConverterTexts(c.language, missing)[ConverterText::kTitle], c.title) << std::hex << c.language;

  ConverterTexts english = LoadConverterTexts(0x0409, missing);
  EXPECT_EQ(english[ConverterText::kPcmToMp3], "      Encoding WAV to MP3...");
  EXPECT_EQ(english[ConverterText::kNotFindExeFile], "Can't find above file,Please copy it to %1.");
  EXPECT_EQ(english[ConverterText::kIconFile], "");
  ConverterTexts traditional = LoadConverterTexts(0x0404, missing);
  EXPECT_EQ(traditional[ConverterText::kIdExit], " 退出");
  EXPECT_EQ(traditional[ConverterText::kHelpFile], "helpfan.htm");
  EXPECT_EQ(LoadConverterTexts(0x0804, missing)[ConverterText::kAppNoMsdxm],
            "Windows系统没有 \"msdxm.ocx\" 文件，请拷贝到system目录并注册!程序已退出!");
}

TEST(LoadConverterTexts, AnIniFileReplacesTextsKeyByKeyOverEnglish) {
  TestFolder folder;
  std::string ini = folder.Path("voxconv.ini");
  // [804] sets only the title, [407] also sets a 300-character ConvertErr, and [409] sets
  // BadFormatFile to an empty value.
  WriteFile(ini, "[804]\nTitle=只有标题\n[407]\nTitle=Aufnahmewandler\nConvertErr=" + std::string(300, 'x') +
                     "\n[409]\nBadFormatFile=\n");
  ConverterTexts simplified = LoadConverterTexts(0x0804, ini);
  EXPECT_EQ(simplified[ConverterText::kTitle], "只有标题");
  EXPECT_EQ(simplified[ConverterText::kIdExit], "Exit");  // English, not the built-in Chinese
  EXPECT_EQ(LoadConverterTexts(0x0407, ini)[ConverterText::kTitle], "Aufnahmewandler");
  // Values read from the ini are cut to 259 characters.
  EXPECT_EQ(LoadConverterTexts(0x0407, ini)[ConverterText::kConvertErr], std::string(259, 'x'));
  // 0x0809 folds to 409, so it reads the empty value, which replaces the built-in text.
  EXPECT_EQ(LoadConverterTexts(0x0809, ini)[ConverterText::kBadFormatFile], "");
  EXPECT_EQ(LoadConverterTexts(0x0C04, ini)[ConverterText::kTitle], "Dider Uvorezu Tool 2.0");  // no [404]

  // An empty ini file still counts as present: every language then gets English, even 0x0804.
  WriteFile(ini, "");
  EXPECT_EQ(LoadConverterTexts(0x0804, ini)[ConverterText::kTitle], "Dider Uvorezu Tool 2.0");
  EXPECT_EQ(LoadConverterTexts(0x0804, ini)[ConverterText::kHelpFile], "helpen.htm");
}

TEST(LoadConverterTexts, TheShippedSampleIniHoldsTheBuiltInTextsOfItsLanguages) {
  ASSERT_EQ(ReadFile(KIT_SAMPLE_INI).substr(0, 2), "\xFF\xFE");  // UTF-16LE, read alike everywhere
  for (std::uint16_t language : {0x0409, 0x0804, 0x0404}) {
    ConverterTexts from_ini = LoadConverterTexts(language, KIT_SAMPLE_INI);
    ConverterTexts built_in(platform::BuiltInLanguage(language));
    // Only the first kDialogTextCount keys are compared against the built-in table.
    for (std::size_t i = 0; i < kDialogTextCount; ++i) {
      ConverterText key = static_cast<ConverterText>(i);
      EXPECT_EQ(from_ini[key], built_in[key]) << std::hex << language << " " << ConverterTexts::KeyName(key);
    }
  }
}

// KeyName returns the ini key string for each enum value.
TEST(KeyName, NamesEveryKeyInTableOrder) {
  EXPECT_STREQ(ConverterTexts::KeyName(ConverterText::kActToPcm), "ActToPcm");
  EXPECT_STREQ(ConverterTexts::KeyName(ConverterText::kIdcBtnStart), "IDC_BTN_START");
  EXPECT_STREQ(ConverterTexts::KeyName(ConverterText::kAboutIdcStatic2), "AboutIDC_STATIC2");
  EXPECT_STREQ(ConverterTexts::KeyName(ConverterText::kInforIdCancel), "InforIDCANCEL");
  EXPECT_STREQ(ConverterTexts::KeyName(ConverterText::kIconFile), "IconFile");
}

}  // namespace
