// What a screen tells the window manager.
#pragma once

#include "windows/screen.h"

namespace platform {

// There is one screen at a time. Detaching it ends all windows, classes, timers and messages, as the end of
// the process would: the program's window procedures are not called any more.
void attach_screen(Screen& screen);
void detach_screen();

// Input is queued, and finds its window when it is retrieved. `top_level` is the window in which the screen
// saw it; null stands for the one under the stylus, or the active one.
void report_stylus(HWND top_level, UINT message, POINT screen_point);
void report_key_down(HWND top_level, BYTE virtual_key, char16_t character, bool repeated);
void report_key_up(HWND top_level, BYTE virtual_key);
void report_character(HWND top_level, char16_t character);

// WM_CLOSE or WM_HELP.
void report_request(HWND top_level, UINT message);

// The keys now go to this window; null when they go to another program.
void report_focus(HWND top_level);

void report_new_size();

// From now on every message loop, however deeply nested, is answered WM_QUIT.
void report_termination();

// Messages from another process. `data` is null unless the message is WM_COPYDATA.
void receive_posted(const MSG& message);
LRESULT receive_sent(const MSG& message, const COPYDATASTRUCT* data);

// For a screen that runs the loop and the clock itself. WM_QUIT is left for the program's own loop.
bool dispatch_next_message();
std::optional<DWORD> time_to_next_timer();

}
