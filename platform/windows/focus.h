// Which top-level window is active, which window has the focus, and which holds the stylus.
#pragma once

#include "windows/window.h"

namespace platform {

// Brings a shown top-level window to the front and gives it the keys, unless it never takes them.
void activate(HWND top_level);

// The window that has the focus whenever this top-level window is active.
HWND focus_within(Window& top_level);

// Moves the capture, the focus and the activation away from a window that has been hidden or is about to
// leave its place in the tree.
void withdraw_input_from(HWND window);

}
