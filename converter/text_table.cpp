/*
 * Holds the converter's built-in texts in English, simplified Chinese and traditional Chinese, one
 * entry per key. It builds a TextTable from them or from an ini file. LoadTextTable folds the
 * language identifier so that language variants share one table. It uses the built-in column for
 * that language unless a regular, readable ini file exists. In that case each key is read from the
 * language's section, with the English text as the default.
 */
#include "converter/text_table.h"

#include "platform/file_ops.h"
#include "platform/path.h"
#include "platform/profile.h"
#include "platform/system_info.h"
#include "platform/text.h"

namespace converter {

namespace {

// key is the entry name looked up in the ini file; the other three are the built-in texts of that
// key.
struct TextEntry {
  const char* key;
  const char* english;
  const char* simplified;
  const char* traditional;
};

// The built-in texts. Blanks inside the quotes belong to the texts.
const TextEntry kTexts[kTextCount] = {
    {"ActToPcm", "Converting rcd/rec/act file to WAV ...",
     "正在将rcd/rec/act文件转换为WAV文件...",
     "正在將rcd/rec/act 文件轉換為WAV文件..."},
    {"NotSuport", "Can not open this file or unsupport format!",
     "不能打开这个文件或不支持的文件格式！",
     "不能打開這個文件或不支持的文件格式！"},
    {"Mp3OutputErr", "Output .MP3 file error!",
     "输出MP3文件时出错！",
     "輸出MP3 文件時出錯！"},
    {"WavOutputErr", "Output .WAV file error!",
     "输出WAV文件时出错！",
     "輸出WAV 文件時出錯！"},
    {"PcmToMp3", "      Encoding WAV to MP3...",
     "正在将WAV文件转换为MP3文件...",
     "正在將WAV文件轉換為MP3文件..."},
    {"BinToPcm", "Converting bistream to WAV ...",
     "正在将二进制流文件转换为WAV文件 ...",
     "正在將rcd/rec/act 文件轉換為WAV文件..."},
    {"ActToBin", "Converting rcd/rec/act file to Bitstream ...",
     "正在将rcd/rec/act文件转换为二进制文件流...",
     "正在將rcd/rec/act文件轉換為二進制文件流..."},
    {"PcmToStereo", "Converting WAV to Stereo...",
     "正在将WAV文件转换为立体声文件...",
     "正在將WAV文件轉換為立體聲文件..."},
    {"NotFindExeFile", "Can't find above file,Please copy it to %s.",
     "目录中没有找到上面的文件!",
     "沒有找到上面的文件，請考貝到下列目錄."},
    {"CreateFileFailed", "Failed to create file!please check disk has enough space!",
     "创建文件时失败!请检查磁盘空间是否足够!",
     "創建文件時失敗！請檢查磁盤空間是否足夠！"},
    {"NoEnoughSapce", "Successed to create file,but can't write data to file, please check disk has enough space!",
     "成功创建文件,但写入数据时失败，请检查磁盘空间是否足够!",
     "成功創建文件，但在寫入數據時發生不明錯，請檢查磁盤空間是否足夠！"},
    {"ConvertErr", "Failed to convert file!Perhaps have no enough space for write!",
     "转换失败！可能是空间不够！",
     "轉換失敗！可能是空間不夠！"},
    {"About", "About Dider Uvorezu Tool",
     "关于录音转换工具",
     "關於錄音轉換工具"},
    {"Title", "Dider Uvorezu Tool 2.0",
     "录音转换工具2.0",
     "錄音轉換工具2.0"},
    {"ID_EXIT", "Exit",
     "退出",
     " 退出"},
    {"IDC_BTN_HELP", "Help",
     "帮助",
     " 幫助"},
    {"IDC_MP3", "Output .MP3 file",
     "输出 .MP3文件",
     " 輸出 .MP3文件"},
    {"IDC_OPEN", "Open",
     "打开",
     " 打開"},
    {"IDC_WAV", "Output .WAV file",
     "输出 .WAV文件",
     " 輸出 .WAV文件"},
    {"IDC_BTN_START", "Convert",
     "转换",
     "轉換"},
    {"IDC_SC_OUTPUT", "Output Options",
     "输出选项",
     "輸出選項"},
    {"AboutTitle", "About Dider Uvorezu Tool",
     "关于录音转换工具",
     "關於錄音轉換工具 "},
    {"AboutIDOK", "OK",
     "确定",
     "確定"},
    {"AboutIDC_STATIC1", "Dider Uvorezu Version 2.0",
     "录音转换工具 2.0",
     "錄音轉換工具 2.0"},
    {"AboutIDC_STATIC2", "Copyright (C) 2003",
     "版权所有 (C) 2003",
     "版權所有 (C) 2003"},
    {"HelpIDOK", "Exit",
     "退出",
     "退出"},
    {"HelpTitle", "Help",
     "帮助",
     "幫助"},
    {"InforIDCANCEL", "Cancel",
     "取消",
     "取消"},
    {"AppNoMsdxm", "Windows System have not \"msdxm.ocx\" file,Please copy it and register!Program exited.",
     "Windows系统没有 \"msdxm.ocx\" 文件，请拷贝到system目录并注册!程序已退出!",
     "Windows系統沒有 \"msdxm.ocx\" 文件，請拷貝到system目錄並注冊！程序已退出！"},
    {"HelpFile", "helpen.htm",
     "helpch.htm",
     "helpfan.htm"},
    {"BadFormatFile", "Unsupport Format",
     "不支持此格式",
     "不支持此格式"},
    {"IconFile", "",
     "",
     ""},
};

}  // namespace
// Indexes kTexts by the enum value, so the entries must stay in TextKey order.
const char* TextKeyName(TextKey key) { return kTexts[key].key; }

std::uint16_t FoldLanguageId(std::uint16_t language_id) {
  // English variants share the primary language 0x09 and differ in the
  // sublanguage (bits 10-15); 0x0409 to 0x2C09 are the ones folded.
  if ((language_id & 0x3FF) == 0x09 && language_id >= 0x0409 && language_id <= 0x2C09) return 0x0409;
  // These three identifiers share the traditional Chinese column. 0x0804 is left as it is, and
  // BuiltInTextTable picks it out by that value.
  if (language_id == 0x0404 || language_id == 0x0C04 || language_id == 0x1004) return 0x0404;
  return language_id;
}

std::string IniPathForProgram(const std::string& program_path) {
  // The ini file sits beside the program under its name, so renaming the program changes which ini
  // file is read.
  return platform::WithoutExtension(program_path) + ".ini";
}

TextTable BuiltInTextTable(std::uint16_t folded_language_id) {
  TextTable table;
  for (int i = 0; i < kTextCount; ++i) {
    const TextEntry& entry = kTexts[i];
    // Any folded identifier other than the two Chinese ones gets the English column, including
    // languages with no texts of their own.
    table[static_cast<TextKey>(i)] = folded_language_id == 0x0804   ? entry.simplified
                                     : folded_language_id == 0x0404 ? entry.traditional
                                                                    : entry.english;
  }
  return table;
}

TextTable LoadTextTable(std::uint16_t language_id, const std::string& ini_path) {
  std::uint16_t folded = FoldLanguageId(language_id);
  // Only a regular file is read: a FIFO would hold the program up.
  platform::FileKind kind = platform::FileKind::kMissing;
  if (!platform::GetFileKind(ini_path, &kind) || kind != platform::FileKind::kRegular ||
      !platform::IsReadableFile(ini_path)) {
    // A missing path makes GetFileKind fail, which also lands here.
    return BuiltInTextTable(folded);
  }
  // With an ini file the English texts are the fallback in every language.
  const std::size_t kBufferSize = 260;
  // The section is chosen by the folded identifier, so every English variant reads the same
  // section.
  std::string section = platform::LanguageSection(folded);
  TextTable table;
  for (int i = 0; i < kTextCount; ++i) {
    // A key the section lacks gets the English text even for a Chinese language. The built-in
    // Chinese column is not used once an ini file exists.
    table[static_cast<TextKey>(i)] =
        platform::ReadProfileString(ini_path, section, kTexts[i].key, kTexts[i].english, kBufferSize);
  }
  return table;
}

TextTable LoadTextTable() {
  // The ini path comes from the running program's own path, and the language from the system
  // default.
  return LoadTextTable(platform::DefaultLanguageId(), IniPathForProgram(platform::ProgramPath()));
}

}  // namespace converter
