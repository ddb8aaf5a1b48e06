#include <string>
#include <vector>

#include "platform/utf8_main.h"
#include "platform/win32/wide.h"

// The wide entry point: arguments become UTF-8 and reach Utf8Main null-terminated, as argv is.
int wmain(int argc, wchar_t** argv) {
  std::vector<std::string> args;
  for (int i = 0; i < argc; ++i) args.push_back(platform::Narrow(argv[i]));
  std::vector<char*> pointers;
  // Pointers into `args`, which lives until Utf8Main returns.
  for (auto& arg : args) pointers.push_back(arg.data());
  pointers.push_back(nullptr);
  return Utf8Main(argc, pointers.data());
}
