// voxconv: the converter's dialog program.

#include "converter/dialogs/convert_app.h"
#include "platform/system_info.h"
#include "platform/ui/app.h"

namespace ui = platform::ui;

int ui::AppMain() {
  converter::CConvertApp app(converter::LoadConverterTexts(), platform::StartupFolder());
  return app.Run();
}
