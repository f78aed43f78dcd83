// The entry of a program for the device. Linking `platform_main` supplies a main() that opens the
// screen, turns SIGINT and SIGTERM into the quit message, and calls WinMain.
#pragma once

#include "platform/types.h"

int WinMain(HINSTANCE instance, HINSTANCE previous, LPWSTR command_line, int show_command);
