// formatter: the formatter's dialog program. Disk image files named on the
// command line are offered beside the removable drives.

#include "formatter/dialogs/format_app.h"
#include "platform/system_info.h"
#include "platform/ui/app.h"

namespace ui = platform::ui;

int ui::AppMain() {
  formatter::CFormatApp app(platform::ProgramFolder(), ui::ProgramArguments());
  return app.Run();
}
