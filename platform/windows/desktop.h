// The state of the process's window manager.
#pragma once

#include "system/handle_table.h"
#include "windows/input.h"
#include "windows/timer_list.h"
#include "windows/window.h"

#include <deque>
#include <map>
#include <mutex>

namespace platform {

struct Desktop {
    // PostMessage is called on any thread. The lock guards `posted`, and changes to `screen` and `windows`.
    std::mutex posting;
    Screen* screen = nullptr;
    HandleTable<HWND, Window> windows;
    std::deque<MSG> posted;

    std::deque<Input> input;
    Input untranslated_key;
    TimerList timers;
    std::optional<int> exit_code;
    bool terminating = false;

    std::map<std::u16string, WindowClass, std::less<>> classes;
    HandleTable<HICON, Bitmap> icons;

    std::vector<Window*> top_levels; // The one raised last comes last.
    HWND active = nullptr;
    HWND focus = nullptr;
    HWND capture = nullptr;
};

// Never destroyed, so that it serves static destructors too.
Desktop& desktop();

// Null for a stale handle, and for a window of another process.
Window* find_window(HWND window);

// Null unless the handle is that of another process's window.
Peers* peers_for(HWND window);

// An owned window is in no lower a layer than its owner.
Layer layer_of(const Window& top_level);

std::vector<Window*> top_levels_from_above();

// The handles of the windows and of everything within them, parents first.
std::vector<HWND> handles_within(const std::vector<Window*>& windows);

// The handheld's usual 240 x 320 while there is no screen.
RECT screen_rect();

}
