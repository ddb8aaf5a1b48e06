#include <windows.h>

#include "platform/ui/app.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) { return ui::AppMain(); }
