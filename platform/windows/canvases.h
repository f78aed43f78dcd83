// What the device contexts of windows and of the screen draw on.
#pragma once

#include "drawing/canvas.h"

namespace platform {

// Follows the window as it moves. Nothing is drawn while it is hidden, nor on its children.
std::unique_ptr<Canvas> make_window_canvas(HWND window);

// Can only be read.
std::unique_ptr<Canvas> make_screen_canvas();

}
