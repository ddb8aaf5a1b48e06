#pragma once
#include <string>
#include <vector>

#include "platform/ui/app.h"

namespace formatter {

// The formatter program: insists on at least one drive, then runs the main
// dialog until it closes.
class CFormatApp : public platform::ui::App {
 public:
  // `program_folder` holds fmt.ini and the sys folder; `images` are disk
  // image files to offer as drives, from the command line.
  CFormatApp(std::string program_folder, std::vector<std::string> images);

  // The whole run of the program; its exit status.
  int Run();

 private:
  std::string program_folder_;
  std::vector<std::string> images_;
};

}  // namespace formatter
