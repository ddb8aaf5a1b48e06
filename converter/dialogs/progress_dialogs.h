#pragma once
#include <cstdint>
#include <string>

#include "platform/process.h"
#include "platform/ui/dialog.h"

namespace converter {

// Waits for a child program behind its stage text and a spinner, polling it
// every 800 ms; it cannot be cancelled and ends only when the child has.
class CWaitProgressDlg : public ui::Dialog {
 public:
  CWaitProgressDlg(ui::Dialog* parent, std::string stage_text, std::string cancel_text,
                   platform::Process& child);

  // The child's exit code once the dialog has ended (see ChildExitCode).
  std::uint32_t exit_code() const { return exit_code_; }

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(ui::DataExchange& exchange) override;
  void OnOK() override {}
  void OnCancel() override {}

 private:
  bool OnTimer(const ui::MessageArgs& args);

  // Program-wide, so that each wait goes on where the last one stopped.
  static int spinner_counter_;

  std::string label_;
  std::string source_label_, destination_label_, source_, destination_;
  std::uint32_t exit_code_ = 0;
  std::string stage_text_;
  std::string cancel_text_;
  platform::Process& child_;
};

// Shown, modeless, while a recording is rewritten into a bitstream; its
// spinner moves only while its owner hands messages over.
class CExtractProgressDlg : public ui::Dialog {
 public:
  explicit CExtractProgressDlg(ui::Dialog* parent);

  // Centres the dialog's client area over its owner's.
  void PlaceOverOwner();
  void set_stage_text(const std::string& text) { stage_text_ = text; }

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(ui::DataExchange& exchange) override;
  void OnOK() override {}
  void OnCancel() override {}

 private:
  bool OnTimer(const ui::MessageArgs& args);

  // Program-wide, and counted apart from the wait dialog's.
  static int spinner_counter_;

  std::string stage_text_;
  std::string label_;
  std::string source_, destination_, destination_label_, source_label_;
};

}  // namespace converter
