#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/text_table.h"

namespace converter {

// The converter's user-visible texts, in table order; each is named in the
// ini file by its key (ConverterTexts::KeyName).
enum class ConverterText {
  kActToPcm, kNotSuport, kMp3OutputErr, kWavOutputErr, kPcmToMp3, kBinToPcm, kActToBin,
  kPcmToStereo, kNotFindExeFile, kCreateFileFailed, kNoEnoughSapce, kConvertErr, kAbout, kTitle,
  kIdExit, kIdcBtnHelp, kIdcMp3, kIdcOpen, kIdcWav, kIdcBtnStart, kIdcScOutput, kAboutTitle,
  kAboutIdOk, kAboutIdcStatic1, kAboutIdcStatic2, kHelpIdOk, kHelpTitle, kInforIdCancel,
  kAppNoMsdxm, kHelpFile, kBadFormatFile, kIconFile,
  // The web page's texts.
  kWebIntro, kWebDrop, kWebChooseFiles, kWebChooseFolder, kWebMp3, kWebNoWav, kWebBitrate, kWebDownloadAll,
  kWebDownloadSome, kWebCancelAll, kWebClear, kWebClearConfirm, kWebNoRecordings, kWebRecordings, kWebKindLong, kWebKindShort,
  kWebWaiting, kWebWorking, kWebDone, kWebCancelled, kWebCancelOf, kWebRemove, kWebRemoveOf, kWebRetry,
  kWebRetryOf, kWebPlayOf, kWebProgressOf, kWebSummary, kWebSummaryFailed, kWebSummaryLeft,
  kWebSummaryAlmost, kWebSeparator, kWebEmpty, kWebNotRecording, kWebWholeKind, kWebTruncated, kWebTooLong,
  kWebEncoderFailed, kWebDivisionMisuse, kWebModuleFailed, kWebReadFailed, kWebKeepFailed, kWebSkipped, kWebClash,
  kWebLanguage, kWebZipping,
};

constexpr std::size_t kConverterTextCount = static_cast<std::size_t>(ConverterText::kWebZipping) + 1;

// The dialog program's texts come first; the kit's sample ini file holds
// those.
constexpr std::size_t kDialogTextCount = static_cast<std::size_t>(ConverterText::kIconFile) + 1;

// The built-in texts, in ConverterText order.
extern const platform::BuiltInText kConverterBuiltInTexts[kConverterTextCount];

using ConverterTexts = platform::TextTable<ConverterText, kConverterTextCount, kConverterBuiltInTexts>;

// Languages that share a section of the ini file are folded to one
// identifier: every English variant to 0x0409, the traditional Chinese ones
// to 0x0404.
std::uint16_t FoldLanguageId(std::uint16_t language_id);

// The ini file of a program: its executable path with the extension replaced.
std::string IniPathForProgram(const std::string& program_path);

// The texts for a language: the built-in ones when there is no ini file,
// otherwise the ini file's section for the language over the English texts.
ConverterTexts LoadConverterTexts(std::uint16_t language_id, const std::string& ini_path);

// The texts of the running program, for the system's default language.
ConverterTexts LoadConverterTexts();

}  // namespace converter
