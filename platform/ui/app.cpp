/*
 * Tracks the most recently constructed App as the current one, cleared only when that same App is
 * destroyed.
 */
#include "platform/ui/app.h"

#include <utility>

#include "platform/ui/message_box.h"

namespace platform::ui {

App* App::current_ = nullptr;

App::App(std::string name) : name_(std::move(name)) { current_ = this; }

App::~App() {
  if (current_ == this) current_ = nullptr;
}

int ShowMessageBox(Dialog* owner, const std::string& text, MessageButtons buttons, MessageIcon icon) {
  // With no App alive, the title is empty.
  return ShowMessageBox(owner, text, App::Current() ? App::Current()->name() : std::string(), buttons, icon);
}

}  // namespace platform::ui
