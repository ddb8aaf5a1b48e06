#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "converter/dialogs/progress_dialogs.h"
#include "platform/process.h"
#include "platform/ui/dialog_backend.h"
#include "platform/ui/headless/headless.h"
#include "tests/common/fake_launcher.h"

namespace ui = platform::ui;

namespace {

using converter::CExtractProgressDlg;
using converter::CWaitProgressDlg;
namespace headless = ui::headless;

const std::string kStage = "Converting bistream to WAV ...";

std::vector<std::string> Labels(const std::vector<std::string>& signs) {
  std::vector<std::string> labels;
  for (const std::string& sign : signs) labels.push_back(kStage + sign);
  return labels;
}

// Runs one wait dialog; returns the labels it showed and its exit code.
std::vector<std::string> Wait(FakeProcess& child, std::uint32_t* exit_code) {
  headless::Reset();
  CWaitProgressDlg wait(nullptr, kStage, "Cancel", child);
  EXPECT_EQ(wait.DoModal(), ui::kIdOk);
  *exit_code = wait.exit_code();
  return headless::TextLog(CWaitProgressDlg::kTemplate, CWaitProgressDlg::kLabel);
}

// The spinner counters are program-wide, so the whole run is one story, in
// order: each wait goes on where the previous one stopped, and the
// extraction box counts on its own.
TEST(ProgressDialogs, SpinnersAcrossARun) {
  std::uint32_t exit_code = 1;

  // Ends before the first tick: the bare stage text, then closed at that tick.
  FakeProcess quick(FakeProcess::RunsFor(0), 0);
  EXPECT_EQ(Wait(quick, &exit_code), Labels({""}));
  EXPECT_EQ(exit_code, 0u);
  EXPECT_EQ(quick.polls, 1);

  // Runs 3.5 s: four signs, one per 800 ms, and the end at the fifth tick.
  FakeProcess slow(FakeProcess::RunsFor(4), 7);
  EXPECT_EQ(Wait(slow, &exit_code), Labels({"", " /", "---", " \\", " |"}));
  EXPECT_EQ(exit_code, 7u);
  EXPECT_EQ(slow.polls, 5);

  // The next waits go on from there.
  FakeProcess second(FakeProcess::RunsFor(2), 0);
  EXPECT_EQ(Wait(second, &exit_code), Labels({"", " /", "---"}));
  FakeProcess third(FakeProcess::RunsFor(1), 0);
  EXPECT_EQ(Wait(third, &exit_code), Labels({"", " \\"}));

  // The extraction box starts its own count, empty until its first tick.
  headless::Reset();
  {
    CExtractProgressDlg extract(nullptr);
    ASSERT_TRUE(extract.Create());
    extract.set_stage_text(kStage);
    extract.UpdateData(false);
    EXPECT_EQ(extract.ItemText(CExtractProgressDlg::kLabel), "");
    headless::AdvanceTime(799);
    EXPECT_EQ(extract.ItemText(CExtractProgressDlg::kLabel), "");
    headless::AdvanceTime(1);
    EXPECT_EQ(extract.ItemText(CExtractProgressDlg::kLabel), kStage + " /");
    headless::AdvanceTime(800);
    EXPECT_EQ(extract.ItemText(CExtractProgressDlg::kLabel), kStage + "---");
  }

  // ...and leaves the wait dialog's count alone.
  FakeProcess fourth(FakeProcess::RunsFor(1), 0);
  EXPECT_EQ(Wait(fourth, &exit_code), Labels({"", " |"}));
}

TEST(WaitDialog, InvalidProcessEndsAtFirstTickWithAllOnes) {
  headless::Reset();
  FakeProcess invalid(FakeProcess::RunsFor(0, platform::Process::State::kFailed), 0);
  CWaitProgressDlg wait(nullptr, kStage, "Cancel", invalid);
  EXPECT_EQ(wait.DoModal(), ui::kIdOk);
  EXPECT_EQ(wait.exit_code(), 0xFFFFFFFFu);
  EXPECT_EQ(invalid.polls, 1);
}

// Never taken for success: the child may have failed.
TEST(WaitDialog, EndedChildWhoseCodeCannotBeReadGivesAllOnes) {
  headless::Reset();
  struct NoCode : FakeProcess {
    using FakeProcess::FakeProcess;
    bool ExitCode(std::uint32_t*) override { return false; }
  } child(FakeProcess::RunsFor(0), 5);
  CWaitProgressDlg wait(nullptr, kStage, "Cancel", child);
  wait.DoModal();
  EXPECT_EQ(wait.exit_code(), 0xFFFFFFFFu);
}

TEST(WaitDialog, OnlyTheChildsEndClosesIt) {
  headless::Reset();
  // Ends at the first tick, and so leaves the program-wide spinner alone.
  FakeProcess child(FakeProcess::RunsFor(0), 0);
  std::string cancel_text;
  headless::WhenModal(CWaitProgressDlg::kTemplate, [&](ui::Dialog& dialog) {
    headless::PressEnter(dialog);
    headless::PressEscape(dialog);
    headless::SystemCommand(dialog, ui::kSysCommandClose);
    cancel_text = dialog.ItemText(ui::kIdCancel);
  });
  CWaitProgressDlg wait(nullptr, kStage, "Abbrechen", child);
  wait.DoModal();
  EXPECT_EQ(child.polls, 1);  // still open at the tick: the keys did not end it
  EXPECT_EQ(cancel_text, "Abbrechen");  // the hidden Cancel button's text
}

// A stand-in owner whose window and client sizes the test chooses.
class Owner : public ui::Dialog {
 public:
  Owner() : ui::Dialog(kLayout, nullptr) {}
  static const ui::DialogTemplate kLayout;
};
const ui::DialogTemplate Owner::kLayout = {1, ui::kDialogCaption, "owner", 223, 122, "MS Sans Serif", 8, {}};

TEST(ExtractDialog, CentresItsClientAreaOverTheOwnersAndLeavesOtherTimersAlone) {
  headless::Reset();
  Owner owner;
  owner.Create();
  headless::PlaceWindow(owner, ui::Rect{100, 50, 100 + 340, 50 + 220});
  CExtractProgressDlg extract(&owner);
  extract.Create();
  extract.PlaceOverOwner();
  ui::Size owner_client = owner.ClientSize(), client = extract.ClientSize();
  ui::Rect placed = extract.WindowRect();
  EXPECT_EQ(placed.left, 100 + (owner_client.cx - client.cx) / 2);
  EXPECT_EQ(placed.top, 50 + (owner_client.cy - client.cy) / 2);
  EXPECT_EQ(placed.right - placed.left, client.cx);  // size unchanged

  // Another timer of the box goes to the default handling: no sign.
  ui::MessageArgs other;
  other.w = 5;
  EXPECT_FALSE(ui::DialogBackend::HandleMessage(extract, ui::Message::kTimer, other));
  EXPECT_EQ(extract.ItemText(CExtractProgressDlg::kLabel), "");
}

}  // namespace
