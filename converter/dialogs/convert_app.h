#pragma once
#include <string>

#include "converter/converter_texts.h"
#include "platform/ui/app.h"

namespace converter {

// The converter program: its name, its language table and the folder that
// was current at start, from which the child programs and help are taken.
class CConvertApp : public platform::ui::App {
 public:
  CConvertApp(ConverterTexts texts, std::string startup_folder);

  // Runs the main dialog until the user leaves it; returns the exit status.
  int Run();

  const ConverterTexts& texts() const { return texts_; }
  const std::string& startup_folder() const { return startup_folder_; }

 private:
  ConverterTexts texts_;
  std::string startup_folder_;
};

}  // namespace converter
