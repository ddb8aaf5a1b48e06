#pragma once
// The in-memory desktop shared by the headless backend's files.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/ui/dialog_backend.h"
#include "platform/ui/headless/headless.h"

namespace platform::ui {

struct Dialog::Window {
  struct Item {
    ControlKind kind = ControlKind::kStatic;
    std::string text;
    bool enabled = true;
    bool visible = true;
    bool checked = false;
    int limit = 0;  // 0: no limit
    std::vector<std::string> entries;  // of a drop-down list
    int selection = -1;
  };
  struct Timer {
    unsigned period;
    std::uint64_t due;
  };
  std::map<int, Item> items;
  std::string caption;
  std::map<int, Timer> timers;
  std::vector<std::string> system_menu;
  int icon_resource = 0;
  std::string icon_file;
  std::vector<Point> painted_icons;
  bool minimized = false;
  bool modal = false;
  bool ended = false;
  int end_code = 0;
  int focus = 0;           // the control with the keyboard focus
  bool text_selected = false;  // its whole text selected
  std::map<int, bool> grayed_system_menu;  // by position
  Rect rect;
};

namespace headless {

// An answer that stands for Enter: the message box's default button.
constexpr int kEnterAnswer = -1;

struct Desktop {
  std::uint64_t now = 0;  // milliseconds
  std::vector<Dialog*> open_dialogs;
  std::vector<ShownMessageBox> message_boxes;
  std::deque<int> answers;
  std::deque<std::string> chosen_files;
  std::string last_filter;
  std::vector<ShellCall> shell_calls;
  std::uint32_t shell_failure = 0;
  int failing_template = 0;
  std::map<int, std::function<void(Dialog&)>> modal_scripts;
  std::map<std::pair<int, int>, std::vector<std::string>> text_log;
  bool audio_available = true;
  int wait_cursors = 0;
  std::deque<std::function<void()>> pump_scripts;
  std::deque<std::function<void()>> message_box_scripts;
  std::vector<std::string> program_arguments;
};

Desktop& TheDesktop();

// Fires the timers of the open dialogs that are due by the desktop's clock.
void FireDueTimers();

}  // namespace headless
}  // namespace platform::ui
