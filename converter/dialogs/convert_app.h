#pragma once
#include <string>

#include "converter/converter_texts.h"
#include "platform/ui/app.h"

namespace converter {

// The converter program: its name, its language table, the folder from which
// the child programs and help are taken (the one current at start), and the
// file it was started on, if any, which the main dialog opens as Open would.
class CConvertApp : public platform::ui::App {
 public:
  CConvertApp(ConverterTexts texts, std::string startup_folder, std::string start_file = std::string());

  // Runs the main dialog until the user leaves it; returns the exit status.
  int Run();

  const ConverterTexts& texts() const { return texts_; }
  const std::string& startup_folder() const { return startup_folder_; }
  const std::string& start_file() const { return start_file_; }

 private:
  ConverterTexts texts_;
  std::string startup_folder_;
  std::string start_file_;
};

}  // namespace converter
