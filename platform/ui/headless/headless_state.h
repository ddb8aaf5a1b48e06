#pragma once
// The in-memory desktop shared by the headless backend's files.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/ui/dialog.h"
#include "platform/ui/headless/headless.h"

namespace ui {

struct Dialog::Window {
  struct Item {
    ControlKind kind;
    std::string text;
    bool enabled = true;
    bool visible = true;
    bool checked = false;
    int limit = 0;  // 0: no limit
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
  int focus = 0;  // the control whose whole text is selected
  Rect rect;
};

namespace headless {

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
};

Desktop& TheDesktop();

// Fires the timers of the open dialogs that are due by the desktop's clock.
void FireDueTimers();

}  // namespace headless
}  // namespace ui
