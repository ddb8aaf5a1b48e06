#pragma once
#include <memory>
#include <string>

#include "converter/conversion_ui.h"
#include "converter/converter_texts.h"
#include "converter/dialogs/media_player.h"
#include "converter/dialogs/progress_dialogs.h"
#include "platform/ui/dialog.h"

namespace converter {

class CConvertApp;

// The converter's main dialog: the player, the recording's path with Open,
// and Start, Help and Exit. It is the conversion's user interface: message
// boxes, the extraction box and the wait box.
class CConvertDlg : public platform::ui::Dialog, private ConversionUi {
 public:
  enum : int {
    kTemplate = 102,
    kOpen = 1536,
    kWavOutput = 1537,
    kMp3Output = 1538,
    kRecordingPath = 1539,
    kStart = 1540,
    kExit = 1541,
    kHelp = 1031,
    kOutputOptions = 1029,
    kTotalTime = 1045,
  };
  static const unsigned kAboutCommand = 16;

  explicit CConvertDlg(const CConvertApp& app);

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(platform::ui::DataExchange& exchange) override;
  // Enter runs Start (the default button); Escape does nothing.
  void OnOK() override {}
  void OnCancel() override {}

 private:
  void OnOpen();
  void OnStart();
  void OnHelp();
  void OnExit();
  void OnChangeRecordingPath();
  void OnOutputOption();
  void OnPlay() { player_.OnPlay(); }
  void OnPause() { player_.OnPause(); }
  void OnStopPlaying() { player_.OnStop(); }
  bool OnSysCommand(unsigned command);
  bool OnPaint(const platform::ui::MessageArgs& args);
  bool OnTimer(const platform::ui::MessageArgs& args);

  // Opens the file by its extension: a recording goes into the box (nothing
  // is converted before Start), a WAV or MP3 file into the player.
  void OpenFile(const std::string& path);
  void UpdateStartButton();
  // Shows the system's text for a system error code; nothing for 0.
  void ReportSystemError(std::uint32_t error);

  // ConversionUi
  void ShowMessage(const std::string& text, MessageIcon icon) override;
  void ShowFailure(const std::string& dialog_text, MessageIcon icon, const std::string& reason) override;
  void BeginExtraction(const std::string& stage_text) override;
  void ShowExtractionProgress(std::int64_t blocks_done, std::int64_t blocks_total) override;
  void EndExtraction() override;
  bool MessageWaiting() override;
  void PumpOneMessage() override;
  std::uint32_t WaitForChild(const std::string& stage_text, platform::Process& child) override;
  bool StopRequested() override { return false; }
  void SetPlayerFile(const std::string& path) override;

  const CConvertApp& app_;
  std::string output_path_;
  ConverterTexts texts_;
  platform::ui::Control start_button_;
  int mp3_output_ = 0;
  int wav_output_ = 1;
  std::string recording_path_;
  CMediaPlayer2 player_;
  std::string time_text_;
  std::unique_ptr<CExtractProgressDlg> extract_dialog_;
  // While a conversion runs, messages are still handed over (the extraction
  // box), and a second Start would share its scratch files.
  bool converting_ = false;
};

}  // namespace converter
