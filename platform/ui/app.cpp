#include "platform/ui/app.h"

#include <utility>

namespace ui {

App* App::current_ = nullptr;

App::App(std::string name) : name_(std::move(name)) { current_ = this; }

App::~App() {
  if (current_ == this) current_ = nullptr;
}

}  // namespace ui
