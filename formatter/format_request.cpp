#include "formatter/format_request.h"

#include "formatter/formatter_files.h"
#include "platform/installed_kit.h"
#include "platform/system_info.h"
#include "platform/text.h"
#include "platform/volume.h"

namespace formatter {

FormatRequest MakeFormatRequest(const FormatChoices& choices, const std::string& program_folder) {
  FormatRequest request;
  // Drives are formatted through Windows; everything else is an image or a
  // device whose sectors the run writes itself.
  const std::string drive = platform::ToUpperAscii(choices.disk);
  request.target = platform::IsDriveName(drive) ? drive : choices.disk;
  request.drive = choices.shown_name.empty() ? request.target : choices.shown_name;
  request.label = choices.label;
  request.type = choices.type;
  request.bootable = choices.bootable;
  const bool installed = !platform::InstalledKitFolder(program_folder).empty();
  request.sys_folder = choices.sys_folder.value_or(DefaultSysFolder(installed, program_folder, ReadUserFolders()));
  request.language = platform::BuiltInLanguage(platform::DefaultLanguageId());
  return request;
}

}  // namespace formatter
