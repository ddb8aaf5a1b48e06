#pragma once
// Console programs implement Utf8Main instead of main: on Windows the wide
// command line is converted to UTF-8 first, so that no path is mangled by the
// ANSI code page.
int Utf8Main(int argc, char** argv);
