// One window of the tree, and the geometry that follows from its place there.
#pragma once

#include "platform/windows.h"
#include "windows/screen.h"

#include <bitset>

namespace platform {

constexpr std::size_t VIRTUAL_KEY_COUNT = 256;

struct WindowClass {
    std::u16string name;
    WNDPROC procedure = nullptr;
    HICON icon = nullptr;
    bool built_in = false;
};

// Any window procedure may destroy any window, so only handles are kept across a message, never pointers.
struct Window {
    HWND handle = nullptr;
    WindowClass window_class;
    std::u16string title;
    DWORD style = 0;
    DWORD extended_style = 0;
    LPARAM id = 0;
    LPARAM user_data = 0;

    Window* parent = nullptr;
    std::vector<Window*> children; // Bottom first.
    RECT rect; // In the parent's coordinates, or the screen's.
    RECT invalid; // In its own coordinates.

    std::bitset<VIRTUAL_KEY_COUNT> overridden_keys;
    bool watches_focus = false;
    bool dying = false;

    // The rest is for top-level windows.
    HWND owner = nullptr;
    HWND last_focus = nullptr;
    bool full_screen = false;
    bool painted = false; // Whether the picture holds more than what was on the screen before.
    PixelBuffer picture; // The part that is on the screen, children included.
    std::unique_ptr<Frame> frame;
};

Window& top_level_of(Window& window);

// Whether `window` is `ancestor` or lies inside it. False for null.
bool is_within(const Window* window, const Window& ancestor);

// Whether the window and all its ancestors are shown.
bool is_visible(const Window& window);

// False for a tool window, a window that is never activated, and all within them.
bool can_take_focus(const Window& window);

RECT client_rect_of(const Window& window);
RECT screen_rect_of(const Window& window);

// The deepest shown window at a point of the screen; `window` itself when no child lies there.
Window& descendant_at(Window& window, POINT point);

// The parts of a screen area that are the window's own, and not its children's or covered by a sibling.
std::vector<RECT> own_parts_of(Window& window, const RECT& area);

}
