#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace converter {

// The converter's user-visible texts, in table order; each is named in the
// ini file by its key (TextKeyName).
enum TextKey {
  kActToPcm, kNotSuport, kMp3OutputErr, kWavOutputErr, kPcmToMp3, kBinToPcm, kActToBin,
  kPcmToStereo, kNotFindExeFile, kCreateFileFailed, kNoEnoughSapce, kConvertErr, kAbout, kTitle,
  kIdExit, kIdcBtnHelp, kIdcMp3, kIdcOpen, kIdcWav, kIdcBtnStart, kIdcScOutput, kAboutTitle,
  kAboutIdOk, kAboutIdcStatic1, kAboutIdcStatic2, kHelpIdOk, kHelpTitle, kInforIdCancel,
  kAppNoMsdxm, kHelpFile, kBadFormatFile, kIconFile,
  // The web page's texts.
  kWebIntro, kWebDrop, kWebChooseFiles, kWebChooseFolder, kWebBitrate, kWebDownloadAll, kWebCancelAll,
  kWebColumnName, kWebColumnKind, kWebColumnLength, kWebColumnProgress, kWebColumnResult, kWebKindLong,
  kWebKindShort, kWebWaiting, kWebCancelled, kWebEmpty, kWebNotRecording, kWebWholeKind, kWebTruncated, kWebTooLong,
  kWebEncoderFailed, kWebModuleFailed, kWebReadFailed, kWebSkipped, kWebClash, kWebLanguage, kWebZipping,
  kTextCount
};

// The dialog program's texts come first; the kit's sample ini file holds
// those.
constexpr int kDialogTextCount = kIconFile + 1;

const char* TextKeyName(TextKey key);

class TextTable {
 public:
  const std::string& operator[](TextKey key) const { return texts_[key]; }
  std::string& operator[](TextKey key) { return texts_[key]; }

 private:
  std::array<std::string, kTextCount> texts_;
};

// Languages that share a table are folded to one identifier: every English
// variant to 0x0409, the traditional Chinese ones to 0x0404.
std::uint16_t FoldLanguageId(std::uint16_t language_id);

// The ini file of a program: its executable path with the extension replaced.
std::string IniPathForProgram(const std::string& program_path);

// The built-in table of a folded language: simplified Chinese for 0x0804,
// traditional Chinese for 0x0404, English for every other language.
TextTable BuiltInTextTable(std::uint16_t folded_language_id);

// The table for a language: the built-in one when there is no ini file,
// otherwise the ini file's section for the language over the English texts.
TextTable LoadTextTable(std::uint16_t language_id, const std::string& ini_path);

// The table of the running program, for the system's default language.
TextTable LoadTextTable();

}  // namespace converter
