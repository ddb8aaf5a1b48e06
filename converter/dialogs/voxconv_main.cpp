// voxconv: the converter's dialog program.

#include <string>
#include <vector>

#include "converter/dialogs/convert_app.h"
#include "platform/system_info.h"
#include "platform/ui/app.h"

namespace ui = platform::ui;

int ui::AppMain() {
  const std::vector<std::string> arguments = ui::ProgramArguments();
  if (arguments.size() != 1) {
    converter::CConvertApp app(converter::LoadConverterTexts(), platform::StartupFolder());
    return app.Run();
  }
  // Started on a file (a recording's open verb): the current folder is then
  // the shell's choice, so the child programs and help come from our own.
  converter::CConvertApp app(converter::LoadConverterTexts(), platform::ProgramFolder(), arguments[0]);
  return app.Run();
}
