#pragma once
#include <string>
#include <vector>

namespace platform::ui {

// The running program: its name titles every message box. One exists while
// the program runs.
class App {
 public:
  explicit App(std::string name);
  virtual ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  static App* Current() { return current_; }
  const std::string& name() const { return name_; }

 private:
  static App* current_;
  std::string name_;
};

// The program's command-line arguments, without the program's own name.
std::vector<std::string> ProgramArguments();

// The entry point of a dialog program, defined by the program and called by
// the framework's WinMain (win32) with nothing else set up.
int AppMain();

}  // namespace platform::ui
