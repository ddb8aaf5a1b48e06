#pragma once
// A FormatUi that answers questions from a script and records what it shows.
#include <functional>
#include <string>
#include <vector>

#include "formatter/format_ui.h"

namespace formatter_test {

struct Shown {
  std::string text, caption;
  formatter::MessageIcon icon;
};

class RecordingUi : public formatter::FormatUi {
 public:
  bool answer = true;
  std::vector<std::string> questions;
  std::vector<Shown> messages;
  std::vector<std::string> current_texts;
  std::vector<std::string> status_texts;
  int handed = 0;
  std::function<void(int)> on_hand;  // called with the count of stop checks so far
  bool stop = false;                 // the answer to the stop checks
  bool running = false, stoppable = false, cursor_waiting = false;
  std::vector<std::string> notified;
  formatter::FormatterTexts texts;

  bool AskYesNo(const std::string& text, const std::string& caption) override {
    questions.push_back(caption + "|" + text);
    return answer;
  }
  void ShowMessage(const std::string& text, const std::string& caption,
                   formatter::MessageIcon icon) override {
    messages.push_back({text, caption, icon});
  }
  // Progress recorded as the dialog words it, in the built-in texts.
  void ShowPassProgress(const formatter::PassProgress& progress) override {
    current_texts.push_back(formatter::PassProgressText(texts, progress));
  }
  void ShowPassEnd() override { current_texts.push_back(formatter::PassEndText(texts)); }
  void ClearProgress() override { current_texts.push_back(formatter::IdleProgressText(texts)); }
  void SetStatusText(const std::string& text) override { status_texts.push_back(text); }
  bool StopRequested() override {
    ++handed;
    if (on_hand) on_hand(handed);
    return stop;
  }
  void SetRunning(bool r, bool s) override {
    running = r;
    stoppable = s;
  }
  void SetWaitCursor(bool w) override { cursor_waiting = w; }
  void NotifyDriveChanged(const std::string& drive) override { notified.push_back(drive); }
};

}  // namespace formatter_test
