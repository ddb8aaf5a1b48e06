#pragma once
#include <cstdint>
#include <string>

#include "platform/process.h"
#include "platform/ui/dialog.h"

namespace converter {

// What the two progress boxes share: a stage text whose spinner moves on
// every tick, the hidden source and destination fields of their templates,
// and Enter and Escape ignored.
class CProgressDlg : public platform::ui::Dialog {
 protected:
  CProgressDlg(const platform::ui::DialogTemplate& layout, platform::ui::Dialog* parent,
               int label_id, int source_id, int destination_id, std::string stage_text);

  void DoDataExchange(platform::ui::DataExchange& exchange) override;
  void OnOK() override {}
  void OnCancel() override {}

  // Shows the stage text with the next spinner frame of `counter`.
  void Spin(int& counter);

  std::string stage_text_;
  std::string label_;

 private:
  int label_id_, source_id_, destination_id_;
  std::string source_label_, destination_label_, source_, destination_;
};

// Waits for a child program behind its stage text and a spinner, polling it
// every 800 ms; it cannot be cancelled and ends only when the child has.
class CWaitProgressDlg : public CProgressDlg {
 public:
  enum : int { kTemplate = 130, kLabel = 1009 };

  CWaitProgressDlg(platform::ui::Dialog* parent, std::string stage_text, std::string cancel_text,
                   platform::Process& child);

  // The child's exit code once the dialog has ended (see ChildExitCode).
  std::uint32_t exit_code() const { return exit_code_; }

 protected:
  bool OnInitDialog() override;

 private:
  bool OnTimer(const platform::ui::MessageArgs& args);

  // Program-wide, so that each wait goes on where the last one stopped.
  static int spinner_counter_;

  std::uint32_t exit_code_ = 0;
  std::string cancel_text_;
  platform::Process& child_;
};

// Shown, modeless, while a recording is rewritten into a bitstream; its
// spinner moves only while its owner hands messages over.
class CExtractProgressDlg : public CProgressDlg {
 public:
  enum : int { kTemplate = 131, kLabel = 1013 };

  explicit CExtractProgressDlg(platform::ui::Dialog* parent);

  // Centres the dialog's client area over its owner's.
  void PlaceOverOwner();
  void set_stage_text(const std::string& text) { stage_text_ = text; }

 protected:
  bool OnInitDialog() override;

 private:
  bool OnTimer(const platform::ui::MessageArgs& args);

  // Program-wide, and counted apart from the wait dialog's.
  static int spinner_counter_;
};

}  // namespace converter
